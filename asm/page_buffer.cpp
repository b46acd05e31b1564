#include "page_buffer.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace {

constexpr std::size_t kHugePage = 2 * 1024 * 1024;

// A mapping of size bytes and where in it the buffer starts: aligned to a
// huge page when the buffer is big, so that the kernel can back it with
// huge pages (an advice it may ignore; the buffer works either way).
struct Mapping {
  void* base;
  std::size_t size;
  std::uint8_t* start;
};

Mapping map_pages(std::size_t& capacity) {
  const bool huge = capacity >= PageBuffer::kHugeThreshold;
  // The kernel backs only whole aligned huge pages inside the advised range.
  if (huge) capacity = (capacity + kHugePage - 1) / kHugePage * kHugePage;
  const std::size_t size = huge ? capacity + kHugePage : capacity;
  void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<std::uint8_t*>(base);
  if (huge) {
    const auto address = reinterpret_cast<std::uintptr_t>(base);
    start += (kHugePage - address % kHugePage) % kHugePage;
    ::madvise(start, capacity, MADV_HUGEPAGE);
  }
  return {base, size, start};
}

Mapping shared{nullptr, 0, nullptr};
std::size_t shared_capacity = 0;
std::size_t shared_used = 0;

// Room from the shared pages, or nullptr when they cannot hold it.
std::uint8_t* take_shared(std::size_t capacity) {
  if (!shared.start || capacity > shared_capacity - shared_used) return nullptr;
  std::uint8_t* at = shared.start + shared_used;
  shared_used += (capacity + 63) / 64 * 64;
  if (shared_used > shared_capacity) shared_used = shared_capacity;
  return at;
}

}  // namespace

void reserve_shared_pages(std::size_t bytes) {
  if (shared.base) return;  // once per run of the program
  shared_capacity = bytes;
  shared = map_pages(shared_capacity);
  shared_used = 0;
}

PageBuffer::~PageBuffer() {
  if (mapping_) ::munmap(mapping_, mapping_size_);
}

void PageBuffer::reserve(std::size_t capacity, std::size_t keep) {
  if (capacity <= capacity_) return;
  if (!data_) {
    if (std::uint8_t* room = take_shared(capacity)) {
      data_ = room;
      capacity_ = capacity;
      return;
    }
  }
  const Mapping bigger = map_pages(capacity);
  if (data_ && keep != 0) std::memcpy(bigger.start, data_, keep < capacity_ ? keep : capacity_);
  if (mapping_) ::munmap(mapping_, mapping_size_);
  mapping_ = bigger.base;
  mapping_size_ = bigger.size;
  data_ = bigger.start;
  capacity_ = capacity;
}
