#pragma once
// The settings of the Terminal Options and HC11 Options dialogs in the
// main settings file's "Terminal" section, as values.

#include <string>

#include "hc11_options.h"
#include "ini_file.h"

namespace kvo {

inline constexpr const char* kTerminalSection = "Terminal";

struct TerminalSettings {
  std::string speed = "9600";
  std::string port = "COM1";
  std::string font;
  int fontSize = 0;
  int flowControl = 0;  // see PortConfigFor
};

// Missing keys keep the values s holds.
void LoadTerminalSettings(const IniFile& ini, TerminalSettings& s);
void SaveTerminalSettings(IniFile& ini, const TerminalSettings& s);

// "Bulk Erase", "BootloadBaud", "EchoMode", "BootloadMode", "BLBaudRate".
void LoadHc11Options(const IniFile& ini, Hc11Options& o);
void SaveHc11Options(IniFile& ini, const Hc11Options& o);

// Why a baud rate text cannot be used ("" when it can): not an integer,
// or not above 0.
std::string BaudRateTextError(const std::string& text);

}  // namespace kvo
