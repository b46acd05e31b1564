#pragma once
// TEditorOption: the editor options dialog. It lives for the whole run,
// keeps the options in the section "Editor" of the main settings file and
// puts them into the editor windows.

#include <QDialog>
#include <QFont>
#include <functional>
#include <vector>

#include "editor_options.h"

class QCheckBox;
class QComboBox;
class QFontDialog;
class QLabel;
class QPushButton;

namespace kvo {

class Dialogs;
class EditorDialogs;
class EditorWindow;
class IniFile;
class TEditForm;

// The font a window gets for the chosen one: the chosen font when the
// system has it as a fixed-pitch font, else the system's fixed-pitch font
// at the chosen size and style.
QFont EffectiveEditorFont(const QFont& chosen);

// Sets up the font dialog of the Font button: fixed-pitch fonts only,
// opened on the font the editor really shows for current, in its style
// and size, and without underline and strikeout, which the editor's font
// does not keep.
void PrepareFixedFontDialog(QFontDialog& dialog, const QFont& current);

class TEditorOption : public QDialog {
  Q_OBJECT
 public:
  TEditorOption(IniFile& mainIni, Dialogs& dialogs, EditorDialogs& editorDialogs,
                std::function<std::vector<EditorWindow*>()> editorWindows,
                QWidget* parent = nullptr);

  // The eight keys into the controls, then the position.
  void LoadEditorOptions();
  // The eight keys from the controls, then the placement. Run once at the
  // end of the run, in the shutdown step; it may throw IniWriteError.
  void SaveEditorOptions();
  // Tab size, auto indent, soft tabs and colouring, then the font. Throws
  // ConvertError on a tab size that is no number; the window then keeps
  // its earlier options.
  void ApplyEditorOptions(TEditForm& window) const;
  bool PrintWithLineNumbers() const;
  bool PrintWithLeftMargin() const;
  EditorOptions CurrentOptions() const;
  const QFont& DialogFont() const { return font_; }

  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  QPushButton* Button1;

 signals:
  void HelpRequested(int context);

 public slots:
  void OKBtnClick();
  void CancelBtnClick();
  void Button1Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  static QFont LayoutFont();
  void ShowFont();

  IniFile& ini_;
  Dialogs& dialogs_;
  EditorDialogs& editorDialogs_;
  std::function<std::vector<EditorWindow*>()> editorWindows_;
  QFont font_;
  // The font as of the last load or OK, style included: Cancel goes back
  // to it even where the settings file keeps only the name and size.
  QFont acceptedFont_;
  QLabel* fontSample_;
};

}  // namespace kvo
