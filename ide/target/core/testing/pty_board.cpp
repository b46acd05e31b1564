/*
 * Serves the simulated board from the master side of a pseudo-terminal with two threads. ReadLoop
 * stamps what it reads with the time and the host's rate and queues it; AnswerLoop takes one byte
 * at a time, gives it to the board and writes the answers at their modelled times. mutex_ guards
 * the board, the queue and the records that callers read. Callbacks have to be set before Start,
 * and Stop joins both threads before the destructor closes the descriptors.
 */
#include "pty_board.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tty_rate.h"

namespace kvo {

namespace {

int64_t NowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SleepUntil(int64_t us) {
  int64_t left = us - NowUs();
  if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
}

}  // namespace

PtyBoard::PtyBoard(BoardSimConfig config, PtyBoardOptions options)
    : board_(config), options_(options) {
  char name[256] = {};
  if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
    throw std::runtime_error("openpty failed");
  slavePath_ = name;
  // Raw on the board's side: every byte as it is, no echo.
  termios t{};
  tcgetattr(slave_, &t);
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  // The hook fires inside board_.Receive, while HandleByte holds mutex_, so a callback that calls
  // WithBoard or another locking method would deadlock.
  board_.onRecordByte = [this](int record, int k) {
    checkNextAnswer_ = options_.lockstepCheckMs > 0;
    if (onRecordByte) onRecordByte(record, k);
  };
}

PtyBoard::~PtyBoard() {
  Stop();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void PtyBoard::Start() {
  stop_ = false;
  reader_ = std::thread([this] { ReadLoop(); });
  answerer_ = std::thread([this] { AnswerLoop(); });
}

void PtyBoard::Stop() {
  stop_ = true;
  queued_.notify_all();
  if (reader_.joinable()) reader_.join();
  if (answerer_.joinable()) answerer_.join();
}

void PtyBoard::ResetToBootstrap() {
  std::lock_guard<std::mutex> lock(mutex_);
  board_.ResetToBootstrap();
}

// Both ends share one tty, so the slave descriptor shows what the host set. HandleByte models no
// line time when this gives -1.
int32_t PtyBoard::HostRate() const { return TtyOutputRate(slave_); }

void PtyBoard::Write(const std::string& bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ >= 0) (void)write(master_, bytes.data(), bytes.size());
}

void PtyBoard::Unplug() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::vector<int64_t> PtyBoard::ArrivalTimes() {
  std::lock_guard<std::mutex> lock(mutex_);
  return arrivals_;
}

int64_t PtyBoard::LateUs() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lateUs_;
}

std::vector<std::string> PtyBoard::Violations() {
  std::lock_guard<std::mutex> lock(mutex_);
  return violations_;
}

void PtyBoard::ReadLoop() {
  while (!stop_) {
    int fd;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      fd = master_;
    }
    if (fd < 0) break;
    pollfd p{fd, POLLIN, 0};
    // The 20 ms limit lets the loop notice stop_ and an unplugged master even when the host is
    // silent.
    if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
    uint8_t buf[256];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) continue;
    Arrival a{0, HostRate(), NowUs()};
    std::lock_guard<std::mutex> lock(mutex_);
    for (ssize_t i = 0; i < n; ++i) {
      a.byte = buf[i];
      queue_.push_back(a);
    }
    queued_.notify_all();
  }
}

void PtyBoard::AnswerLoop() {
  for (;;) {
    Arrival a;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // After a stop the queue is still emptied first, so bytes already read get their answers.
      if (queue_.empty()) return;
      a = queue_.front();
      queue_.pop_front();
    }
    // Called without the lock, because HandleByte takes it itself and sleeps between answers.
    HandleByte(a);
  }
}

void PtyBoard::HandleByte(const Arrival& in) {
  const int32_t rate = in.rate;
  const int64_t charUs = options_.modelLineTime && rate > 0 ? 10'000'000 / rate : 0;
  if (options_.resetOnIdle && in.byte == 0xFF && in.us - lastArrivalUs_ > 1'000'000)
    ResetToBootstrap();
  // A byte is complete one character time after the host wrote it, and
  // bytes the host wrote at once still come one after the other.
  const int64_t arrival = std::max(in.us, lastArrivalUs_) + charUs;
  lastArrivalUs_ = arrival;
  std::vector<uint8_t> answers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    arrivals_.push_back(in.us);
    checkNextAnswer_ = false;
    answers = board_.Receive(in.byte, rate);
  }
  if (checkNextAnswer_ && !answers.empty()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.lockstepCheckMs));
    int waiting = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (master_ >= 0) ioctl(master_, FIONREAD, &waiting);
      // FIONREAD counts what the host wrote and ReadLoop has not read yet; the queue holds what it
      // has. Either one means the host did not wait.
      if (waiting > 0 || !queue_.empty())
        violations_.push_back("host sent before the read-back of byte " +
                              std::to_string(board_.received().size()));
    }
  }
  // An answer starts once its byte is complete and the earlier answers have left the line.
  int64_t at = std::max(boardFreeUs_, arrival);
  for (uint8_t b : answers) {
    at += charUs;
    SendAt(at, b);
  }
  boardFreeUs_ = at;
}

void PtyBoard::SendAt(int64_t atUs, uint8_t byte) {
  SleepUntil(atUs);
  std::lock_guard<std::mutex> lock(mutex_);
  if (master_ >= 0) (void)write(master_, &byte, 1);
  // Only lateness is added up; a byte sent on time adds nothing.
  lateUs_ += std::max<int64_t>(0, NowUs() - atUs);
}

}  // namespace kvo
