#pragma once
// The linker configuration wizard: keeps named sets of linker settings in
// the wizard settings file and copies one into the compiler options'
// linker page. Shown modally from that page; it lives for the whole run.

#include <QDialog>

#include <functional>
#include <memory>

#include "app_context.h"
#include "linker_wizard.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TBtnBottomDlg : public QDialog {
  Q_OBJECT

 public:
  // Reads the configurations from app's WizardIni.
  TBtnBottomDlg(kvo::AppContext& app, QWidget* parent = nullptr);
  ~TBtnBottomDlg() override;

  // The linker page OK copies into; none means OK copies nothing.
  void SetLinkerFields(kvo::LinkerFields* fields) { fields_ = fields; }
  const kvo::LinkerWizard& Wizard() const { return *wizard_; }

  // What the Help button shows.
  void SetHelp(std::function<void()> help) { help_ = std::move(help); }

  // Every close (OK, Cancel, Escape, the close box) stores the
  // configurations; a failed write keeps the dialog open.
  void done(int result) override;

  QListWidget* ListBox1;
  QLineEdit *Edit4, *Edit1, *Edit2, *Edit5, *Edit3, *Edit6;
  QCheckBox* FloatingPointCheckBox;
  QPushButton *Button1, *Button3, *Button2, *Button4, *OKBtn, *CancelBtn, *HelpBtn;

 private:
  void ListBox1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Edit4Change();
  void Edit1Change();
  void OKBtnClick();
  void EnableProfileButtons(bool on);
  void EnableChangeButton();
  kvo::LinkerSetup Fields() const;
  int Selected() const;

  kvo::AppContext& app_;
  std::function<void()> help_;
  std::unique_ptr<kvo::LinkerWizard> wizard_;
  kvo::LinkerFields* fields_ = nullptr;
  // True while the dialog fills its own fields, so their change handlers
  // stay quiet.
  bool WizardLoading = false;
};
