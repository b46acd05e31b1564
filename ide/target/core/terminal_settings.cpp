/*
 * Copies the dialog settings between plain structs and one section of the settings file, key by
 * key. Loading and saving mirror each other, so a key name or an encoding has to change in both.
 */
#include "terminal_settings.h"

#include "str_to_int.h"

namespace kvo {

void LoadTerminalSettings(const IniFile& ini, TerminalSettings& s) {
  s.speed = ini.ReadString(kTerminalSection, "Speed", "9600");
  s.port = ini.ReadString(kTerminalSection, "Port", "COM1");
  s.font = ini.ReadString(kTerminalSection, "Font", "");
  s.fontSize = ini.ReadInteger(kTerminalSection, "FontSize", 0);
  s.flowControl = ini.ReadInteger(kTerminalSection, "FlowControl", s.flowControl);
}

void SaveTerminalSettings(IniFile& ini, const TerminalSettings& s) {
  ini.WriteString(kTerminalSection, "Speed", s.speed);
  ini.WriteString(kTerminalSection, "Port", s.port);
  ini.WriteString(kTerminalSection, "Font", s.font);
  ini.WriteInteger(kTerminalSection, "FontSize", s.fontSize);
  ini.WriteInteger(kTerminalSection, "FlowControl", s.flowControl);
}

void LoadHc11Options(const IniFile& ini, Hc11Options& o) {
  o.bulkErase = ini.ReadBool(kTerminalSection, "Bulk Erase", false);
  o.customBaud = ini.ReadInteger(kTerminalSection, "BootloadBaud", o.customBaud ? 1 : 0) == 1;
  // Stored inverted: 0 means miniboard echo on, and another number means off. The default is
  // inverted the same way, so a missing key leaves the flag as it was.
  o.miniboardEcho = ini.ReadInteger(kTerminalSection, "EchoMode", o.miniboardEcho ? 0 : 1) == 0;
  int mode = ini.ReadInteger(kTerminalSection, "BootloadMode", static_cast<int>(o.mode));
  // A number outside 0 to 2 is dropped and the current mode stays, so the cast cannot yield a
  // value the enum does not name.
  if (mode >= 0 && mode <= 2) o.mode = static_cast<BootloadMode>(mode);
  o.customBaudText = ini.ReadString(kTerminalSection, "BLBaudRate", o.customBaudText);
}

void SaveHc11Options(IniFile& ini, const Hc11Options& o) {
  ini.WriteBool(kTerminalSection, "Bulk Erase", o.bulkErase);
  ini.WriteInteger(kTerminalSection, "BootloadBaud", o.customBaud ? 1 : 0);
  ini.WriteInteger(kTerminalSection, "EchoMode", o.miniboardEcho ? 0 : 1);
  ini.WriteInteger(kTerminalSection, "BootloadMode", static_cast<int>(o.mode));
  ini.WriteString(kTerminalSection, "BLBaudRate", o.customBaudText);
}

// Converts with the same StrToInt as Hc11Options::BootloadBaudRate, so a text accepted here
// converts there too. "0" is an integer but gets the message for rates not above 0; a text that is
// no integer gets the converter's own message.
std::string BaudRateTextError(const std::string& text) {
  try {
    if (StrToInt(text) > 0) return "";
    return "'" + text + "' is not a valid baud rate";
  } catch (const ConvertError& e) {
    return e.what();
  }
}

}  // namespace kvo
