/*
 * Holds the editor's key help as a fixed list of lines, built on the first call and shared by
 * reference with every later one, so the reference stays good until the program ends.
 */
#include "key_help.h"

namespace kvo {

const std::vector<std::string>& EditorKeyHelpLines() {
  // Tabs part the key names from their descriptions. The line that opens with tabs carries on the
  // Shift line above it, so those two must stay together and in this order.
  static const std::vector<std::string> lines = {
      "Arrows\t\t- cursor movement",
      "Ctrl+Arrows\t- move cursor to the edge of visible area",
      "Ctrl+Left\t\t- one word left",
      "Ctrl+Right\t- one word right",
      "Ctrl+Up\t\t- to the beginning of the paragraph",
      "Ctrl+Down\t- to the end of the paragraph",
      "Home\t\t- to the beginning of the line",
      "End\t\t- to the end of the line",
      "PgDn\t\t- page down",
      "PgUp\t\t- page up",
      "Ctrl+Home\t- to the beginning of the text",
      "Ctrl+End\t\t- to the end of the text",
      "Ctrl+PgUp\t- to the beginning of the visible page",
      "Ctrl+PgDn\t- to the end of the visible page",
      "Shift\t\t- when combined with all previous keys",
      "\t\t (including mouse) expands the current selection",
      "Insert\t\t- toggle insert / overwrite mode",
      "Delete\t\t- deletes one character or the entire selection",
      "BkSp\t\t- deletes one character or the entire selection",
  };
  return lines;
}

}  // namespace kvo
