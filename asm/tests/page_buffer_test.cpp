// The main source is read into room of its own: every byte must arrive, a
// NUL must follow (the scanner stops on it), whatever the size.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "disk_files.h"
#include "page_buffer.h"

namespace {

std::string temp_path(const char* name) {
  return std::string(::testing::TempDir()) + "page_buffer_" + std::to_string(::getpid()) + name;
}

TEST(PageBuffer, ReadsWholeFilesOfEverySizeFollowedByANul) {
  // Empty, small, just under and well over the size that asks for huge pages.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095},
                                 PageBuffer::kHugeThreshold - 1, 3 * PageBuffer::kHugeThreshold + 7}) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
    const std::string path = temp_path(".s");
    std::ofstream(path, std::ios::binary) << text;
    PageBuffer buffer;
    std::size_t read = 99;
    ASSERT_TRUE(read_regular_file(path, buffer, read)) << size;
    EXPECT_EQ(read, size);
    EXPECT_EQ(std::memcmp(buffer.data(), text.data(), size), 0) << size;
    EXPECT_EQ(buffer.data()[size], 0) << size;
    std::remove(path.c_str());
  }
}

TEST(PageBuffer, RefusesWhatIsNoRegularFile) {
  PageBuffer buffer;
  std::size_t read = 0;
  EXPECT_FALSE(read_regular_file(::testing::TempDir(), buffer, read));
  EXPECT_FALSE(read_regular_file(temp_path(".missing"), buffer, read));
}

TEST(PageBuffer, GrowingKeepsWhatWasWritten) {
  PageBuffer buffer;
  buffer.reserve(100, 0);
  std::memcpy(buffer.data(), "kept", 4);
  buffer.reserve(2 * PageBuffer::kHugeThreshold, 4);
  EXPECT_EQ(std::memcmp(buffer.data(), "kept", 4), 0);
  EXPECT_GE(buffer.capacity(), 2 * PageBuffer::kHugeThreshold);
  buffer.data()[buffer.capacity() - 1] = 1;  // all of it is there to write
}

}  // namespace
