/*
 * Checks that the built-in help opens the right page from menus, toolbar, F1 and dialog buttons,
 * and that its pages are complete. The fixture builds the main window, the option dialogs and the
 * project commands around one shared help window, then opens a project and an editor so that both
 * kinds of MDI child exist. Tests trigger a control and compare the window's current page with the
 * one the topic table gives for a context number. Modal dialogs are driven from a zero timer,
 * which fires inside their own event loop.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "compiler_option_dialog.h"
#include "compiler_options.h"
#include "editor_option_form.h"
#include "editor_test_fakes.h"
#include "help_buttons.h"
#include "help_file.h"
#include "help_topics.h"
#include "help_window.h"
#include "linker_wizard_dialog.h"
#include "main_form.h"
#include "menu_state.h"
#include "program_starter.h"
#include "project_commands.h"
#include "project_compiler_options.h"
#include "project_form.h"
#include "status_log.h"
#include "target_options_dialog.h"
#include "terminal_options_dialog.h"
#include "testing/fake_dialogs.h"
#include "testing/fake_editor_window.h"
#include "testing/temp_dir.h"
#include "tool_menu_dialog.h"

namespace kvo {
namespace {

struct NoOpener : FileOpener {
  bool OpenFile(const std::string&) override { return false; }
};

struct NoStarter : ProgramStarter {
  Result StartDetached(const std::string&, const std::vector<std::string>&,
                       const std::string&) override {
    return {};
  }
};

struct NoRunner : CommandRunner {
  void RunCommand(const std::string&, const std::string&) override {}
  bool Compiling() const override { return false; }
};

// The IDE's windows wired to the built-in help as the program wires them.
class HelpTest : public ::testing::Test {
 protected:
  // The initializers pass earlier members by reference, so dialogs, opener, window, program and
  // compilerOptions must stay declared before the members that take them.
  HelpTest()
      : app(dialogs, "/"), projectOptions(compilerOptions),
        help(dialogs, opener, window, program.Path() + "/") {
    form = std::make_unique<TMainForm>(app, fileDialogs, tmp.Path() + "/");
    form->SetHelpFile(&help);
    // The factory has to be in place before FileNewItem is triggered below, since that is what
    // creates the editor window.
    form->SetEditorWindowFactory([this](QWidget* parent) {
      return new FakeEditorWindow(parent, form.get());
    });
    compilerOption = std::make_unique<TCompilerOption>(compilerOptions, app.MainIni(), dialogs);
    editorOption = std::make_unique<TEditorOption>(app.MainIni(), dialogs, editorDialogs,
                                                   [] { return std::vector<EditorWindow*>{}; });
    wizard = std::make_unique<TBtnBottomDlg>(app);
    toolMenu = std::make_unique<TEditToolMenuDlg>(app, form->Tools1, fileDialogs, starter);
    terminalOption = std::make_unique<TTerminalOption>(app.MainIni(), dialogs);
    targetOption = std::make_unique<TTargetHC11Option>(app.MainIni(), dialogs, "/opt/kvo11/");
    projectCommands = new ProjectCommands(*form, fileDialogs, projectOptions, runner, status);
    ConnectHelpButtons(help, {*compilerOption, *editorOption, *terminalOption, *wizard, *toolMenu,
                              *projectCommands});
    form->show();
    // The file name is queued before New1 is triggered, because the file dialog fake answers from
    // this queue during the trigger. The new project and the new editor are what the context and
    // F1 tests later look for among the MDI children.
    fileDialogs.answers.push_back(tmp.Path() + "/demo.ypj");
    form->New1->trigger();
    form->FileNewItem->trigger();
  }

  // Presses a dialog's Help button while the dialog is shown modally, as
  // a user would, and gives back the page the help window then shows.
  QString HelpOfModal(QDialog* dialog, QPushButton* button) {
    QString page;
    // The timer fires once exec() runs its event loop, so the click happens while the dialog is
    // modal. Capturing the locals by reference holds because exec() returns before they go out of
    // scope, and it returns only through the reject() at the end.
    QTimer::singleShot(0, [&] {
      button->click();
      // If the button opened nothing, the page stays empty and the caller's comparison with a page
      // name fails, instead of passing on a page left from an earlier call.
      page = window.isVisible() ? window.CurrentPage() : QString();
      window.close();
      dialog->reject();
    });
    dialog->exec();
    return page;
  }

  // The topic is dereferenced unchecked, so the context must be one that HelpTopicFor knows.
  QString PageOf(int context) { return QString::fromStdString(HelpTopicFor(context)->page); }

  // Members are destroyed in reverse order: the dialogs go first, then the main window, and then
  // the help, the settings and the fakes they refer to. Keep new windows below the things they
  // use.
  TempDir tmp, program;
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  FakeEditorDialogs editorDialogs;
  NoOpener opener;
  NoStarter starter;
  NoRunner runner;
  StatusLog status;
  AppContext app;
  CompilerOptions compilerOptions;
  ProjectCompilerOptions projectOptions;
  THelpWindow window;
  HelpFile help;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TCompilerOption> compilerOption;
  std::unique_ptr<TEditorOption> editorOption;
  std::unique_ptr<TBtnBottomDlg> wizard;
  std::unique_ptr<TEditToolMenuDlg> toolMenu;
  std::unique_ptr<TTerminalOption> terminalOption;
  std::unique_ptr<TTargetHC11Option> targetOption;
  ProjectCommands* projectCommands;
};

// Gathers the help contexts of root and its descendants at any depth, with a class and object name
// for failure messages. When several objects share a context, emplace keeps the first one found,
// and root is looked at before its children.
void CollectContexts(const QObject* root, std::map<int, QString>& found) {
  QList<const QObject*> all{root};
  for (const QObject* o : root->findChildren<QObject*>()) all.push_back(o);
  for (const QObject* o : all) {
    QVariant v = o->property("helpContext");
    // An object without the property gives an invalid QVariant, and 0 counts as no context.
    if (v.isValid() && v.toInt() != 0) {
      QString name = o->objectName();
      if (auto* a = qobject_cast<const QAction*>(o)) name = a->text();
      found.emplace(v.toInt(), o->metaObject()->className() + QString(" ") + name);
    }
  }
}

TEST_F(HelpTest, EveryContextOfAFormOrMenuItemHasItsPageAndTitle) {
  std::map<int, QString> found;
  CollectContexts(form.get(), found);
  // This dialog's context follows the tab shown (its Help button leads to 1012 on tab 2 and to
  // 1015 on tab 0), so a single pass would miss contexts.
  for (int page = 0; page < compilerOption->CompilerOptionTabs->count(); ++page) {
    compilerOption->CompilerOptionTabs->setCurrentIndex(page);
    CollectContexts(compilerOption.get(), found);
  }
  for (const QObject* o : std::initializer_list<const QObject*>{
           editorOption.get(), wizard.get(), toolMenu.get(), terminalOption.get(),
           targetOption.get()})
    CollectContexts(o, found);
  // The menus, the option items, the compiler pages, the project window and
  // its panel, the editor window and every dialog.
  for (int c : {1004, 1006, 1005, 1018, 1002, 1016, 1019, 1014, 2005, 1020, 1008, 2001, 2002, 2003,
                2004, 1015, 1003, 1012, 1017, 3010, 2000, kEditorWindowHelpContext,
                kTargetOptionsHelpContext})
    EXPECT_TRUE(found.count(c)) << c;
  // The fixture makes no terminal window, so its context is added by hand to get the same page and
  // title check.
  found.emplace(kTerminalWindowHelpContext, "TTermForm");
  for (const auto& [context, owner] : found) {
    const HelpTopic* topic = HelpTopicFor(context);
    // An ASSERT, because the topic is dereferenced right below.
    ASSERT_TRUE(topic) << context << " of " << owner.toStdString();
    window.ShowTopic(context);
    EXPECT_EQ(window.CurrentPage().toStdString(), topic->page) << context;
    EXPECT_EQ(window.CurrentTitle().toStdString(), topic->title) << context;
  }
}

TEST_F(HelpTest, EveryLinkOfEveryPageLeadsToAPage) {
  // Requires at least one page more than there are topics, which also keeps the loop below from
  // passing on an empty list.
  ASSERT_GE(window.Pages().size(), HelpTopics().size() + 1);
  // The capture stops at a quote or a #, so "a.html#top" is checked as a.html. A link within its
  // own page captures nothing, and the check then falls on the help folder itself.
  QRegularExpression href("href=\"([^\"#]*)");
  for (const HelpPageText& p : window.Pages()) {
    QFile f(":/help/" + QString::fromStdString(p.page));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString html = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(p.title.empty()) << p.page;
    for (auto m = href.globalMatch(html); m.hasNext();) {
      QString target = m.next().captured(1);
      EXPECT_TRUE(QFile::exists(":/help/" + target)) << p.page << " -> " << target.toStdString();
    }
  }
}

// The pages name the toolbar buttons and the menu keys as the program shows
// them: a user looks for the words of the tooltip and of the menu.
TEST_F(HelpTest, PagesNameTheToolbarButtonsAndMenuKeysAsTheProgramShowsThem) {
  // EXPECT is used since a lambda that returns a value cannot use ASSERT. A page that fails to
  // open reads as empty text, so the searches in it fail too.
  auto pageText = [](const QString& page) {
    QFile f(":/help/" + page);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
    return QString::fromUtf8(f.readAll());
  };
  QString mainPage = pageText(PageOf(1004));
  // Toolbar tips are numbered from 1 up to and including kToolbarButtons.
  for (int n = 1; n <= kToolbarButtons; ++n)
    EXPECT_TRUE(mainPage.contains(QString::fromStdString(ToolbarTip(n)))) << ToolbarTip(n);
  // Direct children are the menu bar's own menus; submenus are left out, as are the items that
  // open them.
  for (QMenu* menu : form->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
    int context = menu->menuAction()->property("helpContext").toInt();
    // A menu without the property gives context 0; one whose context has no topic has no page to
    // search.
    if (!HelpTopicFor(context)) continue;
    QString page = pageText(PageOf(context));
    for (QAction* item : menu->actions()) {
      if (item->menu()) continue;
      // An action may carry several shortcuts, and each must appear in the page as Qt spells it,
      // such as "Ctrl+N". Items without a shortcut pass through the loop unchecked.
      for (const QKeySequence& key : item->shortcuts())
        EXPECT_TRUE(page.contains(key.toString())) << PageOf(context).toStdString() << " lacks "
                                                   << key.toString().toStdString();
    }
  }
}

// In the terminal Alt+C is capture's key, not the Compile menu's: a user
// finds it only on the terminal's page.
TEST_F(HelpTest, TheTerminalPageNamesTheCaptureKey) {
  const HelpPageText* terminal = nullptr;
  for (const HelpPageText& p : window.Pages())
    if (p.page == "terminal.html") terminal = &p;
  ASSERT_TRUE(terminal);
  // The searched text ends before the closing bracket, so the page may add more after the key.
  EXPECT_NE(terminal->text.find("Capture Off (Alt+C"), std::string::npos) << terminal->text;
}

TEST_F(HelpTest, ContentsSearchAndTheToolbarButton) {
  form->HelpContentsItem->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.CurrentPage(), "contents.html");
  // A link, then back and forward.
  window.Browser->setSource(QUrl("linker_wizard.html"));
  EXPECT_EQ(window.CurrentPage(), "linker_wizard.html");
  window.BackBtn->click();
  EXPECT_EQ(window.CurrentPage(), "contents.html");
  window.ForwardBtn->click();
  EXPECT_EQ(window.CurrentPage(), "linker_wizard.html");
  window.ContentsBtn->click();
  EXPECT_EQ(window.CurrentPage(), "contents.html");

  // Closed first, so that being visible afterwards proves the toolbar button opened it.
  window.close();
  form->ToolbarButtons[10]->trigger();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Results->isVisible());
  // Typing alone must fill the result list; Return is then pressed without picking a row, and the
  // first result's page opens.
  QTest::keyClicks(window.SearchEdit, "bootloader eeprom");
  ASSERT_GT(window.Results->count(), 0);
  EXPECT_EQ(window.Results->item(0)->text(), "Bootstrap download and the bootloaders");
  QTest::keyClick(window.SearchEdit, Qt::Key_Return);
  EXPECT_EQ(window.CurrentPage(), "bootstrap.html");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HelpTest, F1ShowsThePageOfTheFocusAndOfAnOpenMenu) {
  // Without an active window QApplication::focusWidget() is null, and the key clicks below would
  // have no target.
  QApplication::setActiveWindow(form.get());
  QMdiSubWindow* editor = nullptr;
  for (QMdiSubWindow* sub : form->mdiArea()->subWindowList())
    if (sub->property("helpContext").toInt() == kEditorWindowHelpContext) editor = sub;
  ASSERT_TRUE(editor);
  form->mdiArea()->setActiveSubWindow(editor);
  editor->widget()->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(window.CurrentPage(), PageOf(kEditorWindowHelpContext));
  window.close();

  TProjectForm* project = projectCommands->Form();
  ASSERT_TRUE(project);
  form->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(project->parentWidget()));
  // Button3 lies on the panel, which has a context of its own, so the panel's page is expected
  // here.
  project->Button3->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(window.CurrentPage(), PageOf(TProjectForm::kPanelHelpContext));
  window.close();

  // F1 on an item of the open Options menu, then on its title.
  form->Options1->popup(form->mapToGlobal(QPoint(0, 0)));
  form->Options1->setActiveAction(form->Editor1);
  // The key is sent to the menu itself. F1 must close the menu and show the page of the
  // highlighted item.
  QTest::keyClick(form->Options1, Qt::Key_F1);
  EXPECT_FALSE(form->Options1->isVisible());
  EXPECT_EQ(window.CurrentPage(), PageOf(2003));
  window.close();
  form->Options1->popup(form->mapToGlobal(QPoint(0, 0)));
  // With no item highlighted, F1 falls back to the page of the menu as a whole.
  form->Options1->setActiveAction(nullptr);
  QTest::keyClick(form->Options1, Qt::Key_F1);
  EXPECT_EQ(window.CurrentPage(), PageOf(1014));
}

TEST_F(HelpTest, EachDialogsHelpButtonOpensItsPageAboveTheDialog) {
  // Two tabs are tried in turn to show that the page is looked up at each press, not fixed when
  // the button was connected.
  compilerOption->CompilerOptionTabs->setCurrentIndex(2);
  EXPECT_EQ(HelpOfModal(compilerOption.get(), compilerOption->HelpBtn), PageOf(1012));
  compilerOption->CompilerOptionTabs->setCurrentIndex(0);
  EXPECT_EQ(HelpOfModal(compilerOption.get(), compilerOption->HelpBtn), PageOf(1015));
  EXPECT_EQ(HelpOfModal(editorOption.get(), editorOption->HelpBtn), PageOf(1014));
  EXPECT_EQ(HelpOfModal(wizard.get(), wizard->HelpBtn), PageOf(2000));
  EXPECT_EQ(HelpOfModal(toolMenu.get(), toolMenu->HelpBtn), PageOf(2004));
  EXPECT_EQ(HelpOfModal(terminalOption.get(), terminalOption->HelpBtn), PageOf(1014));
  // The project window is an MDI child and not modal, so its button can be pressed directly
  // without HelpOfModal.
  projectCommands->Form()->BitBtn1->click();
  EXPECT_EQ(window.CurrentPage(), PageOf(1017));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HelpTest, AboveAModalDialogTheHelpTakesInputAndF1ThereShowsTheDialogsPage) {
  // Starts as true so that the test fails if the timer's code never runs.
  bool nonModal = true;
  QString page;
  QTimer::singleShot(0, [&] {
    wizard->HelpBtn->click();
    nonModal = window.windowModality() == Qt::NonModal;
    window.close();
    // The help was closed just before, so a page seen after this F1 comes from the key press and
    // not from the Help button.
    wizard->OKBtn->setFocus();
    QTest::keyClick(wizard->OKBtn, Qt::Key_F1);
    page = window.isVisible() ? window.CurrentPage() : QString();
    window.close();
    wizard->reject();
  });
  wizard->exec();
  EXPECT_FALSE(nonModal);
  EXPECT_EQ(page, PageOf(2000));
  // Opened with no dialog running, the same window must be non-modal again, or it would block the
  // main window.
  form->HelpContentsItem->trigger();
  EXPECT_EQ(window.windowModality(), Qt::NonModal);
}

}  // namespace
}  // namespace kvo
