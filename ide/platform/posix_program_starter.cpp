/*
 * Starts a program as an orphaned grandchild in a session of its own, so the IDE need not reap it.
 * FindProgram resolves the path first; then two forks lead to the exec, and a close-on-exec pipe
 * reports the outcome. End of file on the pipe means that execv succeeded, an errno value that a
 * step before it failed.
 */
#include "posix_program_starter.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "exec_error.h"
#include "posix_process_runner.h"

namespace kvo {
namespace {

// _exit skips the exit handlers and stdio buffers copied from the IDE.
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
  bool pathMissing = false;
  std::string path = FindProgram(program, dir, &err, &pathMissing);
  if (path.empty()) {
    result.execCode = ExecErrorCodeFromErrno(err, pathMissing);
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
    result.execCode = ExecErrorCodeFromErrno(errno);
    return result;
  }
  pid_t pid = fork();
  if (pid < 0) {
    // Saved first, since close may change errno.
    int e = errno;
    close(fds[0]);
    close(fds[1]);
    result.execCode = ExecErrorCodeFromErrno(e);
    return result;
  }
  if (pid == 0) {
    close(fds[0]);
    setsid();
    pid_t grandchild = fork();
    if (grandchild < 0) Fail(fds[1], errno);
    // The middle process ends at once, so the parent's waitpid is short however long the program
    // runs.
    if (grandchild > 0) _exit(0);
    if (chdir(dir.c_str()) != 0) Fail(fds[1], errno);
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != 0) {
      dup2(null, 0);
      close(null);
    }
    // Ignored signals and the signal mask would otherwise survive the exec.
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
  // With this write end still open, the read below would never see end of file.
  close(fds[1]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  int childErr = 0;
  ssize_t n;
  while ((n = read(fds[0], &childErr, sizeof childErr)) < 0 && errno == EINTR) {
  }
  close(fds[0]);
  // After a successful exec n is 0; a failed chdir to a missing directory delivers ENOENT here.
  if (n == static_cast<ssize_t>(sizeof childErr)) {
    result.execCode = ExecErrorCodeFromErrno(childErr);
    return result;
  }
  result.started = true;
  return result;
}

}  // namespace kvo
