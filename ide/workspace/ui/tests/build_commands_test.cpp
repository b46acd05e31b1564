// The main window with the status window and the build commands, as the
// program sets them up, on the stand-in toolchain programs.
#include "build_commands.h"

#include <poll.h>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "main_form.h"
#include "status_form.h"
#include "testing/fake_dialogs.h"
#include "testing/fake_editor_window.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

namespace fs = std::filesystem;

// Stands in for the event loop during a command and lets a test act in the middle of the run
// through onRound.
class TestPump : public EventPump {
 public:
  explicit TestPump(const AppContext& app) : app_(app) {}
  void ProcessEvents(int maxMs) override {
    // With no descriptors poll is a plain sleep of maxMs milliseconds; a negative value would wait
    // forever.
    poll(nullptr, 0, maxMs);
    QCoreApplication::processEvents();
    // Runs on every round, after the Qt events, so a hook that must act once has to guard itself.
    if (onRound) onRound();
  }
  bool Terminating() const override { return app_.terminating(); }
  std::function<void()> onRound;

 private:
  const AppContext& app_;
};

class BuildCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TMainForm>(app, fileDialogs, tmp.Path() + "/");
    // editors only notes the windows for the tests; each belongs to the Qt parent it is given.
    form->SetEditorWindowFactory([this](QWidget* parent) {
      auto* w = new FakeEditorWindow(parent, form.get());
      editors.push_back(w);
      return w;
    });
    status = new TStatusForm(dialogs);
    // The sub-window takes the status window as its child, so it goes down with the main window
    // and status is a plain pointer.
    form->mdiArea()->addSubWindow(status)->show();
    status->SetShowFileLine(
        [this](const std::string& name, int line) { form->ShowFileLine(name, line); });
    commands = new BuildCommands(*form, *status, pump);
    // commands is looked up at each call, not when the query is set.
    form->SetCompilingQuery([this] { return commands->Runner().Compiling(); });
    form->show();
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (std::string(KVO_FAKEBIN_DIR) + ":" + oldPath).c_str(), 1);
    setenv("FAKE_TOOL_LOG", (tmp.Path() + "/tool.log").c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    unsetenv("FAKE_TOOL_LOG");
    // Cleared here so that a slow tool set up by one test does not delay the next.
    unsetenv("FAKE_KVO11_SLEEP_MS");
    form.reset();
  }

  // Emits aboutToShow as opening the menu would, then reads the items. The three must agree, so
  // one result speaks for them all.
  bool ToItemsEnabled() {
    emit form->Compile1->aboutToShow();
    bool on = form->ToObject1->isEnabled();
    EXPECT_EQ(form->ToExecutable1->isEnabled(), on);
    EXPECT_EQ(form->ToAssembly1->isEnabled(), on);
    return on;
  }

  // The order matters: app refers to dialogs and pump to app, so each is built before its user and
  // destroyed after it.
  TempDir tmp;
  FakeDialogs dialogs;
  FakeFileDialogs fileDialogs;
  AppContext app{dialogs, "/"};
  TestPump pump{app};
  std::unique_ptr<TMainForm> form;
  std::vector<FakeEditorWindow*> editors;
  TStatusForm* status = nullptr;
  BuildCommands* commands = nullptr;
  std::string oldPath;
};

TEST_F(BuildCommandsTest, CompileItemsNeedAnActiveEditorAndNoRunningCommand) {
  // The status window is the only sub-window so far, so front() is it.
  form->mdiArea()->setActiveSubWindow(form->mdiArea()->subWindowList().front());
  EXPECT_FALSE(ToItemsEnabled());  // the status window is active
  form->FileNew();
  ASSERT_EQ(editors.size(), 1u);
  EXPECT_TRUE(ToItemsEnabled());
  form->ToObject1->trigger();
  form->ToExecutable1->trigger();
  form->ToAssembly1->trigger();
  EXPECT_EQ(editors[0]->ops, (std::vector<std::string>{"CompileEditorFile -c ",
                                                      "CompileEditorFile ",
                                                      "CompileEditorFile -S "}));

  // Keeps the tool running long enough for a pump round to fall inside the run.
  setenv("FAKE_KVO11_SLEEP_MS", "300", 1);
  std::vector<bool> during;
  pump.onRound = [&] {
    // Samples the menu in the first round only, so during ends with exactly two values: the
    // compile items, then Interrupt.
    if (during.empty()) {
      during.push_back(ToItemsEnabled());
      during.push_back(form->InterruptCompilation1->isEnabled());
      // A compile through its shortcut is not started meanwhile.
      form->ToObject1->trigger();
    }
  };
  commands->Runner().RunCommand(tmp.Path(), "kvo11 -S a.c");
  EXPECT_EQ(during, (std::vector<bool>{false, true}));
  // Still the three from before the run: the trigger in mid-run added none.
  EXPECT_EQ(editors[0]->ops.size(), 3u);
  EXPECT_FALSE(form->InterruptCompilation1->isEnabled());
  EXPECT_EQ(status->Log().Line(1), "kvo11 -S a.c");
  EXPECT_TRUE(ToItemsEnabled());
}

TEST_F(BuildCommandsTest, InterruptAskedFromTheMenuEndsTheRun) {
  setenv("FAKE_KVO11_SLEEP_MS", "10000", 1);
  pump.onRound = [&] {
    // Asks again each round until the interrupt is noted, then stops, so the question is expected
    // just once.
    if (!commands->Runner().Interrupted()) form->InterruptCompilation1->trigger();
  };
  commands->Runner().RunCommand(tmp.Path(), "kvo11 slow.c");
  EXPECT_TRUE(commands->Runner().Interrupted());
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{kInterruptQuestion});
  EXPECT_EQ(form->Panel1->text(), "kvo11 slow.c");
}

TEST_F(BuildCommandsTest, ClosingTheMainWindowDuringARunInterruptsItFirst) {
  setenv("FAKE_KVO11_SLEEP_MS", "10000", 1);
  bool visibleDuring = false;
  pump.onRound = [&] {
    // Once the run is interrupted, no further close is asked for, so what follows comes from the
    // first one.
    if (commands->Runner().Interrupted()) return;
    form->close();
    visibleDuring = form->isVisible();
  };
  commands->Runner().RunCommand(tmp.Path(), "kvo11 slow.c");
  EXPECT_TRUE(visibleDuring);
  EXPECT_TRUE(commands->Runner().Interrupted());
  // The run has returned, but the close is still waiting in the event queue.
  EXPECT_FALSE(app.terminating());
  // The close asked for goes through once the run is over.
  QCoreApplication::processEvents();
  EXPECT_TRUE(app.terminating());
}

TEST_F(BuildCommandsTest, DoubleClickOnAnErrorLineOpensTheFileAtTheLine) {
  setenv("FAKE_KVO11_STDERR", "!E foo.c(12): message\n", 1);
  commands->Runner().RunCommand(tmp.Path() + "/", "kvo11 -c foo.c");
  unsetenv("FAKE_KVO11_STDERR");
  ASSERT_EQ(status->Log().Line(2), "!E foo.c(12): message");
  status->StatusMemoDblClick(2);
  ASSERT_EQ(editors.size(), 1u);
  // The message names only foo.c; the directory comes from the run. The file need not exist, since
  // the fake window reads nothing.
  EXPECT_EQ(editors[0]->name, tmp.Path() + "/foo.c");
  EXPECT_EQ(editors[0]->lines, std::vector<int>{12});
  // Already open: the same window goes to the line.
  status->StatusMemoDblClick(2);
  EXPECT_EQ(editors.size(), 1u);
  EXPECT_EQ(editors[0]->lines, (std::vector<int>{12, 12}));
}

}  // namespace
}  // namespace kvo
