// Runs the yas6811 program in a scratch directory and collects what it wrote.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// status is the exit code, or -1 when the program ended in another way, such as by a signal.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string; path_ takes its own
    // copy before pattern goes.
    std::string pattern = (std::filesystem::temp_directory_path() / "yas6811-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    // With an error code given, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  // Two copies would both remove the same directory.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string path(const std::string& name) const { return path_ + "/" + name; }

  void write(const std::string& name, const std::string& text) const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool exists(const std::string& name) const {
    struct stat st;
    // lstat does not follow links, so a dangling link exists too.
    return ::lstat(path(name).c_str(), &st) == 0;
  }

  // Runs the program with argv[0] "yas6811" inside this directory. env holds
  // "NAME=value" entries added to a clean environment.
  ProgramRun run(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) const {
    std::string program = KVO_BINARY_DIR "/asm/yas6811";
    std::string out_file = path_ + "/.stdout", err_file = path_ + "/.stderr";
    pid_t pid = ::fork();
    if (pid == 0) {
      // The child leaves through _exit so that it runs none of the test process's exit handlers
      // and flushes none of its copied buffers; 127 marks a failed chdir or execve.
      if (::chdir(path_.c_str()) != 0) ::_exit(127);
      int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv;
      std::string name = "yas6811";
      argv.push_back(name.data());
      // execve wants writable char pointers, taken only once the copies are complete: a vector
      // still growing could move its strings.
      std::vector<std::string> copies = args;
      for (std::string& a : copies) argv.push_back(a.data());
      argv.push_back(nullptr);
      std::vector<std::string> env_copies = env;
      std::vector<char*> envp;
      for (std::string& e : env_copies) envp.push_back(e.data());
      envp.push_back(nullptr);
      ::execve(program.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ProgramRun result;
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    // Both files must be read before they are unlinked; removing them keeps them out of what a
    // test finds in the directory.
    result.out = read(".stdout");
    result.err = read(".stderr");
    ::unlink(out_file.c_str());
    ::unlink(err_file.c_str());
    return result;
  }

 private:
  std::string path_;
};
