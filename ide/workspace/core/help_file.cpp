/*
 * Checks that the help path names a regular file before handing it to the opener, so a missing
 * file and a missing viewer give different messages.
 */
#include "help_file.h"

#include <sys/stat.h>

namespace kvo {

void HelpFile::Contents() {
  struct stat st;
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    dialogs_.Error("The help file " + path_ + " is missing.");
    return;
  }
  if (!opener_.OpenFile(path_)) dialogs_.Error("No program to show the help file " + path_ + ".");
}

}  // namespace kvo
