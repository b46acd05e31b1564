/*
 * Completes the services with the main window's area, the app and a way to find the open terminal,
 * then wires three actions to them. Two of the slots capture services by copy, so its fields must
 * be set before the connect calls.
 */
#include "terminal_commands.h"

#include <QAction>

#include "guarded.h"
#include "main_form.h"

namespace kvo {

void ConnectTerminalCommands(TMainForm& mainForm, TermServices services, TerminalOpener open) {
  services.mdiArea = mainForm.mdiArea();
  services.app = &mainForm.app();
  services.terminalOption.openTerminal = []() -> TerminalTarget* { return TermForm(); };
  QObject::connect(mainForm.Terminal3, &QAction::triggered, &mainForm, [services, open] {
    try {
      open(services);
    } catch (...) {
      services.dialogs.Error("Cannot create terminal window. Probably low on system resource");
    }
  });
  QObject::connect(mainForm.SpecialDL, &QAction::toggled, &mainForm, [](bool on) {
    if (TTermForm* t = TermForm()) t->SetBootstrapMode(on);
  });
  QObject::connect(mainForm.Terminal1, &QAction::triggered, &mainForm, [services] {
    Guarded(services.dialogs, [&] { services.terminalOption.exec(); });
  });
}

}  // namespace kvo
