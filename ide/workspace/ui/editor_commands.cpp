/*
 * Connects two main-window actions to the printer setup and editor options dialogs, each through
 * the main window's Guard; the window is this object's QObject parent and so deletes it.
 */
#include "editor_commands.h"

#include <QAction>

#include "editor_dialogs.h"
#include "editor_option_form.h"
#include "main_form.h"

namespace kvo {

EditorCommands::EditorCommands(TMainForm& main, TEditorOption& options, EditorDialogs& dialogs,
                               QPrinter& printer)
    : QObject(&main), main_(main), options_(options), dialogs_(dialogs), printer_(printer) {
  connect(main.PrinterSetup1, &QAction::triggered, this,
          main.Guard([this] { dialogs_.SetupPrinter(&main_, printer_); }));
  connect(main.Editor1, &QAction::triggered, this, main.Guard([this] { options_.exec(); }));
}

}  // namespace kvo
