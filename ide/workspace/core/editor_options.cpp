/*
 * Copies the editor options between a settings file and EditorOptions, one key for each option.
 * Loading and saving must agree on an option's key and type, or a saved value is not read back.
 */
#include "editor_options.h"

#include "ini_file.h"

namespace kvo {

const char* const kEditorSection = "Editor";

EditorOptions LoadEditorOptions(const IniFile& ini) {
  // A default-built value supplies the fallback for each key, so defaults are changed in the
  // struct alone; a file without "FontSize" gives 0.
  const EditorOptions d;
  EditorOptions o;
  // Kept as text: a tab size that is no number loads without complaint and fails only in
  // EditorLogic::ApplyOptions.
  o.tabSize = ini.ReadString(kEditorSection, "Tabsize", d.tabSize);
  o.autoIndent = ini.ReadBool(kEditorSection, "Autoindent", d.autoIndent);
  o.softTabs = ini.ReadBool(kEditorSection, "TabType", d.softTabs);
  o.printLineNumbers = ini.ReadBool(kEditorSection, "Print LN", d.printLineNumbers);
  o.printLeftMargin = ini.ReadBool(kEditorSection, "Print Margin", d.printLeftMargin);
  o.syntaxHighlight = ini.ReadBool(kEditorSection, "Syntax HighLight", d.syntaxHighlight);
  o.font = ini.ReadString(kEditorSection, "Font", d.font);
  o.fontSize = ini.ReadInteger(kEditorSection, "FontSize", d.fontSize);
  return o;
}

void SaveEditorOptions(IniFile& ini, const EditorOptions& o) {
  ini.WriteString(kEditorSection, "Tabsize", o.tabSize);
  ini.WriteBool(kEditorSection, "Autoindent", o.autoIndent);
  ini.WriteBool(kEditorSection, "TabType", o.softTabs);
  ini.WriteBool(kEditorSection, "Print LN", o.printLineNumbers);
  ini.WriteBool(kEditorSection, "Print Margin", o.printLeftMargin);
  ini.WriteBool(kEditorSection, "Syntax HighLight", o.syntaxHighlight);
  ini.WriteString(kEditorSection, "Font", o.font);
  ini.WriteInteger(kEditorSection, "FontSize", o.fontSize);
}

}  // namespace kvo
