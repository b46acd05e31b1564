/*
 * Plays the board's side of the serial line as a state machine: each byte given to Receive may
 * move the state, and the reply bytes are returned. The path runs from Reset through Load and
 * Prompt to Frame, then alternates between Frame and Data for records that carry data. Protocol
 * mistakes of the host are collected as faults instead of thrown, so a test can look at them
 * afterwards.
 */
#include "board_sim.h"

namespace kvo {

BoardSim::BoardSim(BoardSimConfig config) : config_(config) { memory_.fill(0xFF); }

// The received bytes, the faults and the erased mark also survive, so they span several downloads.
void BoardSim::ResetToBootstrap() {
  state_ = State::Reset;
  loaded_ = 0;
  sCount_ = 0;
  prompted_ = false;
  frame_.clear();
  records_ = 0;
}

void BoardSim::Fault(const std::string& what) { faults_.push_back(what); }

void BoardSim::Answer(std::vector<uint8_t>& out, uint8_t b) {
  out.push_back(b);
  if (config_.babble) out.push_back(b);
}

std::vector<int32_t> BoardSim::RatesSeen() const {
  std::vector<int32_t> rates;
  for (const SimByte& s : received_)
    if (rates.empty() || rates.back() != s.rate) rates.push_back(s.rate);
  return rates;
}

std::vector<uint8_t> BoardSim::Receive(uint8_t byte, int32_t rate) {
  std::vector<uint8_t> out;
  if (onByte) onByte(byte);
  if (config_.textMode) {
    received_.push_back({byte, rate, 1});
    if (config_.echoText) {
      out.push_back(byte);
      if (byte == '\r') out.push_back('\n');
    }
    return out;
  }
  // Taken before the switch changes the state, so the byte that completes the load still counts as
  // phase 0 and must come at the boot rate.
  const bool loading = state_ == State::Reset || state_ == State::Load;
  received_.push_back({byte, rate, loading ? 0 : 1});
  if (loading && rate != config_.bootRate)
    Fault("load byte " + std::to_string(received_.size() - 1) + " at " + std::to_string(rate) + " baud");
  if (!loading && rate != config_.recordRate)
    Fault("bootloader byte at " + std::to_string(rate) + " baud");
  switch (state_) {
    case State::Reset:
      if (byte != 0xFF) {
        Fault("first byte not 0xFF");
        break;
      }
      if (config_.echoFf) Answer(out, 0xFF);
      state_ = State::Load;
      break;
    case State::Load: {
      // The boot ROM takes 256 bytes; the bootloader it starts echoes the
      // host's 257th as well.
      if (loaded_ < 256) ram_[static_cast<size_t>(loaded_)] = byte;
      ++loaded_;
      // loaded_ has already gone up, so it equals the byte's index in the sent image, where index
      // 0 is the leading 0xFF.
      uint8_t echo = loaded_ == config_.wrongEchoAt ? byte ^ 0x55 : byte;
      if (config_.echoLoad) Answer(out, echo);
      // With the 0xFF before them, these 257 bytes make the 258 the host sends.
      if (loaded_ == 257) state_ = State::Prompt;
      break;
    }
    case State::Prompt:
      OnPrompt(byte, out);
      break;
    case State::Frame:
    case State::Erase:
      OnFrame(byte, out);
      break;
    case State::Data:
      OnData(byte, out);
      break;
  }
  return out;
}

void BoardSim::OnPrompt(uint8_t byte, std::vector<uint8_t>& out) {
  if (byte == 13 || byte == 10) return;
  if (byte == 's') {
    ++sCount_;
    if (config_.promptFrom > 0 && sCount_ >= config_.promptFrom) {
      Answer(out, config_.promptChar);
      // Another prompt character is sent but does not unlock commands.
      prompted_ = config_.promptChar == '>';
    }
    return;
  }
  if (!prompted_) {
    Fault("command before the prompt");
    return;
  }
  state_ = State::Frame;
  // The byte that leaves the prompt state is the first of its command frame, so it is passed on
  // rather than dropped.
  OnFrame(byte, out);
}

void BoardSim::OnFrame(uint8_t byte, std::vector<uint8_t>& out) {
  if (config_.hardwareEcho) Answer(out, byte);
  frame_.push_back(byte);
  if (frame_[0] != 'B' && frame_[0] != 'P' && frame_[0] != 'W') {
    Fault("unknown command " + std::to_string(frame_[0]));
    frame_.clear();
    return;
  }
  // A command is five bytes long; until then they are only gathered.
  if (frame_.size() < 5) return;
  uint8_t cmd = frame_[0];
  if (cmd == 'B') {
    if (frame_[1] != 0 || frame_[2] != 0 || frame_[3] != 0 || frame_[4] != 0xF5)
      Fault("bad bulk erase frame");
    frame_.clear();
    memory_.fill(0xFF);
    erased_ = true;
    if (config_.bulkEraseAnswers) Answer(out, config_.bulkEraseReply);
    return;
  }
  // Address bytes 0xB6 and 0x00 give 0xB600. The fourth frame byte is not used here, and the fifth
  // is the data count.
  address_ = frame_[1] * 256u + frame_[2];
  dataLeft_ = frame_[4];
  k_ = 0;
  frame_.clear();
  // A record without data must end here: OnData counts down before it tests for 0, so it would
  // miss the end.
  if (dataLeft_ == 0) {
    EndRecord(out);
    return;
  }
  state_ = State::Data;
}

void BoardSim::OnData(uint8_t byte, std::vector<uint8_t>& out) {
  if (config_.hardwareEcho) Answer(out, byte);
  // The address wraps within 64 KB: after 0xFFFF comes 0x0000.
  unsigned at = address_ & 0xFFFF;
  if (onRecordByte) onRecordByte(records_, k_);
  memory_[at] = byte;
  // Only the answer is falsified; memory already holds the byte as sent.
  if (static_cast<int>(at) == config_.badReadbackAt)
    Answer(out, config_.badReadbackValue);
  else if (static_cast<int>(at) != config_.noReadbackAt)
    Answer(out, memory_[at]);
  ++address_;
  ++k_;
  if (--dataLeft_ == 0) EndRecord(out);
}

// records_ is still the number of the record being ended, from 0, so it may go up only after the
// comparisons. The next record starts directly with its frame, without a new 's'.
void BoardSim::EndRecord(std::vector<uint8_t>& out) {
  if (records_ == config_.badPromptAfterRecord)
    Answer(out, 'x');
  else if (records_ != config_.noPromptAfterRecord)
    Answer(out, '>');
  ++records_;
  state_ = State::Frame;
}

}  // namespace kvo
