#pragma once
// The serial port through QSerialPort, on the device PortDevice names.

#include <QSerialPort>
#include <string>

#include "serial_port.h"

namespace kvo {

class QtSerialPort : public SerialPort {
 public:
  QtSerialPort();

  bool Open(const PortConfig& config) override;
  void Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  int32_t Baud() const override { return config_.baud; }
  void SetBaud(int32_t baud) override;
  FlowControl Flow() const override { return config_.flow; }
  void SetFlow(FlowControl flow) override;
  void PutChar(uint8_t byte) override;
  void PutBlock(const uint8_t* data, size_t size) override;
  bool CharReady() override;
  uint8_t GetChar() override;
  bool WaitForInput(int timeoutMs) override;
  void FlushIn() override;
  size_t PendingOutput() override;
  bool WaitOutputEmpty(int timeoutMs) override;

  // For the terminal display, which reads what arrives between downloads.
  QSerialPort& device() { return port_; }

 private:
  void EnsureOpen();
  void CheckLine();
  void SetLine(bool dtr);

  QSerialPort port_;
  PortConfig config_;
  bool dtrRaised_ = false;
};

}  // namespace kvo
