/*
 * Turns a failed program start into a message for the user. ExecErrorCodeFromErrno maps an errno
 * value to a start code, ExecErrorCodeText gives that code's sentence, and ShowExecError puts the
 * program's name in front and shows it in an error box.
 */
#include "exec_error.h"

#include <cerrno>

namespace kvo {

std::string ExecErrorCodeText(int code) {
  switch (code) {
    case 0:
      return "System was out of memory, executable file was corrupt, "
             "or relocations were invalid.";
    case 2: return "File was not found.";
    case 3: return "Path was not found.";
    case 5:
      return "Attempt was made to dynamically link to a task, or there was a "
             "sharing or network-protection error.";
    case 6: return "Library required separate data segments for each task.";
    case 8: return "There was insufficient memory to start the application.";
    case 10: return "Windows version was incorrect.";
    case 11:
      return "Executable file was invalid. Either it was not a Windows application "
             "or there was an error in the .EXE image.";
    case 12: return "Application was designed for a different operating system.";
    case 13: return "Application was designed for MS-DOS 4.0.";
    case 14: return "Type of executable file was unknown.";
    case 15:
      return "Attempt was made to load a real-mode application (developed for an "
             "earlier version of Windows).";
    case 16:
      return "Attempt was made to load a second instance of an executable file "
             "containing multiple data segments that were not marked read-only.";
    case 19:
      return "Attempt was made to load a compressed executable file. The file must "
             "be decompressed before it can be loaded.";
    case 20:
      return "Dynamic-link library (DLL) file was invalid. One of the DLLs required "
             "to run this application was corrupt.";
    case 21: return "Application requires 32-bit extensions.";
    // Gaps in the numbering, such as 4 and 7, end here. So does 1, which ExecErrorCodeFromErrno
    // returns for errors it has no code for; a case for 1 above would change their text.
    default: return "Unknown error";
  }
}

std::string ExecErrorText(int code, const std::string& name) {
  // A message box breaks lines at "\n" only.
  return name + " failed to start:\n" + ExecErrorCodeText(code);
}

void ShowExecError(Dialogs& dialogs, int code, const std::string& name) {
  dialogs.Error(ExecErrorText(code, name));
}

int ExecErrorCodeFromErrno(int err, bool pathMissing) {
  switch (err) {
    // ENOENT alone does not tell whether the file or its directory is missing, so the caller says
    // which: with pathMissing true the result is 3, "Path was not found.", otherwise 2.
    case ENOENT: return pathMissing ? 3 : 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return 3;
    // Too long an argument list and a reached process limit are shortages too, so they share the
    // memory text of code 8.
    case ENOMEM:
    case E2BIG:
    case EAGAIN: return 8;
    // The system did not recognise the file's format, which code 11 reports as an invalid
    // executable.
    case ENOEXEC: return 11;
    // Permission problems have no code of their own; a text about DLLs or
    // network protection would mislead, so they get "Unknown error".
    default: return 1;
  }
}

}  // namespace kvo
