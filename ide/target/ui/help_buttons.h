#pragma once
// Wires the Help buttons of the dialogs that live for the whole run, and of
// the project window, to the help: each shows the topic its window carries.

#include "help_file.h"

class TBtnBottomDlg;
class TCompilerOption;
class TEditToolMenuDlg;
class ProjectCommands;

namespace kvo {

class TEditorOption;
class TTerminalOption;

struct HelpButtonOwners {
  TCompilerOption& compilerOption;
  TEditorOption& editorOption;
  TTerminalOption& terminalOption;
  TBtnBottomDlg& linkerWizard;
  TEditToolMenuDlg& toolMenu;
  ProjectCommands& projectCommands;
};

void ConnectHelpButtons(HelpFile& help, const HelpButtonOwners& owners);

}  // namespace kvo
