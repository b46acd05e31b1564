#include "posix_program_starter.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "paths.h"

namespace kvo {
namespace {

// The start error code of the classic program start for an errno.
int StartErrorCode(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return 3;
    case EACCES:
    case EPERM: return 5;
    case ENOMEM:
    case E2BIG:
    case EAGAIN: return 8;
    case ENOEXEC: return 11;
    default: return 0;
  }
}

// A name with a "/" is taken against dir; any other is looked up in the
// absolute entries of PATH, never in the current directory.
std::string FindProgramFile(const std::string& name, const std::string& dir, int* err) {
  *err = ENOENT;
  if (name.empty()) return "";
  if (name.find('/') != std::string::npos) {
    std::string path = AbsolutePath(name, dir);
    if (access(path.c_str(), X_OK) == 0) return path;
    *err = errno;
    return "";
  }
  const char* env = std::getenv("PATH");
  std::string paths = env ? env : "/usr/local/bin:/usr/bin:/bin";
  size_t pos = 0;
  while (pos <= paths.size()) {
    size_t end = paths.find(':', pos);
    if (end == std::string::npos) end = paths.size();
    std::string entry = paths.substr(pos, end - pos);
    pos = end + 1;
    if (entry.empty() || entry[0] != '/') continue;
    std::string path = entry + "/" + name;
    if (access(path.c_str(), X_OK) == 0) return path;
    if (errno == EACCES) *err = EACCES;
  }
  return "";
}

[[noreturn]] void Fail(int pipeFd, int err) {
  ssize_t ignored = write(pipeFd, &err, sizeof err);
  (void)ignored;
  _exit(127);
}

}  // namespace

ProgramStarter::Result PosixProgramStarter::StartDetached(const std::string& program,
                                                          const std::vector<std::string>& args,
                                                          const std::string& dir) {
  Result result;
  int err = 0;
  std::string path = FindProgramFile(program, dir, &err);
  if (path.empty()) {
    result.execCode = StartErrorCode(err);
    return result;
  }
  // Everything the child needs is made before the fork: after it, only
  // async-signal-safe calls.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    result.execCode = StartErrorCode(errno);
    return result;
  }
  pid_t pid = fork();
  if (pid < 0) {
    int e = errno;
    close(fds[0]);
    close(fds[1]);
    result.execCode = StartErrorCode(e);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    setsid();
    pid_t grandchild = fork();
    if (grandchild < 0) Fail(fds[1], errno);
    if (grandchild > 0) _exit(0);
    if (chdir(dir.c_str()) != 0) Fail(fds[1], errno);
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != 0) {
      dup2(null, 0);
      close(null);
    }
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &sa, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Every file of the IDE above stderr closes at the exec, the error
    // pipe among them.
    syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC);
    execv(path.c_str(), argv.data());
    Fail(fds[1], errno);
  }
  close(fds[1]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  int childErr = 0;
  ssize_t n;
  while ((n = read(fds[0], &childErr, sizeof childErr)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  if (n == static_cast<ssize_t>(sizeof childErr)) {
    result.execCode = StartErrorCode(childErr);
    return result;
  }
  result.started = true;
  return result;
}

}  // namespace kvo
