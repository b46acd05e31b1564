/*
 * Ties the build runner to the main window. The Compile actions lead to the active editor, which
 * starts its own compile, while the runner reports back through callbacks that set the panel text
 * and the interrupt item. A close during a run is refused, remembered in closeAfterRun_ and
 * repeated when the runner stops waiting.
 */
#include "build_commands.h"

#include <QCloseEvent>
#include <QTimer>

#include "main_form.h"
#include "status_form.h"

BuildCommands::BuildCommands(TMainForm& main, TStatusForm& status, kvo::EventPump& pump)
    : QObject(&main),
      main_(main),
      runner_(status, process_, pump, timer1_, main.app().dialogs(), [&main](std::string& dir) {
        // The runner is told the directory current after the change, which need not be the one it
        // asked for.
        main.app().ChangeToDirectory(dir);
        return main.app().currentDirectory();
      }) {
  runner_.SetPanelText([this](const std::string& text) { main_.ShowPanelText(text); });
  runner_.SetWaitingChanged([this](bool waiting) {
    main_.InterruptCompilation1->setEnabled(waiting);
    // Clearing the flag before the close is queued makes one refused close repeat once, not after
    // later runs too.
    if (!waiting && closeAfterRun_) {
      closeAfterRun_ = false;
      // After the run has returned to whoever started it.
      QTimer::singleShot(0, &main_, [this] { main_.close(); });
    }
  });
  main_.InterruptCompilation1->setEnabled(false);

  connect(main_.ToObject1, &QAction::triggered, this, main_.Guard([this] { Compile(" -c "); }));
  connect(main_.ToExecutable1, &QAction::triggered, this, main_.Guard([this] { Compile(" "); }));
  connect(main_.ToAssembly1, &QAction::triggered, this, main_.Guard([this] { Compile(" -S "); }));
  connect(main_.InterruptCompilation1, &QAction::triggered, this,
          main_.Guard([this] { InterruptCompilation1Click(); }));
  // As an event filter this object sees the Close event before the main window's own handler does.
  main_.installEventFilter(this);
}

void BuildCommands::InterruptCompilation1Click() { runner_.InterruptCompilation(); }

void BuildCommands::Compile(const std::string& option) {
  // A shortcut reaches here also while the menu would show the item
  // disabled.
  kvo::EditorWindow* editor = main_.ActiveEditor();
  if (runner_.Compiling() || !editor) return;
  editor->CompileEditorFile(option);
}

bool BuildCommands::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &main_ && e->type() == QEvent::Close && runner_.Compiling()) {
    runner_.Interrupt();
    closeAfterRun_ = true;
    // Returning true keeps the event from the window; ignore() tells Qt that the close was
    // refused.
    e->ignore();
    return true;
  }
  return QObject::eventFilter(watched, e);
}
