/*
 * Checks the terminal and HC11 options as they pass through an ini file, and the values derived
 * from them. Defaults are loaded first, then changed, saved, compared with the exact file text and
 * loaded again. The queries combine several fields, so the bootload mode can override a flag that
 * is set.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "terminal_settings.h"
#include "test_dir.h"
#include "whole_file.h"

namespace kvo {
namespace {

TEST(TerminalSettings, DefaultsAndStoredKeys) {
  IniFile ini(TestDir() + "/kvo11.ini");
  TerminalSettings t;
  Hc11Options o;
  LoadTerminalSettings(ini, t);
  LoadHc11Options(ini, o);
  EXPECT_EQ(t.port, "COM1");
  EXPECT_EQ(t.speed, "9600");
  EXPECT_EQ(t.font, "");
  EXPECT_EQ(t.fontSize, 0);
  EXPECT_EQ(t.flowControl, 0);
  EXPECT_EQ(o.mode, BootloadMode::ExternalEeprom);
  EXPECT_TRUE(o.miniboardEcho);
  EXPECT_FALSE(o.bulkErase);
  EXPECT_FALSE(o.customBaud);
  EXPECT_EQ(o.customBaudText, "7200");

  // The initializer follows field order, with speed before port.
  t = {"115200", "/dev/ttyUSB0", "Monospace", 10, 2};
  o.mode = BootloadMode::InternalEeprom;
  o.miniboardEcho = false;
  o.bulkErase = true;
  o.customBaud = true;
  o.customBaudText = "19200";
  SaveTerminalSettings(ini, t);
  SaveHc11Options(ini, o);
  // The comparison fixes key names, order and encoding: miniboardEcho false is stored as
  // EchoMode=1, and InternalEeprom as 0.
  EXPECT_EQ(ReadAll(ini.FileName()),
            "[Terminal]\nSpeed=115200\nPort=/dev/ttyUSB0\nFont=Monospace\nFontSize=10\nFlowControl=2\n"
            "Bulk Erase=1\nBootloadBaud=1\nEchoMode=1\nBootloadMode=0\nBLBaudRate=19200\n");
  // Fresh objects hold defaults, so the changed values below can only come from the file.
  TerminalSettings t2;
  Hc11Options o2;
  LoadTerminalSettings(ini, t2);
  LoadHc11Options(ini, o2);
  EXPECT_EQ(t2.port, "/dev/ttyUSB0");
  EXPECT_EQ(t2.fontSize, 10);
  EXPECT_EQ(o2.mode, BootloadMode::InternalEeprom);
  EXPECT_EQ(o2.BootloadBaudRate(), 19200);
  EXPECT_TRUE(o2.BulkEraseWanted());
  EXPECT_FALSE(o2.HardwareEcho());
}

TEST(TerminalSettings, QueriesAndRateTexts) {
  Hc11Options o;
  o.programDirectory = "/opt/kvo11/";
  EXPECT_EQ(o.BootloaderFile(), "/opt/kvo11/bootext.s19");
  // customBaud is off, so the rate is 1200 and the default text 7200 is ignored.
  EXPECT_EQ(o.BootloadBaudRate(), 1200);
  o.bulkErase = true;
  EXPECT_FALSE(o.BulkEraseWanted());  // only for the internal EEPROM
  // miniboardEcho is true by default, but echo also needs the internal EEPROM mode, as the check
  // after the mode change shows.
  EXPECT_FALSE(o.HardwareEcho());
  o.mode = BootloadMode::ExternalRam;
  EXPECT_FALSE(o.ProgramsEeprom());
  o.mode = BootloadMode::InternalEeprom;
  EXPECT_EQ(o.BootloaderFile(), "/opt/kvo11/bootint.s19");
  EXPECT_TRUE(o.HardwareEcho());
  EXPECT_TRUE(o.BulkEraseWanted());

  // An empty result means the text is accepted. Non-numbers and integers of zero or below get
  // different messages.
  EXPECT_EQ(BaudRateTextError("115200"), "");
  EXPECT_EQ(BaudRateTextError("fast"), "'fast' is not a valid integer value");
  EXPECT_EQ(BaudRateTextError("0"), "'0' is not a valid baud rate");
  EXPECT_EQ(BaudRateTextError("-9600"), "'-9600' is not a valid baud rate");
}

}  // namespace
}  // namespace kvo
