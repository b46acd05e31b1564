#pragma once
// The editor of the user tools menu, and the Tools menu it fills: a tool
// is an outside program started from that menu with its parameters, in
// its own directory. The dialog lives for the whole run.

#include <QDialog>

#include <functional>
#include <memory>

#include "app_context.h"
#include "file_dialogs.h"
#include "program_starter.h"
#include "user_tools.h"

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

class TEditToolMenuDlg : public QDialog {
  Q_OBJECT

 public:
  // Reads the tools from app's MainIni and fills toolsMenu with them;
  // registers its store for the shutdown.
  TEditToolMenuDlg(kvo::AppContext& app, QMenu* toolsMenu, kvo::FileDialogs& fileDialogs,
                   kvo::ProgramStarter& starter, QWidget* parent = nullptr);
  ~TEditToolMenuDlg() override;

  const kvo::UserTools& Tools() const { return *tools_; }

  // What the Help button shows.
  void SetHelp(std::function<void()> help) { help_ = std::move(help); }

  // Every close rebuilds the Tools menu and stores the tools; a failed
  // write keeps the dialog open.
  void done(int result) override;

  // Starts tool i, as its item on the Tools menu does.
  void RunToolItem(int i);
  void RebuildToolsMenu();
  void SaveToolMenu() { tools_->Save(); }

  QListWidget* ListBox1;
  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
  QPushButton *Button1, *Button2, *Button5, *Button3, *Button4, *OKBtn, *HelpBtn;

 private:
  void ListBox1Click();
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Edit1Change();
  void Edit2Change();
  void EnableToolButtons(bool on);
  void EnableToolChange();
  kvo::UserTool Fields() const;
  int Selected() const;

  kvo::AppContext& app_;
  std::function<void()> help_;
  QMenu* toolsMenu_;
  kvo::FileDialogs& fileDialogs_;
  kvo::ProgramStarter& starter_;
  std::unique_ptr<kvo::UserTools> tools_;
  int storeId_ = 0;
  // True while the dialog fills its own fields, so their change handlers
  // stay quiet.
  bool ToolLoading = false;
};
