/*
 * Drives LinkerWizard over an ini file in a temporary directory and checks both its list in memory
 * and the text on disk. New and Change touch only memory until Save, while Delete erases its
 * section at once. Each configuration lives in a section named Config plus a number, and the
 * counter stored as "entries" keeps numbers from being given out twice.
 */
#include "linker_wizard.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace kvo {
namespace {

class LinkerWizardTest : public ::testing::Test {
 protected:
  LinkerWizardTest() : ini(tmp.File("kvo11wiz.ini")) {}
  std::vector<std::string> Names(const LinkerWizard& w) {
    std::vector<std::string> n;
    for (const WizardConfig& c : w.Configs()) n.push_back(c.name);
    return n;
  }
  // Declared before ini, which is constructed from a path inside this directory.
  TempDir tmp;
  IniFile ini;
};

TEST_F(LinkerWizardTest, ANewConfigurationIsWrittenWithItsKeysInOrder) {
  LinkerWizard w(ini);
  EXPECT_TRUE(w.Configs().empty());
  // The initializer gives the stack before the flag, but the file has libfp before stack; the
  // expected text below pins that file order.
  LinkerSetup s{"0x8000", "0x100", "-lm", "crt0.o", "0xff", true};
  EXPECT_EQ(w.New("Board A", s), 0);
  w.Save();
  EXPECT_EQ(tmp.Read("kvo11wiz.ini"),
            "[setup]\nentries=1\n\n[Config1]\nname=Board A\ntext=0x8000\ndata=0x100\n"
            "libraries=-lm\ncrts=crt0.o\nlibfp=1\nstack=0xff\n");
  LinkerWizard again(ini);
  ASSERT_EQ(again.Configs().size(), 1u);
  EXPECT_EQ(again.Configs()[0].setup, s);
  EXPECT_FALSE(again.Configs()[0].modified);
}

TEST_F(LinkerWizardTest, ReadsThePresentSectionsInOrderAndSkipsNamelessOnes) {
  // The list goes by section number, not by place in the file, so zero comes before three. Config1
  // has no name and is skipped, and Config02 does not count because of its leading zero.
  std::string file =
      "[setup]\nentries=3\n[Config3]\nname=three\n[Config0]\nname=zero\n"
      "[Config1]\ntext=0x1\n[Config2]\nname=two\nstack=0x7f\n[Config02]\nname=not one\n";
  tmp.Write("kvo11wiz.ini", file);
  LinkerWizard w(ini);
  EXPECT_EQ(Names(w), (std::vector<std::string>{"zero", "two", "three"}));
  EXPECT_EQ(w.Configs()[1].setup.stack, "0x7f");
  EXPECT_EQ(w.Configs()[1].section, "Config2");
  w.Save();  // nothing modified: only "entries" is written
  EXPECT_EQ(tmp.Read("kvo11wiz.ini"), file);
}

TEST_F(LinkerWizardTest, DeleteErasesAtOnceAndNumbersAreNotReused) {
  tmp.Write("kvo11wiz.ini", "[setup]\nentries=3\n[Config2]\nname=two\n[Config3]\nname=three\n");
  LinkerWizard w(ini);
  // The argument is an index into the list, not a section number: index 0 is Config2. "entries"
  // stays 3, so the next new section is Config4.
  w.Delete(0);
  EXPECT_EQ(tmp.Read("kvo11wiz.ini"), "[setup]\nentries=3\n[Config3]\nname=three\n");
  int i = w.New("four", {});
  EXPECT_EQ(w.Configs()[i].section, "Config4");
}

TEST_F(LinkerWizardTest, NeverOverwritesASectionAboveEntriesAndRefusesEmptyNames) {
  tmp.Write("kvo11wiz.ini", "[setup]\nentries=1\n[Config5]\nname=copied in\n");
  LinkerWizard w(ini);
  // The counter is the larger of "entries" (1) and the highest section present (5). The refused
  // empty name uses up no number, so the next section is Config6.
  EXPECT_EQ(w.Counter(), 5);
  EXPECT_EQ(w.New("", {}), -1);
  EXPECT_EQ(w.Configs()[w.New("new", {})].section, "Config6");
  w.Save();
  EXPECT_EQ(LinkerWizard(ini).Configs().size(), 2u);
  EXPECT_EQ(ini.ReadString("Config5", "name", ""), "copied in");
}

TEST_F(LinkerWizardTest, AHugeEntriesValueCostsNothing) {
  // The value is the largest 32-bit int. Trying every number up to it would take over two billion
  // lookups, and there is no next number to give out.
  tmp.Write("kvo11wiz.ini", "[setup]\nentries=2147483647\n[Config7]\nname=x\n");
  LinkerWizard w(ini);
  EXPECT_EQ(Names(w), std::vector<std::string>{"x"});
  EXPECT_EQ(w.New("full", {}), -1);  // no number is left
}

TEST_F(LinkerWizardTest, ChangeKeepsTheNameAndModifiedOnesAreWrittenAtEachSave) {
  tmp.Write("kvo11wiz.ini", "[setup]\nentries=1\n[Config1]\nname=A\ntext=1\n");
  LinkerWizard w(ini);
  LinkerSetup s;
  s.text = "2";
  w.Change(0, s);
  w.Save();
  EXPECT_EQ(ini.ReadString("Config1", "name", ""), "A");
  EXPECT_EQ(ini.ReadString("Config1", "text", ""), "2");
  ini.WriteString("Config1", "text", "edited outside");
  // Save leaves the changed entry marked as modified, so this second call writes it again and
  // overwrites the outside edit.
  w.Save();
  EXPECT_EQ(ini.ReadString("Config1", "text", ""), "2");
}

TEST_F(LinkerWizardTest, AFailedSaveThrows) {
  IniFile nowhere(tmp.File("missing/kvo11wiz.ini"));
  // Reading from a path in a missing directory gives an empty list; the error comes only with
  // Save.
  LinkerWizard w(nowhere);
  w.New("A", {});
  EXPECT_THROW(w.Save(), IniWriteError);
}

}  // namespace
}  // namespace kvo
