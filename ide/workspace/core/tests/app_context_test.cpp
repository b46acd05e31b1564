/*
 * Checks AppContext and the choice of the settings directory: where settings live, what happens
 * without them, how they are stored at shutdown, and how relative paths are resolved. Failing
 * writes are provoked with a directory that does not exist, and the boxes they cause are read back
 * from the fake dialogs.
 */
#include "app_context.h"

#include <gtest/gtest.h>

#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

// Two arguments count as none. Each expected result ends in exactly one "/", so a file name can be
// appended directly.
TEST(SettingsDirectory, ExactlyOneArgumentNamesIt) {
  struct Case {
    std::vector<std::string> args;
    const char* xdg;
    const char* want;
  } cases[] = {
      {{"/cfg"}, nullptr, "/cfg/"},
      {{"/cfg/"}, nullptr, "/cfg/"},
      {{"/"}, nullptr, "/"},
      {{"cfg"}, nullptr, "/work/cfg/"},  // made absolute at once
      {{"../cfg/./"}, nullptr, "/cfg/"},
      {{}, nullptr, "/home/u/.config/kvo11/"},
      {{"/a", "/b"}, nullptr, "/home/u/.config/kvo11/"},
      {{}, "/xdg", "/xdg/kvo11/"},
      {{}, "relative", "/home/u/.config/kvo11/"},  // not absolute: ignored
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsDirectory(c.args, "/work", c.xdg, "/home/u"), c.want)
        << (c.args.empty() ? "" : c.args[0]);
}

TEST(AppContext, OpenIniFilesNamesBothFilesAndShowsNothing) {
  FakeDialogs dialogs;
  AppContext app(dialogs, "/");
  app.OpenIniFiles("/cfg/");
  EXPECT_EQ(app.MainIni().FileName(), "/cfg/kvo11.ini");
  EXPECT_EQ(app.WizardIni().FileName(), "/cfg/kvo11wiz.ini");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(AppContext, WithoutSettingsFilesReadsGiveDefaultsAndWritesFail) {
  FakeDialogs dialogs;
  AppContext app(dialogs, "/");
  // Before OpenIniFiles, as after a failed creation: a usable object.
  EXPECT_EQ(app.MainIni().ReadInteger("Main", "Width", 7), 7);
  // With no file behind the object, a write has to throw, or the value would be lost unnoticed.
  EXPECT_THROW(app.WizardIni().WriteString("a", "b", "c"), IniWriteError);
}

TEST(AppContext, ShutdownStoresInReverseOrderEachGuarded) {
  TempDir tmp;
  FakeDialogs dialogs;
  AppContext app(dialogs, tmp.Path());
  // This directory is not created, so each write in the stores below fails.
  app.OpenIniFiles(tmp.File("missing") + "/");
  std::vector<std::string> order;
  app.AddSettingsStore("MainForm", [&] {
    order.push_back("MainForm");
    app.MainIni().WriteInteger("Main", "State", 0);
  });
  app.AddSettingsStore("StatusForm", [&] {
    order.push_back("StatusForm");
    app.MainIni().WriteInteger("Status", "State", 0);
  });
  int gone = app.AddSettingsStore("Closed", [&] { order.push_back("Closed"); });
  app.AddSettingsStore("TermForm", [&] { order.push_back("TermForm"); });
  // The id from AddSettingsStore takes out just this entry; the ones around it keep their order.
  app.RemoveSettingsStore(gone);

  app.Shutdown();
  app.Shutdown();  // once only
  EXPECT_EQ(order, (std::vector<std::string>{"TermForm", "StatusForm", "MainForm"}));
  std::string failed = "Unable to write to " + tmp.File("missing") + "/kvo11.ini";
  // Two boxes for two failed writes: the error in StatusForm does not keep MainForm from running.
  // TermForm writes nothing and adds no box.
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{failed, failed}));
  EXPECT_TRUE(app.terminating());
  EXPECT_FALSE(std::filesystem::exists(tmp.File("missing")));
}

TEST(AppContext, CurrentDirectoryIsKeptHereNotInTheProcess) {
  TempDir tmp;
  std::filesystem::create_directory(tmp.File("proj"));
  FakeDialogs dialogs;
  AppContext app(dialogs, tmp.Path());
  // Taken before the change, to show at the end that the process's own directory stayed where it
  // was.
  std::string before = std::filesystem::current_path().string();
  std::string dir = "proj/";
  app.ChangeToDirectory(dir);
  EXPECT_EQ(app.currentDirectory(), tmp.File("proj"));
  // A relative name resolves against the directory held by app, so it has to go through Absolute
  // before the file system sees it.
  EXPECT_EQ(app.Absolute("a.c"), tmp.File("proj") + "/a.c");
  EXPECT_EQ(std::filesystem::current_path().string(), before);
}

}  // namespace
}  // namespace kvo
