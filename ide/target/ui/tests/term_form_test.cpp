// The terminal window on a pty with the simulated board behind it.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app_context.h"
#include "cancel_flag.h"
#include "fake_dialogs.h"
#include "pty_board.h"
#include "s19_maker.h"
#include "standalone_event_pump.h"
#include "target_fakes.h"
#include "term_form.h"
#include "test_dir.h"
#include "whole_file.h"
#include "window_geometry.h"

namespace kvo {
namespace {

// Handles events until cond holds; false after timeoutMs.
template <typename Cond>
bool WaitFor(Cond cond, int timeoutMs = 5000) {
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > timeoutMs) return false;
    // The port's bytes and the window's work come through the event loop, so waiting has to run
    // it. A pass lasts about 20 ms at most before cond is tried again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Plays the user who resets the board when the reminder appears. The board is reset before the
// answer goes back, so it is in bootstrap mode by the time the download continues. Without a board
// it only records the text.
class ResetDialogs : public FakeDialogs {
 public:
  PtyBoard* board = nullptr;
  MsgAnswer MessageBox(MsgKind k, const std::string& t, MsgButtons b) override {
    if (board && t.rfind("Bootloading at ", 0) == 0) board->ResetToBootstrap();
    return FakeDialogs::MessageBox(k, t, b);
  }
};

// A terminal window opened on a simulated board, with the option dialogs and fakes it works with.
// The ini path is built from dir, so dir must be declared before ini.
struct TermRig {
  explicit TermRig(BoardSimConfig config, const std::string& speed = "19200")
      : board(config, {.modelLineTime = false}), dir(TestDir()), ini(dir + "/kvo11.ini") {
    SetCancelFlag(false);
    dialogs.board = &board;
    setenv("KVO11_COM1", board.SlavePath().c_str(), 1);
    // Written before the options dialog is made, because its constructor loads the settings.
    ini.WriteString("Terminal", "Speed", speed);
    board.Start();
    terminalOption = std::make_unique<TTerminalOption>(ini, dialogs);
    targetOption = std::make_unique<TTargetHC11Option>(ini, dialogs, dir + "/");
    terminalOption->openTerminal = []() -> TerminalTarget* { return TermForm(); };
    form = TTermForm::OpenOrRaise({ini, dialogs, fileDialogs, status, mainWindow, pump,
                                   *terminalOption, *targetOption});
  }
  ~TermRig() {
    // The window uses the rig's members, so it is closed and really deleted here, while they still
    // exist. Some tests have closed it themselves, hence the check.
    if (TermForm()) {
      TermForm()->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    board.Stop();
  }

  PtyBoard board;
  std::string dir;
  IniFile ini;
  ResetDialogs dialogs;
  FakeFileDialogs fileDialogs;
  FakeStatus status;
  FakeMainWindow mainWindow;
  StandaloneEventPump pump;
  std::unique_ptr<TTerminalOption> terminalOption;
  std::unique_ptr<TTargetHC11Option> targetOption;
  TTermForm* form;
};

// A board that collects what it receives as text, at the 19200 baud TermRig stores by default.
BoardSimConfig Text() {
  BoardSimConfig c;
  c.textMode = true;
  c.recordRate = 19200;
  return c;
}

TEST(TermForm, CreationAndBootstrapModeCaptions) {
  TermRig r(Text());
  EXPECT_EQ(r.form->windowTitle(), "Terminal");
  EXPECT_EQ(TermForm(), r.form);
  EXPECT_EQ(r.form->Button1->text(), "Bootstrap &Download");
  EXPECT_TRUE(r.form->Button5->isVisible());
  EXPECT_TRUE(r.form->Button5->isEnabled());
  // Narrow enough for a tiled half of the first-start main window on a
  // 1280 by 1024 screen: half of its 833 pixels, less a sub-window's frame.
  EXPECT_LE(r.form->minimumSizeHint().width(), 408);
  EXPECT_EQ(r.form->Button1->toolTip(), "Download a file with ASCII Mode or Bootstrap Mode");
  EXPECT_EQ(r.form->Timer().Interval(), 7);
  EXPECT_EQ(r.form->Timer().Resolution(), 1);
  // The rate stored in the ini file has reached the line, so opening the window also applied the
  // terminal options.
  EXPECT_EQ(r.board.HostRate(), 19200);
  r.form->SetBootstrapMode(false);
  EXPECT_EQ(r.form->Button1->text(), "ASCII &Download");
  EXPECT_FALSE(r.form->Button5->isEnabled());
  // A second open raises the same window.
  EXPECT_EQ(TTermForm::OpenOrRaise({r.ini, r.dialogs, r.fileDialogs, r.status, r.mainWindow, r.pump,
                                    *r.terminalOption, *r.targetOption}),
            r.form);
}

TEST(TermForm, ABadStoredSpeedStillOpensACompleteWindow) {
  // The bad rate is put straight into the file, past the check behind OK. It is refused only when
  // the options are applied, and the window must still get its buttons, caption and timer
  // settings.
  TermRig r(Text(), "fast");
  EXPECT_EQ(r.dialogs.Texts(), std::vector<std::string>{"'fast' is not a valid integer value"});
  EXPECT_TRUE(r.form->Button5->isVisible());
  EXPECT_EQ(r.form->Timer().Interval(), 7);
  EXPECT_EQ(r.form->Button1->text(), "Bootstrap &Download");
}

TEST(TermForm, KeysAndBoardBytesAndCapture) {
  TermRig r(Text());
  r.form->ApdTerminal1->setFocus();
  QTest::keyClicks(r.form->ApdTerminal1, "go");
  QTest::keyClick(r.form->ApdTerminal1, Qt::Key_Return);
  // Return sends a bare CR. The wait is on the complete text, since the keys may arrive in several
  // pieces.
  ASSERT_TRUE(WaitFor([&] { return r.board.WithBoard([](BoardSim& b) { return b.Text(); }) == "go\r"; }));

  std::string capture = r.dir + "/traffic.cap";
  // The answer the save dialog will give; it must be queued before the button is clicked.
  r.fileDialogs.answers.push_back(capture);
  r.form->Button3->click();
  EXPECT_EQ(r.form->Button3->text(), "&Capture Off");
  r.board.Write("BUFFALO 3.4\r\n>");
  // ">" is the last byte written, so the rest of the text is on the screen once it shows.
  ASSERT_TRUE(WaitFor([&] { return r.form->ApdTerminal1->ScreenText().endsWith(">"); }));
  EXPECT_EQ(r.form->ApdTerminal1->ScreenText(), "BUFFALO 3.4\n>");
  r.form->Button3->click();
  EXPECT_EQ(r.form->Button3->text(), "&Capture On");
  // The file keeps the board's CR LF, while ScreenText() joins the lines with a bare "\n".
  EXPECT_EQ(ReadAll(capture), "BUFFALO 3.4\r\n>");
  // Cancelling the save dialog changes nothing.
  r.form->Button3->click();
  EXPECT_EQ(r.form->Button3->text(), "&Capture On");
}

TEST(TermForm, AsciiDownloadOfACrLfFile) {
  TermRig r(Text());
  // The mode is asked of the main window, so the fake is switched to get an ASCII download.
  r.mainWindow.bootstrapMode = false;
  std::string file = r.dir + "/lines.txt";
  std::string text, sent;
  for (int i = 1; i <= 25; ++i) {
    text += "line " + std::to_string(i) + "\r\n";
    // The expected traffic has no LF: a line that ends in CR LF in the file goes out with the CR
    // alone.
    sent += "line " + std::to_string(i) + "\r";
  }
  std::ofstream(file, std::ios::binary) << text;
  // An empty edit browses first; cancelling starts nothing.
  r.form->Button1->click();
  EXPECT_EQ(r.fileDialogs.requests.size(), 1u);
  EXPECT_EQ(r.fileDialogs.requests[0].filter, "S19 Files (*.s19);;All Files (*)");
  EXPECT_TRUE(r.status.lines.empty());

  r.form->Edit1->setText(QString::fromStdString(file));
  r.form->Button1->click();
  // The 25 line ends are not counted. Nine lines of 6 characters and sixteen of 7 give "Done! 166
  // Transferred".
  EXPECT_EQ(r.status.lines.back(), "Done! " + std::to_string(sent.size() - 25) + " Transferred");
  ASSERT_TRUE(WaitFor([&] { return r.board.WithBoard([](BoardSim& b) { return b.Text(); }) == sent; }));
  EXPECT_TRUE(r.form->Button1->isEnabled());
  EXPECT_TRUE(r.form->ApdTerminal1->Active());
}

TEST(TermForm, BootstrapDownloadAndClosingDuringOne) {
  BoardSimConfig c;
  TermRig r(c);
  r.form->Edit1->setText(QString::fromStdString(r.dir + "/user.s19"));
  // Forty bytes at 16 to a record make three records of 16, 16 and 8, so record 1 is neither the
  // first nor the last.
  std::ofstream(r.dir + "/user.s19") << S19Text(0x2000, PatternBytes(40), 16);
  std::ofstream(r.dir + "/bootext.s19") << S19Text(0, PatternBytes(64), 32);
  r.form->Button1->click();
  EXPECT_EQ(r.status.lines.back(), "Done! 40 Transferred");
  EXPECT_TRUE(r.form->Button1->isEnabled());
  EXPECT_TRUE(r.form->ApdTerminal1->Active());
  EXPECT_EQ(r.board.HostRate(), 19200);

  // Closed in the middle of the records: the download ends, then the window.
  r.board.onRecordByte = [&](int record, int) {
    // Queued, so the close arrives through the event loop that the running download keeps
    // handling, not inside the board's callback.
    if (record == 1) QMetaObject::invokeMethod(qApp, [] { TermForm()->close(); }, Qt::QueuedConnection);
  };
  r.form->Button1->click();
  EXPECT_EQ(r.status.lines.back().rfind("Aborted! ", 0), 0u) << r.status.lines.back() << r.dialogs.Texts().back();
  ASSERT_TRUE(WaitFor([] {
    // processEvents() alone does not carry out deferred deletions, so the condition sends them
    // itself on each try.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return TermForm() == nullptr;
  }));
  // Closing stores the placement, either as a size or as a window state, so one of the two is
  // enough.
  EXPECT_TRUE(r.ini.ValueExists("TermWin", "Width") || r.ini.ValueExists("TermWin", "State"));
}

TEST(TermForm, ClosingDuringTheLoadIsAnAbortWithoutAnErrorBox) {
  TermRig r(BoardSimConfig{});
  r.form->Edit1->setText(QString::fromStdString(r.dir + "/user.s19"));
  std::ofstream(r.dir + "/user.s19") << S19Text(0x2000, PatternBytes(40), 16);
  std::ofstream(r.dir + "/bootext.s19") << S19Text(0, PatternBytes(64), 32);
  r.board.WithBoard([](BoardSim& b) {
    b.onByte = [n = 0](uint8_t) mutable {
      // The tenth byte falls early in the load, before a record has been sent, which is why the
      // count below is 0. The counter lives in the lambda, which must be mutable for that.
      if (++n == 10)
        QMetaObject::invokeMethod(qApp, [] { TermForm()->close(); }, Qt::QueuedConnection);
    };
  });
  r.form->Button1->click();
  EXPECT_EQ(r.status.lines, (std::vector<std::string>{"loading " + r.dir + "/bootext.s19 to internal RAM",
                                                      "Aborted! 0 Transferred"}));
  // The reminder to reset the board is the only box: closing the window must not add an error to
  // it.
  EXPECT_EQ(r.dialogs.Texts(), std::vector<std::string>{
                                   "Bootloading at 1200 baud.\rRemember to reset your board to Special BootStrap mode."});
  ASSERT_TRUE(WaitFor([] {
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return TermForm() == nullptr;
  }));
}

TEST(TermForm, NewOptionsDuringADownloadCancelItFirst) {
  TermRig r(BoardSimConfig{});
  r.form->Edit1->setText(QString::fromStdString(r.dir + "/user.s19"));
  std::ofstream(r.dir + "/user.s19") << S19Text(0x2000, PatternBytes(40), 16);
  std::ofstream(r.dir + "/bootext.s19") << S19Text(0, PatternBytes(64), 32);
  r.board.onRecordByte = [&](int record, int) {
    if (record == 1)
      QMetaObject::invokeMethod(qApp, [&] {
        r.terminalOption->ComboBox2->setEditText("38400");
        // OK stores the new rate and applies it to the open terminal while the download is still
        // on the stack.
        r.terminalOption->OKBtn->click();
      }, Qt::QueuedConnection);
  };
  r.form->Button1->click();
  // The first record's 16 bytes are complete when the second begins, and only complete records
  // count.
  EXPECT_EQ(r.status.lines.back(), "Aborted! 16 Transferred");
  EXPECT_EQ(r.board.HostRate(), 38400);  // applied once the download had ended
  EXPECT_EQ(r.form->Port().Baud(), 38400);
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// A main window of its default size, with the status window in the top
// left corner: the terminal opens inside the area, its buttons in sight.
TEST(TermForm, OpensInsideTheMdiAreaBesideTheStatusWindow) {
  // Set up by hand and not with TermRig, whose window has no MDI area to be placed in.
  PtyBoard board(Text(), {.modelLineTime = false});
  board.Start();
  setenv("KVO11_COM1", board.SlavePath().c_str(), 1);
  std::string dir = TestDir();
  IniFile ini(dir + "/kvo11.ini");
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  FakeStatus status;
  FakeMainWindow mainWindow;
  StandaloneEventPump pump;
  TTerminalOption terminalOption(ini, dialogs);
  TTargetHC11Option targetOption(ini, dialogs, dir + "/");
  QMdiArea area;
  area.resize(833, 480);
  area.show();
  QMdiSubWindow* statusWindow = area.addSubWindow(new QWidget);
  // Takes up the left 262 of the area's 833 pixels, in the corner where a new window might
  // otherwise go.
  statusWindow->setGeometry(0, 0, 262, 220);
  statusWindow->show();
  TermServices services{ini, dialogs, fileDialogs, status, mainWindow, pump, terminalOption, targetOption};
  services.mdiArea = &area;
  TTermForm* form = TTermForm::OpenOrRaise(services);
  QWidget* sub = PlacedWindow(form);
  QRect view = area.viewport()->rect();
  EXPECT_TRUE(view.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                              << sub->width() << "x" << sub->height();
  for (QPushButton* b : {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5}) {
    // Each button's rectangle is moved into the viewport's coordinates, the same ones view is in,
    // before the two are compared.
    QRect inArea(b->mapTo(area.viewport(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(view.contains(inArea)) << b->text().toStdString();
  }
  form->close();
  // The first window has to be gone before the next OpenOrRaise(), which would otherwise raise it
  // and place nothing.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A placement stored under a larger main window is brought inside too.
  ini.WriteInteger("TermWin", "Width", 2000);
  ini.WriteInteger("TermWin", "Height", 1500);
  ini.WriteInteger("TermWin", "Left", 500);
  ini.WriteInteger("TermWin", "Top", 300);
  form = TTermForm::OpenOrRaise(services);
  EXPECT_TRUE(view.contains(PlacedWindow(form)->geometry()));
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  board.Stop();
}

}  // namespace
}  // namespace kvo

namespace kvo {
namespace {

// "runs/x/com" typed in Terminal Options names a file under the IDE's
// current directory, not under /dev.
TEST(TermForm, ARelativePortPathIsTakenInTheCurrentDirectory) {
  PtyBoard board(Text(), {.modelLineTime = false});
  board.Start();
  std::string dir = TestDir();
  std::filesystem::create_directories(dir + "/runs/x");
  // A link left by an earlier run would make create_symlink() throw; removing a name that does not
  // exist is no error.
  std::filesystem::remove(dir + "/runs/x/com");
  std::filesystem::create_symlink(board.SlavePath(), dir + "/runs/x/com");
  IniFile ini(dir + "/kvo11.ini");
  // Stored before the options dialog is made, as it reads the port in its constructor.
  ini.WriteString("Terminal", "Port", "runs/x/com");
  FakeDialogs dialogs;
  AppContext app(dialogs, dir);
  FakeFileDialogs fileDialogs;
  FakeStatus status;
  FakeMainWindow mainWindow;
  StandaloneEventPump pump;
  TTerminalOption terminalOption(ini, dialogs);
  TTargetHC11Option targetOption(ini, dialogs, dir + "/");
  TermServices services{ini, dialogs, fileDialogs, status, mainWindow, pump, terminalOption, targetOption};
  // The application context is built on dir, the directory the relative path has to be resolved
  // against.
  services.app = &app;
  TTermForm* form = TTermForm::OpenOrRaise(services);
  EXPECT_TRUE(dialogs.Texts().empty()) << dialogs.Texts().front();
  EXPECT_TRUE(form->Port().IsOpen());
  QTest::keyClicks(form->ApdTerminal1, "go");
  // An open port could still be the wrong device; the keys reaching this board show that the link
  // was followed.
  EXPECT_TRUE(WaitFor([&] { return board.WithBoard([](BoardSim& b) { return b.Text(); }) == "go"; }));
  form->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  board.Stop();
}

}  // namespace
}  // namespace kvo
