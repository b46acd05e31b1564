#pragma once
// A 68HC11 board in special bootstrap mode with its bootloader, as the
// download sees it on the line: the 0xFF and 256-byte load with echoes, the
// '>' prompt after 's', bulk erase and the record commands with read-backs.
// No CPU is emulated. Fault switches make it misbehave in the ways a real
// board or cable does.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kvo {

struct BoardSimConfig {
  int32_t bootRate = 1200;    // the rate phase 0 must come at
  int32_t recordRate = 9600;  // the rate of the bootloader's own traffic
  bool hardwareEcho = false;  // echo every command and data byte at once
  bool echoLoad = true;       // false: no echo in phase 0
  int wrongEchoAt = -1;       // image index whose echo is corrupted (xor 0x55)
  bool echoFf = false;        // echoes the leading 0xFF too
  int promptFrom = 1;         // first 's' answered with '>'; 0 = never
  uint8_t promptChar = '>';
  bool bulkEraseAnswers = true;
  uint8_t bulkEraseReply = '>';
  int badReadbackAt = -1;     // address whose read-back is badReadbackValue
  uint8_t badReadbackValue = 0xFF;
  int noReadbackAt = -1;      // address whose read-back never comes
  int badPromptAfterRecord = -1;  // record number (from 0) answered with 'x'
  int noPromptAfterRecord = -1;
  bool babble = false;        // every answer byte is sent twice
  bool textMode = false;      // a terminal program: takes text, answers nothing
  bool echoText = false;      // in text mode, echo it (CR as CR LF)
};

// One byte the board received, with the rate the host had set then.
struct SimByte {
  uint8_t byte;
  int32_t rate;
  int phase;  // 0 load, 1 bootloader
};

class BoardSim {
 public:
  explicit BoardSim(BoardSimConfig config = {});

  // Back to the reset state of special bootstrap mode (the user pressed
  // reset); memory keeps its content.
  void ResetToBootstrap();

  // One byte from the host at the given rate; the bytes the board sends
  // back, in order.
  std::vector<uint8_t> Receive(uint8_t byte, int32_t rate);

  // Called before answering a record's data byte k (record from 0), so a
  // test can press Cancel at an exact point.
  std::function<void(int record, int k)> onRecordByte;
  // Called for every byte received.
  std::function<void(uint8_t)> onByte;

  const BoardSimConfig& config() const { return config_; }
  const std::vector<SimByte>& received() const { return received_; }
  const std::vector<std::string>& faults() const { return faults_; }
  // The 256 bytes loaded in phase 0.
  const std::array<uint8_t, 256>& ram() const { return ram_; }
  const std::array<uint8_t, 65536>& memory() const { return memory_; }
  int recordsDone() const { return records_; }
  // True once the bootloader takes commands (after its first one).
  bool Commanding() const { return state_ == State::Frame || state_ == State::Data; }
  bool erased() const { return erased_; }
  // What a text-mode board received.
  std::string Text() const {
    std::string t;
    for (const SimByte& s : received_) t.push_back(static_cast<char>(s.byte));
    return t;
  }
  // The rates the host used in each phase, in order of change.
  std::vector<int32_t> RatesSeen() const;

 private:
  enum class State { Reset, Load, Prompt, Frame, Data, Erase };
  void Fault(const std::string& what);
  void Answer(std::vector<uint8_t>& out, uint8_t b);
  void OnPrompt(uint8_t byte, std::vector<uint8_t>& out);
  void OnFrame(uint8_t byte, std::vector<uint8_t>& out);
  void OnData(uint8_t byte, std::vector<uint8_t>& out);
  void EndRecord(std::vector<uint8_t>& out);

  BoardSimConfig config_;
  State state_ = State::Reset;
  std::array<uint8_t, 256> ram_{};
  std::array<uint8_t, 65536> memory_;
  std::vector<SimByte> received_;
  std::vector<std::string> faults_;
  int loaded_ = 0;
  int sCount_ = 0;
  bool prompted_ = false;
  std::vector<uint8_t> frame_;
  int dataLeft_ = 0;
  unsigned address_ = 0;
  int k_ = 0;
  int records_ = 0;
  bool erased_ = false;
};

}  // namespace kvo
