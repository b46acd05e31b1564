/*
 * Tests the small helpers under the downloads and the terminal: hex digits read from text, lines
 * counted and read with DOS line ends, and the way from a port name and flow mode to an open port.
 * Most are called directly with tables of inputs; the last test runs OpenComPort on a simulated
 * port and checks the message box too.
 */
#include <gtest/gtest.h>

#include "test_dir.h"

#include "fake_dialogs.h"
#include "hex_fields.h"
#include "open_com_port.h"
#include "text_line_reader.h"
#include "board_sim.h"
#include "fake_serial_world.h"

namespace kvo {
namespace {

TEST(HexFields, DigitsAndBytes) {
  struct Case { char c; int value; } digits[] = {
      {'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15}, {'G', 0}, {' ', 0}, {'g', 0}};
  for (auto d : digits) EXPECT_EQ(HexDigitValue(d.c), d.value) << d.c;

  EXPECT_EQ(HexByteAt("S1130000", 2), 0x13);
  EXPECT_EQ(HexByteAt("S1130000", 4), 0x00);
  EXPECT_EQ(HexByteAt("S1130000", 6), 0x00);
  // A non-hex digit counts as 0, so "G3" gives 0 * 16 + 3 = 3. The value alone cannot tell bad
  // text from a real zero; IsHexByteAt can.
  EXPECT_EQ(HexByteAt("S1G3", 2), 3);
  EXPECT_EQ(HexByteAt("S1062000010203D3", 8), 0x01);
  // Past the end reads as non-hex, never outside the text.
  EXPECT_EQ(HexByteAt("S1", 2), 0);
  // The missing low digit counts as 0: 10 * 16 + 0 = 0xA0.
  EXPECT_EQ(HexByteAt("S1A", 2), 0xA0);
  EXPECT_EQ(HexByteAt("", 100), 0);
  EXPECT_FALSE(IsHexByteAt("S1G3", 2));
  EXPECT_TRUE(IsHexByteAt("S1a3", 2));
}

TEST(CountLines, LineEndsAndCuts) {
  // The literal is split before the c because \x1ac would be read as one longer hex escape.
  struct Case { const char* text; uint32_t lines; } cases[] = {
      {"", 0}, {"a\nb", 2}, {"a\nb\n", 2}, {"a\r\nb\r\n", 2}, {"\n\n", 2},
      {"a\nb\x1a" "c\nd\n", 2},  // ^Z ends the text
  };
  int i = 0;
  for (auto c : cases) {
    auto path = WriteTemp("count" + std::to_string(i++), c.text);
    EXPECT_EQ(CountLines(path), c.lines) << c.text;
  }
  EXPECT_THROW(CountLines("/nonexistent/file.s19"), RunTimeIoError);
}

TEST(TextLineReader, CapsLinesAt255AndStripsCr) {
  auto path = WriteTemp("long", std::string(300, 'x') + "\r\nshort\r\n");
  TextLineReader r(path);
  // The 45 characters past the limit are skipped together with the line end, so the next read
  // starts at "short" and not in the rest of this line.
  EXPECT_EQ(r.ReadLine(), std::string(255, 'x'));
  EXPECT_TRUE(r.LastLineWasCut());
  EXPECT_EQ(r.ReadLine(), "short");
  EXPECT_FALSE(r.LastLineWasCut());
  EXPECT_TRUE(r.AtEnd());
}

TEST(OpenComPort, FlowModesAsPortSettings) {
  struct Case { int mode; FlowControl flow; int full, resume; bool dtr; } cases[] = {
      {0, FlowControl::None, 0, 0, false},
      {1, FlowControl::Hardware, 3686, 409, false},
      {2, FlowControl::Software, 3072, 1024, false},
      {3, FlowControl::None, 0, 0, true},
      {7, FlowControl::None, 0, 0, true},
      {-1, FlowControl::None, 0, 0, true},
  };
  // Modes outside 0 to 2, negative ones included, give no flow control but raise DTR; mode 0 does
  // not raise it.
  for (auto c : cases) {
    PortConfig p = PortConfigFor("COM2", 115200, c.mode, kTerminalInSize);
    EXPECT_EQ(p.port, "COM2");
    EXPECT_EQ(p.baud, 115200);
    EXPECT_EQ(p.flow, c.flow) << c.mode;
    EXPECT_EQ(p.bufferFull, c.full) << c.mode;
    EXPECT_EQ(p.bufferResume, c.resume) << c.mode;
    EXPECT_EQ(p.raiseDtr, c.dtr) << c.mode;
  }
}

TEST(OpenComPort, PortTextsNameDevices) {
  unsetenv("KVO11_COM2");
  // COMn becomes ttyS(n-1), in upper or lower case. COM0 has no such device and gives an empty
  // name, while COMX, having no number, passes through unchanged.
  EXPECT_EQ(PortDevice("COM1"), "/dev/ttyS0");
  EXPECT_EQ(PortDevice("com3"), "/dev/ttyS2");
  EXPECT_EQ(PortDevice("COM10"), "/dev/ttyS9");
  EXPECT_EQ(PortDevice("COM0"), "");
  EXPECT_EQ(PortDevice("/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(PortDevice("COMX"), "COMX");
  // A variable named after the port overrides the ttyS rule. A failed EXPECT does not end the
  // test, so the variable is cleared again either way.
  setenv("KVO11_COM2", "/dev/pts/7", 1);
  EXPECT_EQ(PortDevice("COM2"), "/dev/pts/7");
  unsetenv("KVO11_COM2");
  // Only a relative device path depends on the directory.
  EXPECT_EQ(PortPathIn("runs/x/com", "/work/ide"), "/work/ide/runs/x/com");
  EXPECT_EQ(PortPathIn("./com", "/work/ide/"), "/work/ide/com");
  EXPECT_EQ(PortPathIn("/dev/ttyUSB0", "/work"), "/dev/ttyUSB0");
  // Without a slash the text is taken as a port name, not a path, and gets no directory.
  EXPECT_EQ(PortPathIn("com3", "/work"), "com3");
  EXPECT_EQ(PortPathIn("COM0", "/work"), "COM0");
  EXPECT_EQ(PortPathIn("", "/work"), "");
}

TEST(OpenComPort, FailureShowsOneBoxAndLeavesThePortClosed) {
  BoardSim board;
  FakeSerialWorld world(board);
  FakeDialogs dialogs;
  OpenComPort(world.port(), dialogs, "COM1", 9600, 0, "/");
  EXPECT_TRUE(world.port().IsOpen());
  EXPECT_TRUE(dialogs.shown.empty());

  // The port is still open from the first call, so this also checks that a failed reopening leaves
  // it closed.
  world.port().failOpen = true;
  OpenComPort(world.port(), dialogs, "runs/x/com", 19200, 2, "/work/ide");
  EXPECT_FALSE(world.port().IsOpen());
  ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"Cannot open COM port, check com port options"});
  EXPECT_EQ(dialogs.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(world.port().config().port, "/work/ide/runs/x/com");
  EXPECT_EQ(world.port().config().baud, 19200);
}

}  // namespace
}  // namespace kvo
