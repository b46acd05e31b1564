/*
 * Runs a serial line in fake microseconds from one queue of events, ordered by time. PutBlock
 * queues bytes, StartSending puts one on the line, and ByteSent hands it to the board and
 * schedules any answers into the port's input. RunNext moves the clock to the next event and runs
 * it, letting a timed board catch up first. Port waits go through WaitLine, which leaves window
 * events queued; ProcessEvents runs those too, timer ticks among them.
 */
#include "fake_serial_world.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace kvo {

bool FakeSerialPort::Open(const PortConfig& config) {
  config_ = config;
  ++opens;
  if (failOpen) return false;
  open_ = true;
  return true;
}

void FakeSerialPort::SetBaud(int32_t baud) {
  if (baud <= 0) throw PortError("Cannot set the rate " + std::to_string(baud));
  config_.baud = baud;
}

void FakeSerialPort::EnsureOpen() {
  if (!open_ && !Open(config_)) throw PortError("Cannot write to the closed port");
}

void FakeSerialPort::PutChar(uint8_t byte) { PutBlock(&byte, 1); }

void FakeSerialPort::PutBlock(const uint8_t* data, size_t size) {
  EnsureOpen();
  if (lineFailed) throw PortError("The serial line failed");
  for (size_t i = 0; i < size; ++i) {
    out_.push_back(data[i]);
    written_.push_back(data[i]);
  }
  world_.StartSending();
}

bool FakeSerialPort::CharReady() {
  if (lineFailed) throw PortError("The serial line failed");
  return !in_.empty();
}

uint8_t FakeSerialPort::GetChar() {
  if (in_.empty()) return 0;
  uint8_t b = in_.front();
  in_.pop_front();
  return b;
}

bool FakeSerialPort::WaitForInput(int timeoutMs) {
  world_.WaitLine(world_.nowUs_ + int64_t{timeoutMs} * 1000, [this] { return !in_.empty(); });
  return CharReady();
}

bool FakeSerialPort::WaitOutputEmpty(int timeoutMs) {
  int64_t until = world_.nowUs_ + int64_t{timeoutMs} * 1000;
  world_.WaitLine(until, [this] { return out_.empty(); });
  return out_.empty();
}

FakeSerialWorld::FakeSerialWorld(BoardSim& board) : board_(&board), port_(*this) {}

FakeSerialWorld::FakeSerialWorld(TimedBoard& board) : timed_(&board), port_(*this) {}

int64_t FakeSerialWorld::CharUs() const {
  // Ten bits a byte: 9600 baud gives 1041 microseconds, rounded down. The max prevents a division
  // by zero.
  return 10'000'000 / std::max<int32_t>(port_.config_.baud, 1);
}

void FakeSerialWorld::Schedule(int64_t atUs, bool window, std::function<void()> run) {
  events_.emplace(std::make_pair(atUs, seq_++), Event{window, std::move(run)});
}

void FakeSerialWorld::StartSending() {
  // A byte on the line stays in out_ until ByteSent, so PendingOutput still counts it.
  if (sending_ || holdTransmit || port_.out_.empty()) return;
  sending_ = true;
  Schedule(nowUs_ + CharUs(), false, [this] { ByteSent(); });
}

void FakeSerialWorld::ByteSent() {
  sending_ = false;
  uint8_t b = port_.out_.front();
  port_.out_.pop_front();
  int32_t rate = port_.config_.baud;
  if (timed_) {
    timed_->Receive(b, rate);
    StartSending();
    return;
  }
  std::vector<uint8_t> answers = board_->Receive(b, rate);
  // Answers never overlap: at 9600 baud without delay, two answers to a byte ending at 1,001,041
  // arrive at 1,002,082 and 1,003,123, and boardFreeUs_ holds later ones behind them.
  int64_t t = std::max(boardFreeUs_, nowUs_ + (board_->Commanding() ? answerDelayUs : 0));
  for (uint8_t a : answers) {
    t += CharUs();
    Schedule(t, false, [this, a] { port_.in_.push_back(a); });
  }
  if (!answers.empty()) boardFreeUs_ = t;
  StartSending();
}

// The timed board runs up to the next event (or untilUs); a byte it sends
// meanwhile becomes the next event, so nothing the host does afterwards can
// reach the board in its past.
void FakeSerialWorld::RunTimedBoard(int64_t untilUs, bool windowEvents) {
  int64_t limit = untilUs;
  for (const auto& [key, event] : events_) {
    // A window event that this wait will not run must not hold the board back.
    if (event.window && !windowEvents) continue;
    limit = std::min(limit, key.first);
    break;
  }
  if (limit < nowUs_) return;
  std::optional<TimedByte> sent = timed_->RunUntil(limit);
  if (!sent) return;
  TimedByte t = *sent;
  Schedule(std::max(t.us, nowUs_), false, [this, t] {
    // A byte at a rate the port is not set to arrives garbled.
    bool matches = std::abs(t.rate - port_.config_.baud) * 100 <= 3 * port_.config_.baud;
    // The port's rate at arrival decides: set to 9600, it accepts 9312 to 9888.
    port_.in_.push_back(matches ? t.byte : static_cast<uint8_t>(t.byte ^ 0xA5));
  });
}

bool FakeSerialWorld::RunNext(int64_t untilUs, bool windowEvents) {
  if (timed_) RunTimedBoard(untilUs, windowEvents);
  for (auto it = events_.begin(); it != events_.end() && it->first.first <= untilUs; ++it) {
    if (it->second.window && !windowEvents) continue;
    nowUs_ = std::max(nowUs_, it->first.first);
    // Taken out of the map before it runs, since the event may schedule others or re-enter
    // RunNext.
    std::function<void()> run = std::move(it->second.run);
    events_.erase(it);
    run();
    return true;
  }
  return false;
}

void FakeSerialWorld::WaitLine(int64_t untilUs, const std::function<bool()>& done) {
  while (!done() && RunNext(untilUs, false)) {
  }
  if (!done()) nowUs_ = std::max(nowUs_, untilUs);
}

void FakeSerialWorld::ProcessEvents(int maxMs) {
  // Everything due now, window events included.
  bool ran = false;
  while (RunNext(nowUs_, true)) ran = true;
  if (ran || maxMs <= 0) return;
  // Otherwise time runs on to the next event, or to the end of the wait.
  int64_t until = nowUs_ + int64_t{maxMs} * 1000;
  if (!RunNext(until, true)) nowUs_ = until;
  while (RunNext(nowUs_, true)) {
  }
}

uint16_t FakeSerialWorld::Set(uint16_t, uint16_t intervalMs, std::function<void(uint16_t)> tick) {
  if (failTimerStart) return 0;
  uint16_t id = ++nextTimerId_;
  // 0 reports failure, so the 16-bit counter skips it on wrapping.
  if (id == 0) id = ++nextTimerId_;
  timers_.insert(id);
  ++timersStarted;
  ScheduleTick(id, intervalMs, std::make_shared<std::function<void(uint16_t)>>(std::move(tick)));
  return id;
}

}  // namespace kvo

namespace kvo {

void FakeSerialWorld::ScheduleTick(uint16_t id, uint16_t intervalMs,
                                   std::shared_ptr<std::function<void(uint16_t)>> tick) {
  // The period counts from when the tick runs, not when it was due: a 7 ms tick due at 1,007,000
  // but handled at 1,020,000 comes next at 1,027,000, so late ticks do not pile up.
  Schedule(nowUs_ + int64_t{intervalMs} * 1000, true, [this, id, intervalMs, tick] {
    if (!timers_.count(id)) return;
    // Queued before the call so that a tick may kill its own timer: Kill removes the id, and the
    // queued event then ends at the check above.
    ScheduleTick(id, intervalMs, tick);
    (*tick)(id);
  });
}

}  // namespace kvo
