#include "posix_process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "exec_error.h"
#include "runner_command.h"

extern char** environ;

namespace kvo {

namespace {

// How long the program's group gets to end on SIGTERM before SIGKILL.
constexpr int kTerminateGraceMs = 300;

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// Opens one of the output files fresh in dir: whatever stood there before,
// also a symbolic link to a file elsewhere, is removed, never followed.
int OpenOutputFile(int dirfd, const std::string& name) {
  if (unlinkat(dirfd, name.c_str(), 0) != 0 && errno != ENOENT) return -1;
  return openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
}

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&fa_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&fa_); }
  posix_spawn_file_actions_t* get() { return &fa_; }

 private:
  posix_spawn_file_actions_t fa_;
};

class SpawnAttr {
 public:
  SpawnAttr() { posix_spawnattr_init(&attr_); }
  ~SpawnAttr() { posix_spawnattr_destroy(&attr_); }
  posix_spawnattr_t* get() { return &attr_; }

 private:
  posix_spawnattr_t attr_;
};

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

ProcessRunner::StartResult Failed(int err, bool pathMissing = false) {
  return {false, ExecErrorCodeFromErrno(err, pathMissing)};
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& dir, int* err,
                        bool* pathMissing) {
  *pathMissing = false;
  if (name.find('/') != std::string::npos) {
    std::string path = name[0] == '/' ? name : dir + "/" + name;
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
      *err = errno;
      std::string parent = path.substr(0, path.rfind('/'));
      struct stat pst;
      *pathMissing = !parent.empty() && stat(parent.c_str(), &pst) != 0;
      return "";
    }
    return path;
  }
  const char* env = std::getenv("PATH");
  std::string search = env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= search.size()) {
    size_t end = search.find(':', start);
    if (end == std::string::npos) end = search.size();
    std::string entry = search.substr(start, end - start);
    start = end + 1;
    // Empty and relative entries would find programs in the project's own
    // directory, which may come from anywhere.
    if (entry.empty() || entry[0] != '/') continue;
    std::string path = entry + "/" + name;
    if (IsExecutableFile(path)) return path;
  }
  *err = ENOENT;
  return "";
}

PosixProcessRunner::~PosixProcessRunner() { Terminate(); }

ProcessRunner::StartResult PosixProcessRunner::Start(const std::string& runnerLine,
                                                     const std::string& dir) {
  if (pid_ > 0) Terminate();
  std::optional<RunnerInvocation> inv = ParseRunnerLine(runnerLine);
  if (!inv) return Failed(EINVAL);

  Fd dirfd(open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirfd.get() < 0) return Failed(errno, true);

  std::vector<std::string> argv = inv->argv;
  if (!inv->responseFile.empty()) {
    std::string path = inv->responseFile[0] == '/' ? inv->responseFile
                                                   : dir + "/" + inv->responseFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(ENOENT);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    argv = SplitCommandWords(ResponseFileCommand(text));
  }
  if (argv.empty()) return Failed(ENOENT);

  int err = 0;
  bool pathMissing = false;
  std::string program = FindProgram(argv[0], dir, &err, &pathMissing);
  if (program.empty()) return Failed(err, pathMissing);

  Fd out(OpenOutputFile(dirfd.get(), inv->outFile));
  if (out.get() < 0) return Failed(errno);
  Fd errf(OpenOutputFile(dirfd.get(), inv->errFile));
  if (errf.get() < 0) return Failed(errno);

  FileActions fa;
  posix_spawn_file_actions_addopen(fa.get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(fa.get(), out.get(), 1);
  posix_spawn_file_actions_adddup2(fa.get(), errf.get(), 2);
  posix_spawn_file_actions_addchdir_np(fa.get(), dir.c_str());
  // Nothing of the IDE's own (sockets, the settings files) leaks into tools.
  posix_spawn_file_actions_addclosefrom_np(fa.get(), 3);

  SpawnAttr attr;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(attr.get(), &none);
  posix_spawnattr_setsigdefault(attr.get(), &all);
  posix_spawnattr_setpgroup(attr.get(), 0);
  posix_spawnattr_setflags(attr.get(),
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), fa.get(), attr.get(), args.data(), environ);
  if (rc != 0) return Failed(rc);
  pid_ = pid;
  // A descriptor that becomes readable when the program ends, for waiting
  // on it with a timeout; -1 on kernels without it.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  return {true, 0};
}

bool PosixProcessRunner::Exited() {
  if (pid_ <= 0) return true;
  siginfo_t info{};
  // WNOWAIT: the program stays a zombie, so its pid, which is also its
  // group's id, cannot be reused before Terminate or Finish.
  if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
    return errno == ECHILD;
  return info.si_pid == pid_;
}

void PosixProcessRunner::Terminate() {
  if (pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  if (pidfd_ >= 0) {
    pollfd p{pidfd_, POLLIN, 0};
    while (poll(&p, 1, kTerminateGraceMs) < 0 && errno == EINTR) {
    }
  }
  // Whatever of the group is left, also what ignores SIGTERM, goes now.
  kill(-pid_, SIGKILL);
  Finish();
}

void PosixProcessRunner::Finish() {
  if (pid_ <= 0) return;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  CloseWatch();
}

void PosixProcessRunner::CloseWatch() {
  if (pidfd_ >= 0) close(pidfd_);
  pidfd_ = -1;
}

}  // namespace kvo
