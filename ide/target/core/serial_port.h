#pragma once
// The serial port as the terminal and the downloads use it. The real one
// is a QSerialPort; tests use a fake whose line drains on a fake clock.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace kvo {

// A port that cannot be written, read or reconfigured.
class PortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FlowControl { None, Hardware, Software };

// Everything a port is opened with.
struct PortConfig {
  // "COMn" (see PortDevice) or a device path.
  std::string port = "COM1";
  int32_t baud = 9600;
  FlowControl flow = FlowControl::None;
  // Receive water marks of hardware and software flow control, in bytes.
  int bufferFull = 0;
  int bufferResume = 0;
  bool raiseDtr = false;
};

class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // False when the port cannot be opened; it stays closed then.
  virtual bool Open(const PortConfig& config) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;

  virtual int32_t Baud() const = 0;
  // Throws PortError when the rate cannot be set.
  virtual void SetBaud(int32_t baud) = 0;
  virtual FlowControl Flow() const = 0;
  virtual void SetFlow(FlowControl flow) = 0;

  // Queue bytes for sending. A closed port is opened once more with its
  // last settings; PortError when that fails or the write fails.
  virtual void PutChar(uint8_t byte) = 0;
  virtual void PutBlock(const uint8_t* data, size_t size) = 0;

  // Received bytes. CharReady throws PortError once the line has failed.
  virtual bool CharReady() = 0;
  virtual uint8_t GetChar() = 0;
  // Waits, without handling any event, until a byte has come or timeoutMs
  // has passed; true when one is ready.
  virtual bool WaitForInput(int timeoutMs) = 0;
  // Takes and drops every received byte.
  virtual void FlushIn() = 0;

  // Bytes queued but not yet on the line.
  virtual size_t PendingOutput() = 0;
  // Waits, without handling any event, until nothing is queued for sending
  // or timeoutMs has passed; true when the queue emptied.
  virtual bool WaitOutputEmpty(int timeoutMs) = 0;
};

}  // namespace kvo
