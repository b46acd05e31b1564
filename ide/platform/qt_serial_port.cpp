/*
 * Puts blocking-style serial calls on top of QSerialPort, usable without a running event loop
 * because the reads and waits poll the port themselves. config_ holds the last settings asked for,
 * so a write to a closed port can open it again. Failures on an open line surface as PortError
 * from the next read check or write.
 */
#include "qt_serial_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "open_com_port.h"

namespace kvo {

namespace {

QSerialPort::FlowControl QtFlow(FlowControl flow) {
  switch (flow) {
    case FlowControl::Hardware:
      return QSerialPort::HardwareControl;
    case FlowControl::Software:
      return QSerialPort::SoftwareControl;
    case FlowControl::None:
      break;
  }
  return QSerialPort::NoFlowControl;
}

}  // namespace

QtSerialPort::QtSerialPort() {
  port_.setDataBits(QSerialPort::Data8);
  port_.setParity(QSerialPort::NoParity);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setReadBufferSize(0);
}

// The config is kept even when opening fails, so that EnsureOpen can try again with it.
bool QtSerialPort::Open(const PortConfig& config) {
  port_.close();
  config_ = config;
  std::string device = PortDevice(config.port);
  if (device.empty()) return false;
  port_.setPortName(QString::fromStdString(device));
  if (!port_.open(QIODevice::ReadWrite)) {
    port_.clearError();
    return false;
  }
  // The water marks stay the driver's own: termios has no setting for them.
  if (!port_.setBaudRate(config.baud) || !port_.setFlowControl(QtFlow(config.flow))) {
    port_.close();
    port_.clearError();
    return false;
  }
  // Nothing lowers dtrRaised_ again: once one config has raised DTR, later opens raise it too.
  if (config.raiseDtr) dtrRaised_ = true;
  SetLine(dtrRaised_);
  return true;
}

// DTR and RTS are best effort: a pty or some USB adapters have no lines.
void QtSerialPort::SetLine(bool dtr) {
  port_.setDataTerminalReady(dtr);
  // Under hardware flow control the driver owns RTS, and QSerialPort refuses to set it.
  if (config_.flow != FlowControl::Hardware) port_.setRequestToSend(false);
  port_.clearError();
}

void QtSerialPort::Close() { port_.close(); }

// On a closed port the rate is only stored for the next open. A refused rate leaves config_ as it
// was.
void QtSerialPort::SetBaud(int32_t baud) {
  if (baud <= 0 || (port_.isOpen() && !port_.setBaudRate(baud))) {
    port_.clearError();
    throw PortError("Cannot set the serial rate to " + std::to_string(baud));
  }
  config_.baud = baud;
}

void QtSerialPort::SetFlow(FlowControl flow) {
  if (port_.isOpen() && !port_.setFlowControl(QtFlow(flow))) {
    port_.clearError();
    throw PortError("Cannot set the flow control of " + port_.portName().toStdString());
  }
  config_.flow = flow;
}

void QtSerialPort::EnsureOpen() {
  if (!port_.isOpen() && !Open(config_))
    throw PortError("Cannot open COM port, check com port options");
}

// QSerialPort keeps its last error until cleared. A timeout from a wait is normal and is not among
// these three.
void QtSerialPort::CheckLine() {
  auto e = port_.error();
  if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
      e == QSerialPort::WriteError)
    throw PortError("Serial port error: " + port_.errorString().toStdString());
}

void QtSerialPort::PutChar(uint8_t byte) { PutBlock(&byte, 1); }

void QtSerialPort::PutBlock(const uint8_t* data, size_t size) {
  EnsureOpen();
  CheckLine();
  if (port_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
      static_cast<qint64>(size))
    throw PortError("Cannot write to " + port_.portName().toStdString());
  // Hand the bytes to the driver now; the event loop may not run before
  // the next wait.
  port_.flush();
}

bool QtSerialPort::CharReady() {
  if (!port_.isOpen()) return false;
  CheckLine();
  // Without the event loop nothing moves bytes from the driver into Qt's buffer, so a zero wait
  // polls for them; the second check catches an error met by that poll.
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
  CheckLine();
  return port_.bytesAvailable() > 0;
}

// Does not wait: an empty buffer gives 0, the same as a real zero byte, so call CharReady first.
uint8_t QtSerialPort::GetChar() {
  char c = 0;
  port_.getChar(&c);
  return static_cast<uint8_t>(c);
}

bool QtSerialPort::WaitForInput(int timeoutMs) {
  if (!port_.isOpen()) return false;
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(timeoutMs);
  return CharReady();
}

void QtSerialPort::FlushIn() {
  if (!port_.isOpen()) return;
  // Pulls in what the driver holds, so that readAll drops it along with Qt's own buffer.
  port_.waitForReadyRead(0);
  port_.readAll();
  port_.clear(QSerialPort::Input);
  port_.clearError();
}

// Adds Qt's buffer and the driver's queue: 20 bytes in one and 30 in the other give 50. If the
// driver cannot tell, its share counts as 0.
size_t QtSerialPort::PendingOutput() {
  if (!port_.isOpen()) return 0;
  int queued = 0;
  if (ioctl(static_cast<int>(port_.handle()), TIOCOUTQ, &queued) != 0) queued = 0;
  return static_cast<size_t>(port_.bytesToWrite()) + static_cast<size_t>(std::max(queued, 0));
}

bool QtSerialPort::WaitOutputEmpty(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Rounds down to whole milliseconds, so the last fraction of one counts as expired.
  auto left = [&] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
  };
  while (port_.isOpen() && port_.bytesToWrite() > 0 && left() > 0) port_.waitForBytesWritten(left());
  // Then the driver's own queue, which no event announces.
  while (PendingOutput() > 0) {
    if (left() <= 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace kvo
