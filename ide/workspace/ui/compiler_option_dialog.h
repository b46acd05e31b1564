#pragma once
// The compiler options dialog: the pages Preprocessor, Compiler and Linker
// over a kvo::CompilerOptions. Every field is a public control named as in
// the dialog's design (Edit1, CheckBox3, ...), so that the linker
// configuration wizard can write straight into the linker page.

#include <QDialog>

#include <functional>
#include <map>
#include <string>

#include "compiler_options.h"
#include "dialogs.h"
#include "ini_file.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TCompilerOption : public QDialog {
  Q_OBJECT

 public:
  // Makes mainIni the option store and loads the options (FormCreate). The
  // dialog's own position always lives in mainIni.
  TCompilerOption(kvo::CompilerOptions& options, kvo::IniFile& mainIni, kvo::Dialogs& dialogs,
                  QWidget* parent = nullptr);
  ~TCompilerOption() override;

  kvo::CompilerOptions& Options() { return options_; }

  // The final save of the run into the store current then (FormDestroy);
  // an error is shown in a box.
  void FormDestroy();

  // The help topic of the page on show.
  int HelpContext() const { return helpContext_; }
  void SetHelpHandler(std::function<void(int)> fn) { help_ = std::move(fn); }
  // Shows the linker configuration wizard (Setup Wizard).
  void SetSetupWizard(std::function<void()> fn) { wizard_ = std::move(fn); }

  // The controls, by their design names.
  QLineEdit* Edit(const std::string& name) const { return edits_.at(name); }
  QCheckBox* Box(const std::string& name) const { return boxes_.at(name); }

  QTabWidget* CompilerOptionTabs;
  QPushButton *OKBtn, *CancelBtn, *HelpBtn, *Button1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10,
      *Edit11, *Edit12, *Edit13, *Edit14, *Edit15, *Edit16;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox6, *CheckBox7, *CheckBox8,
      *CheckBox10, *FloatingPointCheckBox;

 public slots:
  void OKBtnClick();
  void CancelBtnClick();
  void CompilerOptionTabsChange(int newPage);
  void Button1Click();

 protected:
  // Escape works as the Cancel button; the frame's close button closes
  // without reloading (see CancelBtnClick).
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* BuildPreprocessorPage();
  QWidget* BuildCompilerPage();
  QWidget* BuildLinkerPage();
  QLineEdit* NewEdit(const char* name);
  // At least as wide as sample shown whole.
  static void WidenFor(QLineEdit* e, const char* sample);
  QCheckBox* NewBox(const char* name, const char* caption);
  void ShowValues();
  void RestorePosition();
  void StorePlacement();

  kvo::CompilerOptions& options_;
  kvo::IniFile& mainIni_;
  kvo::Dialogs& dialogs_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, QCheckBox*> boxes_;
  int lastPage_ = 0;
  int helpContext_ = 0;
  bool showing_ = false;
  std::function<void(int)> help_;
  std::function<void()> wizard_;
};
