#include "editor_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include "editor_dialogs.h"
#include "editor_option_form.h"
#include "editor_window.h"
#include "main_form.h"

namespace kvo {

EditorCommands::EditorCommands(TMainForm& main, TEditorOption& options, EditorDialogs& dialogs,
                               QPrinter& printer)
    : QObject(&main), main_(main), options_(options), dialogs_(dialogs), printer_(printer) {
  OnEditor(main.Save2, [](EditorWindow& w) { w.SaveEditor(); });
  OnEditor(main.SaveAs2, [](EditorWindow& w) { w.SaveEditorAs(); });
  OnEditor(main.Revert1, [this](EditorWindow& w) { Revert(w); });
  OnEditor(main.Print1, [](EditorWindow& w) { w.PrintEditor(); });
  OnEditor(main.Undo1, [](EditorWindow& w) { w.Undo(); });
  OnEditor(main.Redo1, [](EditorWindow& w) { w.Redo(); });
  OnEditor(main.Cut1, [](EditorWindow& w) { w.Cut(); });
  OnEditor(main.Copy1, [](EditorWindow& w) { w.Copy(); });
  OnEditor(main.Paste1, [](EditorWindow& w) { w.Paste(); });
  OnEditor(main.SelectAll1, [](EditorWindow& w) { w.SelectAll(); });
  OnEditor(main.ClearAllnoundo1, [](EditorWindow& w) { w.ClearAll(); });
  OnEditor(main.Find1, [](EditorWindow& w) { w.Find(); });
  OnEditor(main.FindNext1, [](EditorWindow& w) { w.FindNext(); });
  OnEditor(main.Replace1, [](EditorWindow& w) { w.Replace(); });
  OnEditor(main.GotoLine1, [](EditorWindow& w) { w.GotoLineDialog(); });
  QAction* marks[] = {main.M1, main.M2, main.M3, main.M4, main.M5};
  QAction* gotos[] = {main.G1, main.G2, main.G3, main.G4, main.G5};
  for (int n = 1; n <= 5; ++n) {
    OnEditor(marks[n - 1], [n](EditorWindow& w) { w.SetEditorMark(n); });
    OnEditor(gotos[n - 1], [n](EditorWindow& w) { w.GotoEditorMark(n); });
  }
  connect(main.PrinterSetup1, &QAction::triggered, this,
          main.Guard([this] { dialogs_.SetupPrinter(&main_, printer_); }));
  connect(main.Editor1, &QAction::triggered, this, main.Guard([this] { options_.exec(); }));
  connect(main.FileMenu, &QMenu::aboutToShow, this, main.Guard([this] { FileMenuClick(); }));
  connect(main.Edit1, &QMenu::aboutToShow, this, main.Guard([this] { Edit1Click(); }));
  connect(main.Search1, &QMenu::aboutToShow, this, main.Guard([this] { Search1Click(); }));
  connect(main.GotoMark1, &QMenu::aboutToShow, this, main.Guard([this] { GotoMark1Click(); }));
}

template <typename Fn>
void EditorCommands::OnEditor(QAction* item, Fn fn) {
  // A shortcut can reach a command whose enabling is stale: look again.
  connect(item, &QAction::triggered, this, main_.Guard([this, fn] {
    if (EditorWindow* w = Active()) fn(*w);
  }));
}

EditorWindow* EditorCommands::Active() const { return main_.ActiveEditor(); }

void EditorCommands::Revert(EditorWindow& w) {
  if (main_.app().dialogs().MessageBox(MsgKind::Confirmation, "Do you want to discard all changes?",
                                       MsgButtons::YesNoCancel) == MsgAnswer::Yes)
    w.RevertEditor();
}

void EditorCommands::FileMenuClick() {
  EditorWindow* w = Active();
  main_.Save2->setEnabled(w && w->EditorModified());
  for (QAction* a : {main_.SaveAs2, main_.Revert1, main_.Print1}) a->setEnabled(w != nullptr);
}

void EditorCommands::Edit1Click() {
  EditorWindow* w = Active();
  const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
  main_.Undo1->setEnabled(w && w->CanUndo());
  main_.Redo1->setEnabled(w && w->CanRedo());
  main_.Cut1->setEnabled(w && w->SelectionSize() > 0);
  main_.Copy1->setEnabled(w && w->SelectionSize() > 0);
  main_.Paste1->setEnabled(w && clip && clip->hasText());
  main_.SelectAll1->setEnabled(w != nullptr);
  main_.ClearAllnoundo1->setEnabled(w != nullptr);
}

void EditorCommands::Search1Click() {
  EditorWindow* w = Active();
  for (QAction* a : {main_.Find1, main_.Replace1, main_.GotoLine1}) a->setEnabled(w != nullptr);
  main_.FindNext1->setEnabled(w && w->CanFindAgain());
  main_.Mark1->setEnabled(w != nullptr);
  main_.GotoMark1->setEnabled(w != nullptr);
}

void EditorCommands::GotoMark1Click() {
  EditorWindow* w = Active();
  QAction* gotos[] = {main_.G1, main_.G2, main_.G3, main_.G4, main_.G5};
  for (int n = 1; n <= 5; ++n) gotos[n - 1]->setEnabled(w && w->EditorMarkSet(n));
}

}  // namespace kvo
