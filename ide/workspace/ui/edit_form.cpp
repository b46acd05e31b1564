/*
 * Joins an editor control to EditorLogic in one window and adds what needs widgets: printing, find
 * and replace, captions and focus. Links hands the logic the main window's services and two
 * callbacks into this form, while the control passes its colouring, Tab key and change events to
 * the logic. Calls that Qt starts run under Guarded or GuardedSlot, so that errors end at the
 * dialogs. The find functions share lastFind_ and haveFind_, which Replace also sets, so Find Next
 * continues from either.
 */
#include "edit_form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPrinter>
#include <QVBoxLayout>

#include "dialogs.h"
#include "guarded_slot.h"
#include "editor_paths.h"
#include "editor_option_form.h"
#include "editor_printer.h"
#include "print_layout.h"

namespace kvo {

TEditForm::TEditForm(const EditorServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      TextEditor_(new EditorTextControl(this)),
      logic_(*TextEditor_, *this, Links()) {
  // An accepted close deletes the form, so it has to be created with new, as the factory below
  // does.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TextEditor_);
  setFocusProxy(TextEditor_);
  TextEditor_->SetColourRule(
      [this](uint16_t kind, std::u16string_view text) { return logic_.ControlHighlight(kind, text); },
      [this] { return logic_.HighlightOn(); });
  TextEditor_->SetTabKeyHandler([this] {
    // If the logic throws, taken stays false and the control is told that the key was not used.
    bool taken = false;
    Guarded(*services_.dialogs, [&] { taken = logic_.TextEditorTabKey(); });
    return taken;
  });
  connect(TextEditor_, &EditorTextControl::Changed, this,
          GuardedSlot(*services_.dialogs, [this] { logic_.TextEditorChange(); }));
  resize(500, 320);
}

EditorLinks TEditForm::Links() {
  EditorLinks l;
  l.main = services_.main;
  l.dialogs = services_.dialogs;
  l.fileDialogs = services_.fileDialogs;
  l.runner = services_.runner;
  l.allFlags = services_.allFlags;
  l.currentDirectory = services_.currentDirectory;
  // Counts the windows besides this one that show the file: with three windows on it, each gets 2.
  // Without a window list the answer is 0.
  l.otherWindowsShowing = [this](const std::string& file) {
    int n = 0;
    if (!services_.editorWindows) return n;
    for (EditorWindow* w : services_.editorWindows())
      if (w != this && SameFile(w->EditorFileName(), file)) ++n;
    return n;
  };
  l.applyOptions = [this](EditorLogic&) {
    if (services_.options) services_.options->ApplyEditorOptions(*this);
  };
  return l;
}

MsgAnswer TEditForm::AskSaveEditor(bool withCancel) {
  return logic_.AskSaveEditor(withCancel ? MsgButtons::YesNoCancel : MsgButtons::YesNo);
}

void TEditForm::PrintEditor() {
  if (!services_.printer || !services_.editorDialogs) return;
  const bool hasSelection = TextEditor_->SelectionSize() > 0;
  EditorPosition p = TextEditor_->Position();
  const int lineCount = TextEditor_->LineCount();
  // Lines count from 1, so LineText(lineCount) is the last line; whether it is empty is passed on
  // for the choice of range. The range is taken before the print dialog opens.
  LineRange range = PrintLineRange(hasSelection, p.startLine, p.endLine, lineCount,
                                   TextEditor_->LineText(lineCount).empty());
  if (!services_.editorDialogs->ConfirmPrint(this, *services_.printer, hasSelection)) return;
  const bool numbers = services_.options && services_.options->PrintWithLineNumbers();
  const bool margin = services_.options && services_.options->PrintWithLeftMargin();
  std::vector<std::string> lines;
  for (int i = range.first; i <= range.last; ++i)
    lines.push_back(FormatPrintLine(i, TextEditor_->LineText(i), numbers, margin));
  PrintTextLines(*services_.printer, TextEditor_->font(), lines);
}

bool TEditForm::FindFrom(const FindRequest& r) {
  return TextEditor_->FindText(r.text, r.matchCase, r.wholeWords, r.backwards);
}

void TEditForm::FindAgain() {
  if (!FindFrom(lastFind_))
    services_.dialogs->Info("Cannot find \"" + lastFind_.text.toStdString() + "\"");
}

void TEditForm::Find() {
  std::optional<FindRequest> r = services_.editorDialogs->AskFind(this, lastFind_);
  // A cancelled dialog leaves the previous request in place for Find Next.
  if (!r) return;
  lastFind_ = *r;
  haveFind_ = true;
  FindAgain();
}

void TEditForm::FindNext() {
  if (!haveFind_) {
    Find();
    return;
  }
  FindAgain();
}

void TEditForm::Replace() {
  // The callback serves each press in the replace dialog, so it carries its own guard: by then a
  // guard around this call may be long gone.
  services_.editorDialogs->AskReplace(
      this, lastReplace_, [this](const ReplaceRequest& r) {
        Guarded(*services_.dialogs, [&] { ReplaceOnce(r); });
      });
}

void TEditForm::ReplaceOnce(const ReplaceRequest& r) {
  // Kept even when nothing is found: the next replace dialog starts from this request, and Find
  // Next looks for the same text.
  lastReplace_ = r;
  lastFind_ = r.find;
  haveFind_ = true;
  const FindRequest& f = r.find;
  if (r.all) {
    if (TextEditor_->ReplaceAllText(f.text, f.matchCase, f.wholeWords, r.replacement) == 0)
      services_.dialogs->Info("Cannot find \"" + f.text.toStdString() + "\"");
    return;
  }
  // The match shown is replaced; without one, the next match is. Then the
  // one after it is shown for the next press.
  if (!TextEditor_->SelectionMatches(f.text, f.matchCase, f.wholeWords) && !FindFrom(f)) {
    services_.dialogs->Info("Cannot find \"" + f.text.toStdString() + "\"");
    return;
  }
  TextEditor_->ReplaceSelectionText(r.replacement);
  if (FindFrom(f)) return;
  // No match left: the caret stands beside the replacement, which the
  // next press must not take for a match again.
  const EditorPosition p = TextEditor_->Position();
  // Caret columns and lines are set equal, which leaves no selection. If the selection spans
  // columns 4 to 7, a forward search leaves the caret at 7 and a backward one at 4, on the far
  // side in the direction of search.
  const int line = f.backwards ? p.startLine : p.endLine;
  const int column = f.backwards ? p.startColumn : p.endColumn;
  TextEditor_->SetPosition({column, column, line, line});
}

void TEditForm::GotoLineDialog() {
  EditorPosition p = TextEditor_->Position();
  std::optional<int> line =
      services_.editorDialogs->AskLine(this, p.endLine, TextEditor_->LineCount());
  // A cancelled dialog gives no line, and the caret stays where it is.
  if (line) logic_.GotoEditorLine(*line);
}

bool TEditForm::CanUndo() const { return TextEditor_->isUndoAvailable(); }
bool TEditForm::CanRedo() const { return TextEditor_->isRedoAvailable(); }

void TEditForm::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

std::string TEditForm::Caption() const { return windowTitle().toStdString(); }

void TEditForm::BringToFront() {
  // Inside the MDI area the parent is the subwindow, and that is what must be activated and
  // raised; a form standing alone raises itself.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
  } else {
    raise();
    activateWindow();
  }
  TextEditor_->setFocus();
}

Rgb TEditForm::SystemHighlight() const {
  // Read from the palette at each call, so a changed desktop colour is picked up; the alpha part
  // is dropped.
  QColor c = QGuiApplication::palette().color(QPalette::Highlight);
  return Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
             static_cast<uint8_t>(c.blue())};
}

void TEditForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  TextEditor_->setFocus();
}

void TEditForm::closeEvent(QCloseEvent* event) {
  // Starts as false so that an error in CloseQuery keeps the window, and its text, open.
  bool mayClose = false;
  Guarded(*services_.dialogs, [&] { mayClose = logic_.CloseQuery(); });
  if (mayClose) event->accept();
  else event->ignore();
}

EditorWindowFactory MakeEditorWindowFactory(EditorServices services) {
  // The services are copied into the factory and again into each form, but the objects behind
  // their pointers are shared and must outlive the windows.
  return [services](QWidget* parent) -> EditorWindow* {
    try {
      return new TEditForm(services, parent);
    } catch (...) {
      return nullptr;
    }
  };
}

}  // namespace kvo
