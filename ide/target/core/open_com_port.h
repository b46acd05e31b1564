#pragma once
// Applying the terminal's port, rate and flow-control mode.

#include <cstdint>
#include <string>

#include "dialogs.h"
#include "serial_port.h"

namespace kvo {

// The terminal port's buffer sizes.
inline constexpr int kTerminalInSize = 4096;
inline constexpr int kTerminalOutSize = 2048;

// The settings of a flow-control mode: 0 none, 1 hardware (water marks
// 90 % / 10 % of inSize), 2 software (75 % / 25 %), 3 and any other value
// no flow control with DTR raised.
PortConfig PortConfigFor(const std::string& port, int32_t baud, int flowMode, int inSize);

// The device a port text names: "COMn" (any letter case, n from 1) is
// $KVO11_COMn when set, else /dev/ttyS<n-1>; any other text is a device
// path as it stands; "" when it names none.
std::string PortDevice(const std::string& port);

// The port text with a relative device path made absolute against dir;
// "COMn" names are left to PortDevice.
std::string PortPathIn(const std::string& portText, const std::string& dir);

// Closes the port, applies the settings and opens it again; a relative
// device path is taken against currentDir (the IDE's current directory).
// A port that cannot be opened gives the box "Cannot open COM port, check
// com port options" and stays closed.
void OpenComPort(SerialPort& port, Dialogs& dialogs, const std::string& portText, int32_t baud,
                 int flowMode, const std::string& currentDir);

}  // namespace kvo
