#pragma once
// The editor control as the editor window's logic uses it: one text, its
// file, the caret and selection, bookmarks, and the settings the editor
// options give it. The Qt form implements it over a plain-text widget;
// tests use a small fake.

#include <optional>
#include <stdexcept>
#include <string>

#include "syntax_colour.h"

namespace kvo {

// The control's file name of a text that has no file.
constexpr const char* kUntitledFileName = "<<untitled>>";
inline bool IsUntitledName(const std::string& name) { return name == kUntitledFileName; }

// A file that could not be read or written; the text and the file on
// disk are left as they were.
class EditorFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The two ends of the selection; the end is the caret. Lines count from
// 1; columns from 0, with tabs expanded by the tab size.
struct EditorPosition {
  int startColumn = 0;
  int endColumn = 0;
  int startLine = 1;
  int endLine = 1;
  bool operator==(const EditorPosition&) const = default;
};

class EditorControl {
 public:
  virtual ~EditorControl() = default;

  // An empty text without a file, not modified.
  virtual void NewText() = 0;
  // Reads the whole file before anything changes; throws EditorFileError.
  virtual void LoadFile(const std::string& path) = 0;
  // Reloads the text from its file; throws EditorFileError when there is
  // none or it cannot be read, and keeps the text.
  virtual void Revert() = 0;
  // Writes the text to path without ever leaving a half-written file;
  // only on success the file name becomes path and the text unmodified.
  virtual void SaveFile(const std::string& path) = 0;
  // kUntitledFileName for a text without a file.
  virtual std::string FileName() const = 0;
  bool HasFile() const { return !IsUntitledName(FileName()); }

  virtual bool Modified() const = 0;
  // The number of characters selected.
  virtual int SelectionSize() const = 0;
  virtual EditorPosition Position() const = 0;
  // Lines are clamped to the text, columns to their line.
  virtual void SetPosition(const EditorPosition& position) = 0;
  virtual int LineCount() const = 0;
  // The text of line (from 1), UTF-8; "" outside the text.
  virtual std::string LineText(int line) const = 0;
  // Inserts at the caret; the caret moves behind the text.
  virtual void InsertText(const std::string& text) = 0;
  // Empties the text; it then counts as modified, and cannot be undone.
  virtual void ClearAll() = 0;

  // Clamped to 0..40.
  virtual void SetTabStopSize(int size) = 0;
  virtual int TabStopSize() const = 0;
  virtual void SetAutoIndent(bool on) = 0;
  virtual bool AutoIndent() const = 0;
  // A syntax definition (see syntax_definition.h); the text is coloured
  // again by it.
  virtual void SetSyntax(const std::string& definition) = 0;
  virtual std::string Syntax() const = 0;
  // Colours the whole text again (after the colour rule changed).
  virtual void Rehighlight() = 0;

  // Mark n (1 to 5) at the start of line; it follows later edits.
  virtual void SetBookmark(int n, int line, Rgb colour) = 0;
  // The line of mark n, or nothing when it was never set.
  virtual std::optional<int> BookmarkLine(int n) const = 0;
};

}  // namespace kvo
