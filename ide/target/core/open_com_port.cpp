/*
 * OpenComPort closes the port, settles the path with PortPathIn, builds the settings with
 * PortConfigFor and shows an error box if opening fails. PortPathIn uses PortDevice only to
 * recognize COM names, which it passes on unchanged.
 */
#include "open_com_port.h"

#include <cctype>
#include <cstdlib>

#include "paths.h"

namespace kvo {

PortConfig PortConfigFor(const std::string& port, int32_t baud, int flowMode, int inSize) {
  PortConfig c;
  c.port = port;
  c.baud = baud;
  switch (flowMode) {
    case 0:
      break;
    case 1:
      // Thresholds are shares of the input buffer: for 1000 bytes, 900 and 100 here, 750 and 250
      // for software flow control.
      c.flow = FlowControl::Hardware;
      c.bufferFull = inSize * 9 / 10;
      c.bufferResume = inSize / 10;
      break;
    case 2:
      c.flow = FlowControl::Software;
      c.bufferFull = inSize * 3 / 4;
      c.bufferResume = inSize / 4;
      break;
    default:
      c.raiseDtr = true;
      break;
  }
  return c;
}

// COM3 gives the value of KVO11_COM3 if that is set and not empty, otherwise /dev/ttyS2. COM0
// gives an empty string, and text such as COM1x comes back unchanged.
std::string PortDevice(const std::string& port) {
  bool com = port.size() > 3 && std::toupper(static_cast<unsigned char>(port[0])) == 'C' &&
             std::toupper(static_cast<unsigned char>(port[1])) == 'O' &&
             std::toupper(static_cast<unsigned char>(port[2])) == 'M';
  if (!com) return port;
  int n = 0;
  for (size_t i = 3; i < port.size(); ++i) {
    // The bound on n stops long digit strings before the multiplication can overflow.
    if (!std::isdigit(static_cast<unsigned char>(port[i])) || n > 9999) return port;
    n = n * 10 + (port[i] - '0');
  }
  if (n < 1) return "";
  std::string var = "KVO11_COM" + std::to_string(n);
  if (const char* path = std::getenv(var.c_str()); path && *path) return path;
  return "/dev/ttyS" + std::to_string(n - 1);
}

std::string PortPathIn(const std::string& portText, const std::string& dir) {
  if (portText.empty() || PortDevice(portText) != portText) return portText;
  return AbsolutePath(portText, dir);
}

void OpenComPort(SerialPort& port, Dialogs& dialogs, const std::string& portText, int32_t baud,
                 int flowMode, const std::string& currentDir) {
  port.Close();
  // The serial library would look for a relative name under /dev.
  std::string path = PortPathIn(portText, currentDir);
  if (!port.Open(PortConfigFor(path, baud, flowMode, kTerminalInSize)))
    dialogs.Error("Cannot open COM port, check com port options");
}

}  // namespace kvo
