#pragma once
// Recording stand-ins for what the project code calls: the command runner
// (with a preprocessor that writes a dependency line), the status window
// and the compiler options; the main window is testing/recorders.h's.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_runner.h"
#include "ini_file.h"
#include "project_options.h"
#include "status_sink.h"
#include "testing/recorders.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace kvo::testing {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  std::string Dir() const { return dir_.string() + "/"; }
  std::string At(const std::string& name) const { return (dir_ / name).string(); }

  TempDir tmp_;
  fs::path dir_{tmp_.Path()};
};

class FakeStatus : public StatusSink {
 public:
  void EnableStatusOutput() override { enabled = true; }
  void DisableStatusOutput() override { enabled = false; }
  void ClearStatus() override {
    if (enabled) lines.clear();
  }
  void AddStatusLine(const std::string& text) override {
    if (enabled) lines.push_back(text);
  }
  void AddProgressDot() override {}
  void AppendFileToStatus(const std::string&) override {}

  bool enabled = true;
  std::vector<std::string> lines;
};

// Runs nothing; a "ycpp ... -m F src" command writes dependency text into
// F (in the run's directory) as the real preprocessor would.
class FakeRunner : public CommandRunner {
 public:
  struct Run {
    std::string dir, command;
    bool statusOn;
  };
  explicit FakeRunner(FakeStatus& status) : status_(status) {}

  void RunCommand(const std::string& dir, const std::string& command) override {
    runs.push_back({dir, command, status_.enabled});
    status_.AddStatusLine(command);
    std::istringstream words(command);
    std::vector<std::string> argv;
    for (std::string w; words >> w;) argv.push_back(w);
    interrupted_ = interruptNext && !argv.empty() && argv[0] == interruptProgram;
    if (interrupted_) interruptNext = false;
    if (argv.empty() || argv[0] != "ycpp") return;
    for (size_t i = 1; i + 1 < argv.size(); ++i) {
      if (argv[i] != "-m") continue;
      WriteAll(fs::path(dir) / argv[i + 1], interrupted_ ? "half" : depText(argv.back()));
    }
  }
  bool Compiling() const override { return false; }
  bool Interrupted() const override { return interrupted_; }

  std::vector<std::string> Commands(const std::string& program) const {
    std::vector<std::string> c;
    for (const Run& r : runs)
      if (r.command.rfind(program + " ", 0) == 0) c.push_back(r.command);
    return c;
  }

  std::vector<Run> runs;
  std::function<std::string(const std::string& source)> depText = [](const std::string& src) {
    return src.substr(0, src.rfind('.')) + ".o: " + src + " demo.h\r\n";
  };
  // The next run of that program is interrupted by the user.
  bool interruptNext = false;
  std::string interruptProgram = "ycpp";

 private:
  FakeStatus& status_;
  bool interrupted_ = false;
};

// Two options stand for all: the include path (a preprocessor flag) and
// the text start (a linker flag), read from and written to the store.
class FakeOptions : public ProjectOptions {
 public:
  void SetOptionStore(IniFile& s) override { store = &s; }
  void LoadCompilerOptions() override {
    includePath = store->ReadString("Preprocessor", "Include Path", includePath);
    textStart = store->ReadString("Linker", "Text Start", textStart);
    Rebuild();
  }
  void LoadCompilerOptionsOverDefaults() override {
    includePath = "\\kvo\\include";
    textStart = "0x200";
    LoadCompilerOptions();
  }
  void SaveCompilerOptions() override {
    store->WriteString("Preprocessor", "Include Path", includePath);
    store->WriteString("Linker", "Text Start", textStart);
  }
  std::string PreprocessorFlags() const override { return flags; }
  std::string MakeFlagLines() const override {
    return "CFLAGS = -c" + flags + " -g -l \r\nLFLAGS =  -dheap_size:0x0 -btext:" + textStart +
           " -L\\kvo\\lib -m -dinit_sp:0x10000 -g \r\n.SUFFIXES:\t.c .o .s .s19\r\n";
  }
  void SetFlagsChangedHandler(std::function<void()> fn) override { changed = std::move(fn); }

  // As the dialog does when the preprocessor page is left.
  void Rebuild() {
    std::string old = flags;
    flags = " -I" + includePath + " -e";
    if (flags != old && changed) changed();
  }

  IniFile* store = nullptr;
  std::string includePath = "\\kvo\\include";
  std::string textStart = "0x200";
  std::string flags = " -I\\kvo\\include -e";
  std::function<void()> changed;
};

}  // namespace kvo::testing
