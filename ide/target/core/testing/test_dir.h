#pragma once
// A directory of its own for the running test: ctest runs tests side by
// side, so no two may share files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kvo {

inline std::string TestDir() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name() + "." +
                     std::to_string(getpid());
  auto dir = std::filesystem::path(testing::TempDir()) / "kvo_target" / name;
  // Process ids come round again: what an earlier run left must not count.
  static std::string cleared;
  if (cleared != dir.string()) {
    std::filesystem::remove_all(dir);
    cleared = dir.string();
  }
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace kvo
