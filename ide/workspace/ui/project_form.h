#pragma once
// The project window: an MDI child that lists the project's sources and
// offers Add, Remove, Build! and the private make file. The project's
// logic lives in kvo::Project; this form shows it and forwards the user's
// actions to it.

#include <QWidget>

#include <functional>
#include <memory>

#include "close_query.h"
#include "project.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TProjectForm : public QWidget, public kvo::CloseQuery {
  Q_OBJECT

 public:
  static constexpr int kWidth = 545;
  static constexpr int kHeight = 411;
  static constexpr int kHelpContext = 1017;
  static constexpr int kPanelHelpContext = 3010;
  static constexpr int kRowHeight = 20;

  TProjectForm(kvo::ProjectServices services, QWidget* parent = nullptr);
  ~TProjectForm() override;

  kvo::Project& project() { return *project_; }

  // Build! runs the main window's Build command with the button as sender.
  void SetBuildCommand(std::function<void()> fn) { build_ = std::move(fn); }
  // The Help button shows the window's help topic.
  void SetHelp(std::function<void(int context)> fn) { help_ = std::move(fn); }
  // True while an outside command runs: the project then stays open.
  void SetCommandRunning(std::function<bool()> fn) { commandRunning_ = std::move(fn); }

  // The main window's question before the IDE closes: the save question
  // with Cancel. The window is then destroyed without its close step.
  bool CanClose() override;

  // The indices of the selected entries, in list order.
  std::vector<size_t> SelectedEntries() const;

  QListWidget* ListBox1;
  QPushButton* Button1;  // Add
  QPushButton* Button2;  // Remove
  QPushButton* Button3;  // Build!
  QGroupBox* GroupBox1;  // Private Make Section
  QLineEdit* Edit1;
  QPushButton* Button5;  // Browse
  QPushButton* BitBtn1;  // Help

 protected:
  // The close step: refused during a build; asks to save (Yes, No,
  // Cancel); then the placement is stored and the options return to the
  // main settings.
  void closeEvent(QCloseEvent* e) override;

 private:
  void Refresh();
  template <typename Fn>
  auto Guard(Fn fn);

  kvo::ProjectServices services_;
  std::unique_ptr<kvo::Project> project_;
  std::function<void()> build_;
  std::function<bool()> commandRunning_;
  std::function<void(int)> help_;
};
