#pragma once
// A serial line to a simulated board on a fake clock: bytes take their
// line time (10 bits at the port's rate) each way, timers tick and window
// events run only while the program handles events, and the output queue
// drains in plain waits too. Exact and fast: no real time passes.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "board_sim.h"
#include "event_pump.h"
#include "monotonic_clock.h"
#include "serial_port.h"
#include "timed_board.h"
#include "timer_lib.h"

namespace kvo {

class FakeSerialWorld;

class FakeSerialPort : public SerialPort {
 public:
  explicit FakeSerialPort(FakeSerialWorld& world) : world_(world) {}

  bool Open(const PortConfig& config) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  int32_t Baud() const override { return config_.baud; }
  void SetBaud(int32_t baud) override;
  FlowControl Flow() const override { return config_.flow; }
  void SetFlow(FlowControl flow) override { config_.flow = flow; }
  void PutChar(uint8_t byte) override;
  void PutBlock(const uint8_t* data, size_t size) override;
  bool CharReady() override;
  uint8_t GetChar() override;
  bool WaitForInput(int timeoutMs) override;
  void FlushIn() override { in_.clear(); }
  size_t PendingOutput() override { return out_.size(); }
  bool WaitOutputEmpty(int timeoutMs) override;

  const PortConfig& config() const { return config_; }
  // Every byte the program queued, in order.
  const std::vector<uint8_t>& written() const { return written_; }

  bool failOpen = false;
  bool lineFailed = false;  // the cable was pulled
  int opens = 0;

 private:
  friend class FakeSerialWorld;
  void EnsureOpen();

  FakeSerialWorld& world_;
  PortConfig config_;
  bool open_ = false;
  std::deque<uint8_t> out_;  // the first one is on the line
  std::deque<uint8_t> in_;
  std::vector<uint8_t> written_;
};

class FakeSerialWorld : public MonotonicClock, public EventPump, public TimerLib {
 public:
  explicit FakeSerialWorld(BoardSim& board);
  // A board that runs in time of its own: it is run on to every event of
  // the line before that event happens, and stops at each byte it sends.
  explicit FakeSerialWorld(TimedBoard& board);

  FakeSerialPort& port() { return port_; }
  BoardSim& board() { return *board_; }

  int64_t NowMs() override { return nowUs_ / 1000; }
  int64_t NowUs() const { return nowUs_; }

  void ProcessEvents(int maxMs) override;
  bool Terminating() const override { return terminating; }

  uint16_t Set(uint16_t resolutionMs, uint16_t intervalMs,
               std::function<void(uint16_t)> tick) override;
  void Kill(uint16_t id) override { timers_.erase(id); }
  uint16_t MinResolution() const override { return 1; }
  uint16_t MaxResolution() const override { return 1000; }

  // A window event (a click, say), run the next time events are handled.
  void Post(std::function<void()> event) { Schedule(nowUs_, true, std::move(event)); }

  bool terminating = false;
  bool failTimerStart = false;
  bool holdTransmit = false;      // flow control holds the sender off
  int64_t answerDelayUs = 0;      // the board thinks this long before each command answer
  int timersStarted = 0;

 private:
  friend class FakeSerialPort;
  struct Event {
    bool window;
    std::function<void()> run;
  };
  void Schedule(int64_t atUs, bool window, std::function<void()> run);
  void ScheduleTick(uint16_t id, uint16_t intervalMs,
                    std::shared_ptr<std::function<void(uint16_t)>> tick);
  void StartSending();
  void ByteSent();
  bool RunNext(int64_t untilUs, bool windowEvents);
  void RunTimedBoard(int64_t untilUs, bool windowEvents);
  int64_t CharUs() const;
  void WaitLine(int64_t untilUs, const std::function<bool()>& done);

  BoardSim* board_ = nullptr;
  TimedBoard* timed_ = nullptr;
  FakeSerialPort port_;
  int64_t nowUs_ = 1'000'000;
  int64_t boardFreeUs_ = 0;
  bool sending_ = false;
  uint64_t seq_ = 0;
  std::map<std::pair<int64_t, uint64_t>, Event> events_;
  std::set<uint16_t> timers_;
  uint16_t nextTimerId_ = 0;
};

}  // namespace kvo
