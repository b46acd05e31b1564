#include "open_com_port.h"

namespace kvo {

PortConfig PortConfigFor(int comNumber, int32_t baud, int flowMode, int inSize) {
  PortConfig c;
  c.comNumber = comNumber;
  c.baud = baud;
  switch (flowMode) {
    case 0:
      break;
    case 1:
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

void OpenComPort(SerialPort& port, Dialogs& dialogs, int comNumber, int32_t baud, int flowMode) {
  port.Close();
  if (!port.Open(PortConfigFor(comNumber, baud, flowMode, kTerminalInSize)))
    dialogs.Error("Cannot open COM port, check com port options");
}

}  // namespace kvo
