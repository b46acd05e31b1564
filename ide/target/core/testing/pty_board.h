#pragma once
// The simulated board behind a pseudo-terminal, so that a real serial port
// (QSerialPort on the slave side) talks to it. It runs on its own thread,
// reads the rate the host has set for every byte, and can model line time:
// each byte takes 10 bits at that rate each way.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board_sim.h"

namespace kvo {

struct PtyBoardOptions {
  bool modelLineTime = true;
  // Before each EEPROM read-back: wait this long, then record a violation
  // when the host has sent more meanwhile (it must wait for the read-back).
  int lockstepCheckMs = 0;
  // A 0xFF after a second of silence is a board reset into bootstrap mode.
  bool resetOnIdle = false;
};

class PtyBoard {
 public:
  PtyBoard(BoardSimConfig config, PtyBoardOptions options = {});
  ~PtyBoard();
  PtyBoard(const PtyBoard&) = delete;
  PtyBoard& operator=(const PtyBoard&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  void Start();
  void Stop();

  void ResetToBootstrap();
  // The rate the host has set right now.
  int32_t HostRate() const;
  // Bytes from the board that nothing asked for (a monitor's output).
  void Write(const std::string& bytes);
  // The cable is pulled: the host's side hangs up.
  void Unplug();

  // The board's records, read safely while the thread runs.
  template <class F>
  auto WithBoard(F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    return f(board_);
  }
  // When each byte arrived, in microseconds of the steady clock.
  std::vector<int64_t> ArrivalTimes();
  std::vector<std::string> Violations();
  // Time lost on the board's side: its answers later than the line allows.
  int64_t LateUs();

  // Runs on the board's thread, before the read-back of data byte k.
  std::function<void(int record, int k)> onRecordByte;

 private:
  struct Arrival {
    uint8_t byte;
    int32_t rate;
    int64_t us;
  };
  void ReadLoop();
  void AnswerLoop();
  void HandleByte(const Arrival& a);
  void SendAt(int64_t atUs, uint8_t byte);

  BoardSim board_;
  PtyBoardOptions options_;
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
  // One thread takes each byte the moment it comes, with the rate of that
  // moment; the other answers it, taking the line time it models.
  std::thread reader_;
  std::thread answerer_;
  std::deque<Arrival> queue_;
  std::condition_variable queued_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<int64_t> arrivals_;
  std::vector<std::string> violations_;
  int64_t lastArrivalUs_ = 0;
  int64_t boardFreeUs_ = 0;
  bool checkNextAnswer_ = false;
  int64_t lateUs_ = 0;
};

}  // namespace kvo
