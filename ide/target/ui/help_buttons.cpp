/*
 * Connects the Help buttons of the long-lived dialogs and of the project commands to one HelpFile,
 * through the hook each class offers: a handler setter, a callback field or a Qt signal.
 */
#include "help_buttons.h"

#include "compiler_option_dialog.h"
#include "editor_option_form.h"
#include "help_window.h"
#include "linker_wizard_dialog.h"
#include "project_commands.h"
#include "terminal_options_dialog.h"
#include "tool_menu_dialog.h"

namespace kvo {

void ConnectHelpButtons(HelpFile& help, const HelpButtonOwners& o) {
  // The compiler options' topic follows the page on show.
  o.compilerOption.SetHelpHandler([&help](int context) { help.Topic(context); });
  // Like the handler above, this one holds help by reference, so help must outlive it.
  o.projectCommands.SetHelp([&help](int context) { help.Topic(context); });
  o.terminalOption.onHelp = HelpOfWindow(help, &o.terminalOption);
  o.linkerWizard.SetHelp(HelpOfWindow(help, &o.linkerWizard));
  o.toolMenu.SetHelp(HelpOfWindow(help, &o.toolMenu));
  QObject::connect(&o.editorOption, &TEditorOption::HelpRequested, &o.editorOption,
                   HelpOfWindow(help, &o.editorOption));
}

}  // namespace kvo
