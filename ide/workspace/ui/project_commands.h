#pragma once
// The Project menu's commands on the main window: New, Open, Save, Save As,
// the recent projects, Build and Rebuild All, and the project window they
// create. Connects itself to the main window's actions.

#include <QObject>
#include <QPointer>

#include "command_runner.h"
#include "file_dialogs.h"
#include "project_builder.h"
#include "project_form.h"
#include "project_options.h"
#include "status_sink.h"

class TMainForm;

class ProjectCommands : public QObject {
  Q_OBJECT

 public:
  ProjectCommands(TMainForm& main, kvo::FileDialogs& fileDialogs, kvo::ProjectOptions& options,
                  kvo::CommandRunner& runner, kvo::StatusSink& status);

  // What the project window's Help button shows.
  void SetHelp(std::function<void(int context)> fn) { help_ = std::move(fn); }

  // The open project window, or null.
  TProjectForm* Form() const;

  void NewProject();
  void OpenProject();
  void OpenRecentProject(const std::string& name);
  void SaveProject();
  void SaveProjectAs();
  // Project > Build (and Build!) and Rebuild All: lets every editor window
  // ask to save, then builds the project.
  void BuildProject(bool rebuildAll);
  // The build itself on a snapshot of the project taken now.
  void MakeAndBuildProject(bool rebuildAll);

 private:
  TProjectForm* MakeForm(QWidget* parent);
  // Replaces the project window and runs open on the new one.
  void Replace(const std::function<bool(kvo::Project&)>& open);
  void UpdateMenu();

  TMainForm& main_;
  kvo::FileDialogs& fileDialogs_;
  kvo::ProjectOptions& options_;
  kvo::CommandRunner& runner_;
  kvo::StatusSink& status_;
  kvo::ProjectBuilder builder_;
  std::function<void(int)> help_;
};
