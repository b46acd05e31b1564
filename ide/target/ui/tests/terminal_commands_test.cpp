// The terminal inside the main window: Target > Terminal and the keys the
// terminal shares with the main window's menus.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <new>

#include <gtest/gtest.h>

#include "app_context.h"
#include "fake_dialogs.h"
#include "main_form.h"
#include "pty_board.h"
#include "standalone_event_pump.h"
#include "target_fakes.h"
#include "terminal_commands.h"
#include "test_dir.h"

namespace kvo {
namespace {

struct MainRig {
  MainRig() : board(TextBoard(), {.modelLineTime = false}), dir(TestDir()), app(dialogs, dir) {
    board.Start();
    setenv("KVO11_COM1", board.SlavePath().c_str(), 1);
    form = std::make_unique<TMainForm>(app, fileDialogs, dir + "/");
    terminalOption = std::make_unique<TTerminalOption>(app.MainIni(), dialogs);
    targetOption = std::make_unique<TTargetHC11Option>(app.MainIni(), dialogs, dir + "/");
    form->show();
  }
  ~MainRig() {
    if (TermForm()) TermForm()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    form.reset();
    board.Stop();
  }
  static BoardSimConfig TextBoard() {
    BoardSimConfig c;
    c.textMode = true;
    return c;
  }
  TermServices Services() {
    return {app.MainIni(), dialogs, fileDialogs, status, *form, pump, *terminalOption, *targetOption};
  }
  std::string BoardText() {
    return board.WithBoard([](BoardSim& b) { return b.Text(); });
  }

  PtyBoard board;
  std::string dir;
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  AppContext app;
  FakeStatus status;
  StandaloneEventPump pump;
  std::unique_ptr<TMainForm> form;
  std::unique_ptr<TTerminalOption> terminalOption;
  std::unique_ptr<TTargetHC11Option> targetOption;
};

TEST(TerminalCommands, AWindowThatCannotBeMadeIsReportedInItsBox) {
  MainRig r;
  ConnectTerminalCommands(*r.form, r.Services(),
                          [](TermServices) -> TTermForm* { throw std::bad_alloc(); });
  r.form->Terminal3->trigger();
  EXPECT_EQ(r.dialogs.Texts(),
            std::vector<std::string>{"Cannot create terminal window. Probably low on system resource"});
  EXPECT_EQ(r.dialogs.shown.at(0).kind, MsgKind::Error);
  EXPECT_EQ(TermForm(), nullptr);
}

// Alt+C is the Compile menu's key too; in the terminal it is capture's,
// and it reaches neither the menu bar nor the board.
TEST(TerminalCommands, AltCSwitchesCaptureWhileTheTerminalHasTheFocus) {
  MainRig r;
  ConnectTerminalCommands(*r.form, r.Services());
  r.form->Terminal3->trigger();
  TTermForm* term = TermForm();
  ASSERT_NE(term, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(r.form.get()));
  std::string capture = r.dir + "/keys.cap";
  r.fileDialogs.answers = {capture};
  term->ApdTerminal1->setFocus();
  QTest::keyClick(term->ApdTerminal1, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(r.fileDialogs.requests.size(), 1u);
  EXPECT_EQ(term->Button3->text(), "&Capture Off");
  EXPECT_TRUE(term->ApdTerminal1->Capturing());
  EXPECT_FALSE(r.form->Compile1->isVisible());

  // From the file edit too, and no 'c' lands in it.
  term->Edit1->setFocus();
  QTest::keyClick(term->Edit1, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(term->Button3->text(), "&Capture On");
  EXPECT_EQ(term->Edit1->text(), "");
  EXPECT_FALSE(r.form->Compile1->isVisible());

  // Plain keys still go to the board, Alt+C never.
  term->ApdTerminal1->setFocus();
  QTest::keyClick(term->ApdTerminal1, Qt::Key_X);
  EXPECT_TRUE(QTest::qWaitFor([&] { return r.BoardText() == "x"; }, 3000)) << r.BoardText();
}

}  // namespace
}  // namespace kvo
