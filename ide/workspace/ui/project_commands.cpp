/*
 * Ties the Project menu to the project in the open project window and runs builds of it. New, Open
 * and the recent projects go through Replace, which swaps the window first and then loads the
 * project into the new one. The window can close at any time, so Form() looks it up through the
 * main window at each use. A build starts in BuildProject, which lets the editors save, and goes
 * on in MakeAndBuildProject.
 */
#include "project_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include "main_form.h"

ProjectCommands::ProjectCommands(TMainForm& main, kvo::FileDialogs& fileDialogs,
                                 kvo::ProjectOptions& options, kvo::CommandRunner& runner,
                                 kvo::StatusSink& status)
    : QObject(&main), main_(main), fileDialogs_(fileDialogs), options_(options),
      runner_(runner), status_(status), builder_(runner, status) {
  main_.SetProjectWindowFactory([this](QWidget* parent) -> QWidget* { return MakeForm(parent); });
  main_.SetProjectDirectory([this] { return Form() ? Form()->project().Names().directory : ""; });
  connect(main_.New1, &QAction::triggered, this, main_.Guard([this] { NewProject(); }));
  connect(main_.Open1, &QAction::triggered, this, main_.Guard([this] { OpenProject(); }));
  connect(main_.Save1, &QAction::triggered, this, main_.Guard([this] { SaveProject(); }));
  connect(main_.SaveAs1, &QAction::triggered, this, main_.Guard([this] { SaveProjectAs(); }));
  connect(&main_, &TMainForm::RecentProjectChosen, this, [this](const QString& name) {
    kvo::Guarded(main_.app().dialogs(), [&] { OpenRecentProject(name.toStdString()); });
  });
  connect(main_.BuildProject1, &QAction::triggered, this,
          main_.Guard([this] { BuildProject(false); }));
  connect(main_.RebuildAll1, &QAction::triggered, this,
          main_.Guard([this] { BuildProject(true); }));
  connect(main_.Project1, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });
  UpdateMenu();
}

TProjectForm* ProjectCommands::Form() const {
  return qobject_cast<TProjectForm*>(main_.ProjectForm());
}

TProjectForm* ProjectCommands::MakeForm(QWidget* parent) {
  kvo::ProjectServices services{main_.app().dialogs(), fileDialogs_, options_,
                                main_.app().MainIni(), main_};
  auto* form = new TProjectForm(services);
  form->SetBuildCommand([this] { BuildProject(false); });
  form->SetCommandRunning([this] { return runner_.Compiling(); });
  // help_ is read at the click, so SetHelp may be called after the window was made.
  form->SetHelp([this](int context) {
    if (help_) help_(context);
  });
  auto* area = qobject_cast<QMdiArea*>(parent);
  if (area) {
    QMdiSubWindow* sub = area->addSubWindow(form);
    sub->resize(TProjectForm::kWidth, TProjectForm::kHeight);
  } else {
    form->setParent(parent);
  }
  // Form() does not find a window being destroyed, so the save items go off; they stay enabled if
  // a new window is already open.
  connect(form, &QObject::destroyed, this, [this] { UpdateMenu(); });
  return form;
}

void ProjectCommands::UpdateMenu() {
  bool open = Form() != nullptr;
  main_.Save1->setEnabled(open);
  main_.SaveAs1->setEnabled(open);
}

// The old window is closed before open runs, so a failed open leaves no project window. An
// exception in open becomes an error box and leaves ok false, and the new window is dropped just
// as for a false result. If the old window refuses to close, nothing changes.
void ProjectCommands::Replace(const std::function<bool(kvo::Project&)>& open) {
  if (!main_.ReplaceProjectWindow()) return;
  bool ok = false;
  kvo::Guarded(main_.app().dialogs(), [&] { ok = open(Form()->project()); });
  main_.DropProjectWindow(ok);
  UpdateMenu();
}

void ProjectCommands::NewProject() {
  Replace([](kvo::Project& p) { return p.NewProject(); });
}

void ProjectCommands::OpenProject() {
  Replace([](kvo::Project& p) { return p.OpenProject(); });
}

void ProjectCommands::OpenRecentProject(const std::string& name) {
  Replace([&name](kvo::Project& p) { return p.OpenProjectFile(name); });
}

void ProjectCommands::SaveProject() {
  if (TProjectForm* f = Form()) f->project().SaveProject();
}

void ProjectCommands::SaveProjectAs() {
  if (TProjectForm* f = Form()) f->project().SaveProjectAs();
}

void ProjectCommands::BuildProject(bool rebuildAll) {
  main_.BuildProject1->setEnabled(false);
  main_.RebuildAll1->setEnabled(false);
  // Turns both items on again on every way out, the early returns and exceptions included.
  struct Reenable {
    TMainForm& m;
    ~Reenable() {
      m.BuildProject1->setEnabled(true);
      m.RebuildAll1->setEnabled(true);
    }
  } reenable{main_};
  if (runner_.Compiling()) {
    status_.AddStatusLine("Compiler in use");
    return;
  }
  if (!Form()) {
    status_.AddStatusLine("No project to build");
    return;
  }
  // Cancel in one editor stops the build: with three editors and Cancel at the second, the first
  // may already be saved and the third is not asked.
  for (kvo::EditorWindow* editor : main_.EditorWindows())
    if (editor->AskSaveEditor(true) == kvo::MsgAnswer::Cancel) return;
  MakeAndBuildProject(rebuildAll);
}

void ProjectCommands::MakeAndBuildProject(bool rebuildAll) {
  // The window may go while the outside programs run (the IDE stays live);
  // the build works on its snapshot and touches the window only if it is
  // still there.
  QPointer<TProjectForm> form = Form();
  if (!form || !form->project().ProjectHasFiles()) return;
  kvo::BuildSnapshot build = form->project().Snapshot();
  form->Button3->setEnabled(false);
  form->project().SetBuilding(true);
  // Refers to form itself, so it sees null if the window went during the build.
  struct Done {
    QPointer<TProjectForm>& f;
    ~Done() {
      if (!f) return;
      f->Button3->setEnabled(true);
      f->project().SetBuilding(false);
    }
  } done{form};
  // form is tested after the builder returns, since the window may have closed meanwhile.
  // BuildDone runs before done clears the building state.
  if (builder_.MakeAndBuildProject(build, rebuildAll) && form) form->project().BuildDone(build);
}
