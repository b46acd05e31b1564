#pragma once
// The options every editor window uses, kept in the section "Editor" of
// the main settings file.

#include <string>

namespace kvo {

class IniFile;

struct EditorOptions {
  std::string tabSize = "4";  // as typed; read as an integer when applied
  bool autoIndent = true;
  bool softTabs = false;
  bool printLineNumbers = false;
  bool printLeftMargin = false;
  bool syntaxHighlight = true;
  std::string font;  // "" keeps the editor's font
  int fontSize = 0;  // points; 0 leaves the size to the system
  bool operator==(const EditorOptions&) const = default;
};

extern const char* const kEditorSection;

EditorOptions LoadEditorOptions(const IniFile& ini);
// Writes "Tabsize", "Autoindent", "TabType", "Print LN", "Print Margin",
// "Syntax HighLight", "Font", "FontSize", in that order.
void SaveEditorOptions(IniFile& ini, const EditorOptions& options);

}  // namespace kvo
