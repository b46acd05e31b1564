#pragma once
// A fresh directory for one test, removed again at its end. Its name holds
// the process id and the test's name, so tests can run in parallel.

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "whole_file.h"

namespace kvo {

class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("kvo_") + std::to_string(::getpid()) + "_" +
                       (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, without a final "/".
  std::string Path() const { return path_.string(); }
  // A name inside it.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::string& text) const { WriteAll(File(name), text); }
  std::string Read(const std::string& name) const { return ReadAll(File(name)); }

 private:
  std::filesystem::path path_;
};

}  // namespace kvo
