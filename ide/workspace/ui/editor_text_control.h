#pragma once
// The editor control: a Scintilla editor that holds one text and its file
// with each line's own line end, reports its caret by line and column,
// keeps five marks that follow edits, and is coloured by the window's
// colour rule one shown line at a time.

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QColor>
#include <array>
#include <functional>
#include <optional>

#include "editor_control.h"
#include "editor_highlighter.h"
#include "text_file_codec.h"

namespace kvo {

class EditorTextControl : public QsciScintilla, public EditorControl {
  Q_OBJECT
 public:
  explicit EditorTextControl(QWidget* parent = nullptr);

  // on tells whether colouring is wanted; while it is not, the control
  // does no colouring work.
  void SetColourRule(ColourRule rule, std::function<bool()> on = {});
  // Called for a Tab key without Ctrl or Alt; true swallows the key.
  void SetTabKeyHandler(std::function<bool()> handler) { tabHandler_ = std::move(handler); }
  // The text exactly as it will be written, line ends included.
  QString RawText() const;
  void SetEditorFont(const QFont& font);
  // The style Scintilla gave the byte at position (for tests and tools).
  int StyleAt(long position) const;
  QColor StyleColour(int style) const;

  // Searches from the selection (forwards from its end, backwards from its
  // start) without wrapping; selects and shows the match.
  bool FindText(const QString& text, bool matchCase, bool wholeWords, bool backwards);
  // True when the selection is a match of text.
  bool SelectionMatches(const QString& text, bool matchCase, bool wholeWords);
  // The replacement is left selected.
  void ReplaceSelectionText(const QString& text);
  // Replaces every match in one undo step; gives their number.
  int ReplaceAllText(const QString& text, bool matchCase, bool wholeWords,
                     const QString& replacement);
  void undo() override;
  void redo() override;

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

 private:
  long Send(unsigned int msg, long w = 0, long l = 0) const { return SendScintilla(msg, w, l); }
  // The text's bytes as Scintilla holds them (UTF-8).
  QByteArray Bytes() const;
  void SetBytes(const QByteArray& utf8);
  // The line (from 0) as text, without its line end.
  QString LineString(long line) const;
  long PositionAt(int line, int column) const;
  void LineAndColumn(long position, int* line, int* column) const;
  void SetModifiedFlag(bool on);
  void NewLine();
  // The keys of the Editor Keys window that Scintilla does by other rules.
  // True when the key was one.
  bool MoveByKey(int key, bool ctrl, bool select);
  void MoveCaret(long position, bool select);
  void PageMove(int direction, bool select);
  // Frees the Ctrl keys the menus use from Scintilla's own commands.
  void DropCommandKeys();
  // Ctrl with a printable key, other than undo, redo, cut, copy, paste and
  // select all.
  static bool IsDroppedCommandKey(int key);
  int SearchFlags(bool matchCase, bool wholeWords) const;
  // Runs edit with its changes reported as one.
  void AsOneChange(const std::function<void()>& edit);

  EditorHighlighter* highlighter_ = nullptr;
  std::function<bool()> tabHandler_;
  QString fileName_;  // empty for a text that has no file yet
  TextFileFormat format_;
  // A text emptied without undo has no save point to differ from.
  bool forcedModified_ = false;
  int tabSize_ = 8;
  bool autoIndent_ = true;
  std::string syntax_;
};

}  // namespace kvo
