// Room for the few buffers that grow with the source: its text, the records
// the first pass keeps for the later ones. Mapping a fresh page costs the
// kernel more than the assembler spends on the bytes it holds, so a big
// buffer asks for transparent huge pages, where one fault maps 512 pages at
// once. A small one (most sources) stays on ordinary pages: a huge page
// must be cleared whole.
#pragma once

#include <cstddef>
#include <cstdint>

// Room a run's big buffers share, taken one after another, so that they fill
// huge pages together instead of each clearing pages of its own. The program
// sets it up once it knows the source's size; without it (as in tests) each
// buffer maps its own room.
void reserve_shared_pages(std::size_t bytes);

class PageBuffer {
 public:
  PageBuffer() = default;
  ~PageBuffer();
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  // At least capacity bytes, the first `keep` of them kept; nothing is
  // written to the rest, which costs no memory until it is. Throws
  // std::bad_alloc when the room cannot be had.
  void reserve(std::size_t capacity, std::size_t keep);

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t capacity() const { return capacity_; }

  // Buffers of at least this size ask for huge pages.
  static constexpr std::size_t kHugeThreshold = 512 * 1024;

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t capacity_ = 0;
  void* mapping_ = nullptr;
  std::size_t mapping_size_ = 0;
};
