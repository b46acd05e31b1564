#pragma once
// The main window's commands for the terminal: Target > Terminal opens or
// raises the terminal window, Target > Bootstrap Download Mode changes its
// download button, Options > Terminal runs the Terminal Options dialog.

#include <functional>

#include "term_form.h"

class TMainForm;

namespace kvo {

// Opens or raises the terminal window; throws when it cannot be made.
using TerminalOpener = std::function<TTermForm*(TermServices)>;

// services.mdiArea is the main window's.
void ConnectTerminalCommands(TMainForm& mainForm, TermServices services,
                             TerminalOpener open = &TTermForm::OpenOrRaise);

}  // namespace kvo
