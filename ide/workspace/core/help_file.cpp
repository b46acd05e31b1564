/*
 * Routes each help command to the user's help file or, without one, to the built-in viewer.
 */
#include "help_file.h"

#include <sys/stat.h>

namespace kvo {

bool HelpFile::HandedToDesktop() {
  struct stat st;
  if (stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (!opener_.OpenFile(path_)) dialogs_.Error("No program to show the help file " + path_ + ".");
  // True even after the error box, so the built-in help does not open as well.
  return true;
}

void HelpFile::Contents() {
  if (!HandedToDesktop()) viewer_.ShowContents();
}

void HelpFile::Search() {
  if (!HandedToDesktop()) viewer_.ShowSearch();
}

void HelpFile::Topic(int context) {
  if (!HandedToDesktop()) viewer_.ShowTopic(context);
}

}  // namespace kvo
