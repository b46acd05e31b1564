/*
 * Holds the table that ties help contexts to pages and titles, and finds a context's row by
 * walking it from the top. The table is built on the first call and shared by all later ones, so
 * the references and pointers handed out stay good until the program's static objects are
 * destroyed.
 */
#include "help_topics.h"

namespace kvo {

const std::vector<HelpTopic>& HelpTopics() {
  // The rows stand in reading order, not by number, so a new one goes where its page should be
  // listed.
  static const std::vector<HelpTopic> topics = {
      {1004, "main_window.html", "The main window"},
      {1006, "file_menu.html", "The File menu"},
      {1005, "edit_menu.html", "The Edit menu"},
      {1018, "search_menu.html", "The Search menu"},
      {1002, "compile_menu.html", "The Compile menu"},
      {1016, "project_menu.html", "The Project menu"},
      {1019, "target_menu.html", "The Target menu"},
      {1014, "options_menu.html", "The Options menu"},
      {2005, "tools_menu.html", "The Tools menu"},
      {1020, "window_menu.html", "The Window menu"},
      {1008, "help_menu.html", "The Help menu"},
      {kEditorWindowHelpContext, "editor.html", "Editor windows and keys"},
      {2003, "editor_options.html", "Editor options"},
      {2001, "compiler_options.html", "Compiler options"},
      {1015, "preprocessor_page.html", "Compiler options: Preprocessor"},
      {1003, "compiler_page.html", "Compiler options: Compiler"},
      {1012, "linker_page.html", "Compiler options: Linker"},
      {2000, "linker_wizard.html", "Linker Option Configuration Wizard"},
      {1017, "project_window.html", "The project window"},
      {3010, "project_files.html", "Project files and the private make section"},
      {2004, "tool_menu_dialog.html", "Editing the Tools menu"},
      {kTerminalWindowHelpContext, "terminal.html", "The terminal window"},
      {2002, "terminal_options.html", "Terminal Options"},
      {kTargetOptionsHelpContext, "hc11_options.html", "HC11 Options"},
  };
  return topics;
}

const HelpTopic* HelpTopicFor(int context) {
  // The first match wins: a second row with the same context would never be found here.
  for (const HelpTopic& t : HelpTopics())
    if (t.context == context) return &t;
  return nullptr;
}

}  // namespace kvo
