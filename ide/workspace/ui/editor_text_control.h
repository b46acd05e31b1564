#pragma once
// The editor control: a plain-text widget that holds one text and its
// file, reports its caret by line and column, keeps five marks that follow
// edits, and is coloured by the window's colour rule.

#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <array>
#include <functional>
#include <optional>

#include "editor_control.h"
#include "editor_highlighter.h"
#include "text_file_codec.h"

namespace kvo {

class EditorTextControl : public QPlainTextEdit, public EditorControl {
  Q_OBJECT
 public:
  explicit EditorTextControl(QWidget* parent = nullptr);

  void SetColourRule(ColourRule rule);
  // Called for a Tab key without Ctrl or Alt; true swallows the key.
  void SetTabKeyHandler(std::function<bool()> handler) { tabHandler_ = std::move(handler); }
  // The text with "\n" between lines, exactly as it will be written.
  QString RawText() const;
  void SetEditorFont(const QFont& font);

  void NewText() override;
  void LoadFile(const std::string& path) override;
  void Revert() override;
  void SaveFile(const std::string& path) override;
  std::string FileName() const override;
  bool Modified() const override;
  int SelectionSize() const override;
  EditorPosition Position() const override;
  void SetPosition(const EditorPosition& position) override;
  int LineCount() const override;
  std::string LineText(int line) const override;
  void InsertText(const std::string& text) override;
  void ClearAll() override;
  void SetTabStopSize(int size) override;
  int TabStopSize() const override { return tabSize_; }
  void SetAutoIndent(bool on) override { autoIndent_ = on; }
  bool AutoIndent() const override { return autoIndent_; }
  void SetSyntax(const std::string& definition) override;
  std::string Syntax() const override { return syntax_; }
  void Rehighlight() override;
  void SetBookmark(int n, int line, Rgb colour) override;
  std::optional<int> BookmarkLine(int n) const override;

 signals:
  // The text, the caret, the selection or the modified state changed.
  void Changed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateTabDistance();
  // The Ctrl keys of the Editor Keys window that the plain-text widget does
  // not move by itself: Up and Down to the edges of the paragraph, PgUp and
  // PgDn to the edges of the visible page. True when the key was one.
  bool MoveByCtrlKey(int key, bool select);
  // Colours the whole text now, attaching the highlighter first when a
  // load left it off.
  void ColourNow();
  void ShowMarks();
  QTextCursor CursorAt(int line, int column) const;

  EditorHighlighter* highlighter_ = nullptr;
  // A load puts the text in without colouring it: the definition and the
  // options that follow it would each colour it again. The colouring is
  // due until the definition is set, or at the latest when the events of
  // the load have been handled.
  bool colouringDue_ = false;
  std::function<bool()> tabHandler_;
  QString fileName_;  // empty for a text that has no file yet
  TextFileFormat format_;
  int tabSize_ = 8;
  bool autoIndent_ = true;
  std::string syntax_;
  std::array<std::optional<QTextCursor>, 5> marks_;
  std::array<QColor, 5> markColours_;
};

}  // namespace kvo
