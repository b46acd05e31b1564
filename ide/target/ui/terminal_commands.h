#pragma once
// The main window's commands for the terminal: Target > Terminal opens or
// raises the terminal window, Target > Bootstrap Download Mode changes its
// download button, Options > Terminal runs the Terminal Options dialog.

#include "term_form.h"

class TMainForm;

namespace kvo {

// services.mdiArea is the main window's.
void ConnectTerminalCommands(TMainForm& mainForm, TermServices services);

}  // namespace kvo
