// How the IDE looks: the captions of its windows and dialogs, the
// toolbar's pictures and tool tips, the program's icon, and windows that
// open and arrange inside the MDI area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <fstream>

#include "about_box.h"
#include "app_context.h"
#include "compiler_option_dialog.h"
#include "desktop_look.h"
#include "edit_form.h"
#include "editor_option_form.h"
#include "editor_test_fakes.h"
#include "key_form.h"
#include "linker_wizard_dialog.h"
#include "main_window_test_base.h"
#include "main_form.h"
#include "menu_state.h"
#include "program_starter.h"
#include "qt_dialogs.h"
#include "qt_file_dialogs.h"
#include "status_form.h"
#include "testing/fake_dialogs.h"
#include "testing/recorders.h"
#include "testing/temp_dir.h"
#include "tool_menu_dialog.h"

namespace kvo {
namespace {

struct NoStarter : ProgramStarter {
  Result StartDetached(const std::string&, const std::vector<std::string>&,
                       const std::string&) override {
    return {};
  }
};

class DesktopLookTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    SetUpDesktopLook();
    MakeMainWindow();
    // The first-start size on a 1280 by 1024 screen.
    form_->resize(833, 662);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  QMdiSubWindow* Sub(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
  void ExpectInsideArea(QMdiSubWindow* sub) {
    QRect view = form_->mdiArea()->viewport()->rect();
    EXPECT_TRUE(view.contains(sub->geometry()))
        << sub->windowTitle().toStdString() << ": " << sub->geometry().x() << ","
        << sub->geometry().y() << " " << sub->width() << "x" << sub->height() << " in "
        << view.width() << "x" << view.height();
  }
};

TEST_F(DesktopLookTest, EveryWindowCarriesExactlyItsOwnCaption) {
  // Qt appends a display name to every top-level caption.
  EXPECT_NE(QGuiApplication::applicationDisplayName(), kApplicationTitle);
  CompilerOptions compilerOptions;
  QMenu tools;
  NoStarter starter;
  TStatusForm status(dialogs_);
  TAboutBox about;
  TCompilerOption compiler(compilerOptions, app_->MainIni(), dialogs_);
  TBtnBottomDlg wizard(*app_);
  TEditToolMenuDlg toolMenu(*app_, &tools, files_, starter);
  form_->KeyHelp1Click();
  form_->FileNew();
  const std::pair<QWidget*, QString> cases[] = {
      {form_.get(), "KVO11 for Windows"},
      {&status, "Status"},
      {&about, "About"},
      {&compiler, "Compiler"},
      {options_.get(), "Editor"},
      {&wizard, "Linker Option Configuration Wizard"},
      {&toolMenu, "Edit Tool Menu"},
      {form_->KeyForm(), "Editor Keys"},
      {form_->ActiveEditor()->Widget(),
       QString("[ %1 ]").arg(UntitledCounter())},
  };
  for (const auto& [window, caption] : cases) {
    ASSERT_NE(window, nullptr) << caption.toStdString();
    EXPECT_EQ(window->windowTitle(), caption);
    // The program's own picture, not Qt's logo.
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey())
        << caption.toStdString();
  }
  EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(DesktopLookTest, WizardAndToolMenuOpenCentredOnTheScreen) {
  QMenu tools;
  NoStarter starter;
  TBtnBottomDlg wizard(*app_, form_.get());
  TEditToolMenuDlg toolMenu(*app_, &tools, files_, starter, form_.get());
  form_->move(0, 0);
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  for (QDialog* d : std::initializer_list<QDialog*>{&wizard, &toolMenu}) {
    d->show();
    QTest::qWait(0);
    EXPECT_LE((d->frameGeometry().center() - centre).manhattanLength(), 4)
        << d->windowTitle().toStdString();
    d->hide();
  }
}

// A theme that has the file pictures but none for building: the toolbar
// takes what the theme has and draws the rest itself.
TEST_F(DesktopLookTest, ToolbarButtonsShowThemePicturesOrOwnOnesAndTheirTips) {
  const QString themeRoot = QString::fromStdString(tmp_.Path()) + "/icons";
  QDir().mkpath(themeRoot + "/t/24x24/actions");
  std::ofstream((themeRoot + "/t/index.theme").toStdString())
      << "[Icon Theme]\nName=t\nDirectories=24x24/actions\n\n"
         "[24x24/actions]\nSize=24\nType=Fixed\n";
  QImage picture(24, 24, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(themeRoot + "/t/24x24/actions/document-new.png"));
  const QStringList paths = QIcon::themeSearchPaths();
  const QString theme = QIcon::themeName();
  QIcon::setThemeSearchPaths({themeRoot});
  QIcon::setThemeName("t");
  TMainForm themed(*app_, files_, tmp_.Path() + "/");

  const char* tips[] = {"New file", "Open file", "Save file", "Print file", "Cut", "Copy",
                        "Paste", "Find", "Build Project", "Open Target Window", "Help"};
  for (int n = 1; n <= kToolbarButtons; ++n) {
    QAction* a = themed.ToolbarButtons[n - 1];
    EXPECT_EQ(a->toolTip(), tips[n - 1]) << n;
    EXPECT_FALSE(a->icon().isNull()) << n;
    EXPECT_FALSE(a->icon().pixmap(20, 20).isNull()) << n;
  }
  EXPECT_EQ(themed.ToolbarButtons[0]->icon().name(), "document-new");
  EXPECT_EQ(themed.ToolbarButtons[8]->icon().name(), "");
  EXPECT_EQ(ToolbarPictureNames(2).first(), "document-open");
  EXPECT_EQ(ToolbarPictureNames(8).first(), "edit-find");
  // A theme picture follows the theme, so the theme stays set until here.
  QIcon::setThemeName(theme);
  QIcon::setThemeSearchPaths(paths);
}

TEST_F(DesktopLookTest, KeyHelpWindowShowsEveryLineWhole) {
  form_->KeyHelp1Click();
  auto* keys = static_cast<TKeyForm*>(form_->KeyForm());
  ASSERT_NE(keys, nullptr);
  QTest::qWait(0);
  EXPECT_EQ(keys->Memo1->horizontalScrollBar()->maximum(), 0);
  ExpectInsideArea(Sub(keys));
}

TEST_F(DesktopLookTest, NewEditorWindowIsEightyColumnsWideInsideTheArea) {
  std::string name = tmp_.Path() + "/a.c";
  std::ofstream(name) << "int x;\n";
  form_->FileNew();
  form_->OpenFileInEditor(name);
  for (EditorWindow* w : form_->EditorWindows()) {
    QWidget* text = w->Widget()->focusProxy();
    ASSERT_NE(text, nullptr);
    QFontMetrics m(text->font());
    EXPECT_GE(text->width(), 80 * m.horizontalAdvance('0')) << w->EditorFileName();
    EXPECT_GE(Sub(w->Widget())->height(), form_->mdiArea()->viewport()->height() / 2);
    ExpectInsideArea(Sub(w->Widget()));
  }
}

// A child whose minimum is wider than its share of a tiled area, as the
// terminal window's may be, must not push the others past the edge.
TEST_F(DesktopLookTest, TileAndCascadeKeepEveryWindowInsideTheArea) {
  form_->FileNew();
  form_->FileNew();
  auto* wide = new QWidget;
  wide->setMinimumWidth(form_->mdiArea()->viewport()->width() / 2 + 60);
  form_->mdiArea()->addSubWindow(wide)->show();
  for (QAction* arrange : {form_->WindowTileItem, form_->WindowCascadeItem}) {
    arrange->trigger();
    QTest::qWait(0);
    for (QMdiSubWindow* sub : form_->mdiArea()->subWindowList()) ExpectInsideArea(sub);
  }
}

// Tiled, no window covers another and none is squashed below the size its
// controls need, also beside a window as wide or as tall as the project
// and terminal windows are on the first-start main window.
TEST_F(DesktopLookTest, TileShowsEveryWindowWholeAndUncovered) {
  const QSize view = form_->mdiArea()->viewport()->size();
  // Two tall ones fit only in columns of their own.
  const struct {
    QSize least;
    int count;
  } large[] = {{{view.width() / 2 + 60, 0}, 1},
               {{0, view.height() * 3 / 5}, 1},
               {{view.width() / 4 + 10, view.height() * 3 / 5}, 2}};
  for (auto [least, count] : large) {
    for (QMdiSubWindow* sub : form_->mdiArea()->subWindowList())
      if (!qobject_cast<TStatusForm*>(sub->widget())) sub->close();
    QTest::qWait(0);
    form_->FileNew();
    form_->FileNew();
    for (int k = 0; k < count; ++k) {
      auto* big = new QWidget;
      big->setMinimumSize(least);
      form_->mdiArea()->addSubWindow(big)->show();
    }
    form_->WindowTileItem->trigger();
    QTest::qWait(0);
    QList<QMdiSubWindow*> subs = form_->mdiArea()->subWindowList();
    for (int i = 0; i < subs.size(); ++i) {
      EXPECT_GE(subs[i]->height(), subs[i]->minimumSizeHint().height())
          << subs[i]->windowTitle().toStdString();
      ExpectInsideArea(subs[i]);
      for (int j = i + 1; j < subs.size(); ++j)
        EXPECT_FALSE(subs[i]->geometry().intersects(subs[j]->geometry()))
            << subs[i]->windowTitle().toStdString() << " and "
            << subs[j]->windowTitle().toStdString();
    }
  }
}

// Opened beside windows that fill the area's left part, the key help
// window still lies all inside.
TEST_F(DesktopLookTest, KeyHelpWindowOpensInsideTheAreaBesideOthers) {
  for (QMdiSubWindow* sub : form_->mdiArea()->subWindowList()) sub->showMinimized();
  const QRect view = form_->mdiArea()->viewport()->rect();
  QMdiSubWindow* left = form_->mdiArea()->addSubWindow(new QWidget);
  left->setGeometry(0, 0, view.width() / 2, view.height());
  left->show();
  form_->KeyHelp1Click();
  QTest::qWait(0);
  ASSERT_NE(form_->KeyForm(), nullptr);
  ExpectInsideArea(Sub(form_->KeyForm()));
}

// A box with a short text is still wide enough for its caption in bold
// beside the title bar's picture and three buttons.
TEST(QtDialogsLook, MessageBoxHasRoomForItsCaption) {
  QtDialogs dialogs;
  int width = 0;
  QString title;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      width = box->width();
      title = box->windowTitle();
      box->accept();
    }
  });
  dialogs.MessageBox(MsgKind::Error, "Short!", MsgButtons::Ok);
  EXPECT_EQ(title, kApplicationTitle);
  QFont bold = QApplication::font();
  bold.setBold(true);
  const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 4 * bar);
}

// The file dialogs open in the directory asked for and wide enough to show
// every column of their detail view.
TEST(QtFileDialogsLook, OpenInTheFilesDirectoryWithRoomForTheColumns) {
  TempDir tmp;
  std::ofstream(tmp.Path() + "/x.c") << "\n";
  QtFileDialogs dialogs;
  QString shownDir;
  bool loaded = false;
  std::vector<std::pair<int, int>> columns;  // width, width its texts need
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    shownDir = d->directory().absolutePath();
    auto* view = d->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    // The directory is read in the background.
    for (int i = 0; i < 100 && !loaded; ++i) {
      QTest::qWait(20);
      loaded = view->model()->rowCount(view->rootIndex()) > 0;
    }
    QTest::qWait(50);
    for (int i = 0; i < view->header()->count(); ++i) {
      QString text = view->model()->index(0, i, view->rootIndex()).data().toString();
      int need = std::max(view->header()->sectionSizeHint(i),
                          view->fontMetrics().horizontalAdvance(text) + 2);
      columns.push_back({view->header()->sectionSize(i), need});
    }
    d->reject();
  });
  FileDialogRequest r;
  r.title = "Save As";
  r.initialDir = tmp.Path() + "/";
  r.fileName = tmp.Path() + "/x.c";
  EXPECT_FALSE(dialogs.SaveFile(r));
  EXPECT_EQ(shownDir.toStdString(), tmp.Path());
  ASSERT_TRUE(loaded);
  ASSERT_EQ(columns.size(), 4u);
  for (size_t i = 0; i < columns.size(); ++i)
    EXPECT_GE(columns[i].first, columns[i].second) << "column " << i;
}

}  // namespace
}  // namespace kvo
