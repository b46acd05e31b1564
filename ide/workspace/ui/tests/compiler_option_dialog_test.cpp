/*
 * Drives the compiler options dialog through its real widgets and compares three places that have
 * to agree: the field texts, the flag strings held by CompilerOptions, and the keys in the INI
 * file. A test first writes the stored values it wants, then builds the dialog over that store,
 * then types, changes pages and presses buttons. Leaving a tab page rebuilds the flags of that
 * page alone. OK also writes the values to the current store, Cancel and Escape load them back
 * from it, and closing by the frame does neither. Message boxes go to a fake that records them.
 */
#include "compiler_option_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace {

namespace fs = std::filesystem;

class CompilerOptionDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini = std::make_unique<kvo::IniFile>((dir / "kvo11.ini").string());
  }
  // The dialog works on options, *ini and dialogs by reference, so it has to go while they still
  // exist.
  void TearDown() override {
    dlg.reset();
  }
  // Call this after the INI file has been filled or replaced. The dialog and options keep using
  // the object ini points to, so a new IniFile put there later would leave them with a destroyed
  // one.
  void Open() { dlg = std::make_unique<TCompilerOption>(options, *ini, dialogs); }

  kvo::TempDir tmp_;
  // Initialised from tmp_, so it must stay declared after it.
  fs::path dir{tmp_.Path()};
  std::unique_ptr<kvo::IniFile> ini;
  kvo::CompilerOptions options;
  kvo::FakeDialogs dialogs;
  std::unique_ptr<TCompilerOption> dlg;
};

// Every field of the linker page is tall enough for its text and wide
// enough for its whole default value and a typical entry.
TEST_F(CompilerOptionDialogTest, LinkerFieldsShowTheirWholeValues) {
  Open();
  // The fields measured below are on the linker page, which is index 2. It has to be the current
  // page of an exposed window, or its layout has not yet given the fields their final sizes.
  dlg->CompilerOptionTabs->setCurrentIndex(2);
  dlg->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
  struct Case {
    QLineEdit* field;
    const char* entry;
  } cases[] = {
      {dlg->Edit9, "0x200"},   {dlg->Edit12, "0x8000"}, {dlg->Edit14, "0x10000"},
      {dlg->Edit15, "0x0"},    {dlg->Edit6, "eeprom:0xb600 vectors:0xffd6"},
      {dlg->Edit8, "libm libc"}, {dlg->Edit11, "/usr/local/kvo/lib"},
      {dlg->Edit16, "crt_board.o"},
  };
  for (const Case& c : cases) {
    QFontMetrics m(c.field->font());
    EXPECT_GE(c.field->height(), c.field->minimumSizeHint().height()) << c.entry;
    EXPECT_GT(c.field->width(), m.horizontalAdvance(c.entry) + 8) << c.entry;
    // Nothing has been typed, so text() is still the default value. Both the typical entry and the
    // default must leave more than 8 pixels over.
    EXPECT_GT(c.field->width(), m.horizontalAdvance(c.field->text()) + 8) << c.entry;
  }
}

TEST_F(CompilerOptionDialogTest, ShowsStoredValuesAndDefaults) {
  ini->WriteString("Preprocessor", "Defines", "FROM_FILE");
  ini->WriteBool("Linker", "Intel Hex", true);
  ini->WriteInteger("Compiler Option", "Top", 40);
  // Left becomes x and Top becomes y: 0x50 is 80, so the dialog is expected at (80, 40).
  ini->WriteInteger("Compiler Option", "Left", 0x50);
  Open();
  EXPECT_EQ(dlg->windowTitle(), "Compiler");
  EXPECT_EQ(dlg->Edit2->text(), "FROM_FILE");
  EXPECT_EQ(dlg->Edit1->text().toStdString(), kvo::DefaultIncludePath());
  EXPECT_EQ(dlg->Edit9->text(), "0x200");
  EXPECT_EQ(dlg->Edit14->text(), "0x10000");
  EXPECT_TRUE(dlg->CheckBox7->isChecked());
  EXPECT_TRUE(dlg->CheckBox6->isChecked());
  EXPECT_FALSE(dlg->CheckBox2->isChecked());
  EXPECT_EQ(dlg->pos(), QPoint(0x50, 40));
  EXPECT_EQ(options.PreprocessorFlags(), " -I" + kvo::DefaultIncludePath() + " -DFROM_FILE -e");
  // Compares addresses: opening the dialog has made this very IniFile the store of the options.
  EXPECT_EQ(options.OptionStore(), ini.get());
  EXPECT_EQ(dlg->CompilerOptionTabs->count(), 3);
  EXPECT_EQ(dlg->CompilerOptionTabs->tabText(2), "Linker");
  EXPECT_EQ(dlg->findChild<QLineEdit*>("Edit16"), dlg->Edit16);
  // Fixed, and no smaller than its design size.
  EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
  EXPECT_GE(dlg->width(), 583);
  EXPECT_GE(dlg->height(), 353);
}

TEST_F(CompilerOptionDialogTest, WithoutAStoredPositionItStandsInTheMiddleOfTheScreen) {
  Open();
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint middle = dlg->frameGeometry().center();
  // An even width or height has no exact middle pixel, so the two centres may differ by one
  // through rounding.
  EXPECT_LE(std::abs(middle.x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(middle.y() - screen.center().y()), 1);
  EXPECT_NE(dlg->pos(), QPoint(0, 0));
}

TEST_F(CompilerOptionDialogTest, LeavingAPageRebuildsOnlyItsFlagsAndOkTheShownOne) {
  Open();
  std::string cc = options.CompilerFlags();
  std::string ld = options.LinkerFlags();
  // One change on each of the three pages, all made while page 0 is shown. Only the preprocessor
  // change may reach its flags when that page is left.
  QTest::keyClicks(dlg->Edit2, "X");
  dlg->CheckBox10->setChecked(true);
  dlg->Edit15->setText("0x40");
  dlg->CompilerOptionTabs->setCurrentIndex(1);
  EXPECT_EQ(options.PreprocessorFlags(), " -I" + kvo::DefaultIncludePath() + " -DX -e");
  EXPECT_EQ(options.CompilerFlags(), cc);
  EXPECT_EQ(options.LinkerFlags(), ld);
  EXPECT_EQ(dlg->HelpContext(), 1003);

  // OK stores the fields of all pages but rebuilds only the flags of page 1, the one shown. That
  // is why Heap Size is 0x40 in the file while the linker flags still equal the old string.
  dlg->OKBtn->click();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(options.CompilerFlags(), " -g -l -v");
  EXPECT_EQ(options.LinkerFlags(), ld);  // the linker page was never left
  EXPECT_EQ(ini->ReadString("Preprocessor", "Defines", "?"), "X");
  EXPECT_EQ(ini->ReadString("Linker", "Heap Size", "?"), "0x40");
  EXPECT_EQ(ini->ReadInteger("Compiler Option", "Width", 0), dlg->width());
}

TEST_F(CompilerOptionDialogTest, CancelAndEscapeRestoreTheStoredValues) {
  Open();
  int marks = 0;
  // Installed after Open(), so flag changes made while the dialog is built are not counted.
  options.SetFlagsChangedHandler([&] { ++marks; });
  for (bool escape : {false, true}) {
    dlg->Edit1->setText("/changed");
    dlg->CompilerOptionTabs->setCurrentIndex(1);  // rebuilds the preprocessor flags
    // Returns to the first page so that the second round starts like the first. Page 1 was not
    // edited, so leaving it gives the same flags and adds no mark.
    dlg->CompilerOptionTabs->setCurrentIndex(0);
    if (escape)
      QTest::keyClick(dlg.get(), Qt::Key_Escape);
    else
      dlg->CancelBtn->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(dlg->Edit1->text().toStdString(), kvo::DefaultIncludePath());
    EXPECT_EQ(options.Values().includePath, kvo::DefaultIncludePath());
    EXPECT_EQ(options.PreprocessorFlags(), " -I" + kvo::DefaultIncludePath() + " -e");
  }
  // Leaving the page and the reload each changed the string: four marks.
  EXPECT_EQ(marks, 4);
  // Neither way out writes: the INI file was never on disk and still is not.
  EXPECT_FALSE(fs::exists(dir / "kvo11.ini"));
}

TEST_F(CompilerOptionDialogTest, ClosingWithTheFrameKeepsTheValuesUnwritten) {
  Open();
  // Accepting once puts a file on disk, which gives the later comparison its reference. It also
  // hides the dialog, hence the show() that follows.
  dlg->OKBtn->click();
  std::string before = kvo::ReadAll(dir / "kvo11.ini");
  dlg->show();
  dlg->Edit3->setText("KEEP");
  // Leaving the page is what carries KEEP into the option values and the -U flag; close() then
  // leaves them alone.
  dlg->CompilerOptionTabs->setCurrentIndex(2);
  dlg->close();
  EXPECT_EQ(dlg->Edit3->text(), "KEEP");
  EXPECT_EQ(options.Values().undefines, "KEEP");
  EXPECT_NE(options.PreprocessorFlags().find("-UKEEP"), std::string::npos);
  EXPECT_EQ(kvo::ReadAll(dir / "kvo11.ini"), before);
  // The final save of the run writes them.
  dlg->FormDestroy();
  EXPECT_EQ(ini->ReadString("Preprocessor", "Undefines", "?"), "KEEP");
}

TEST_F(CompilerOptionDialogTest, OkRefusesAFieldThatWouldSplitACommand) {
  Open();
  dlg->show();
  dlg->Edit11->setText("/opt/my libs");
  dlg->OKBtn->click();
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"The option \"Library Path\" must be one word, without blanks."});
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_FALSE(fs::exists(dir / "kvo11.ini"));
  // The refused text stays in the options, so asking for the flags throws as well until the field
  // is corrected.
  EXPECT_THROW(options.GetAllFlags(), kvo::OptionFieldError);
  dlg->close();
}

TEST_F(CompilerOptionDialogTest, FailedSaveShowsTheErrorAndKeepsTheDialogOpen) {
  // The directory "missing" does not exist, so the file cannot be created. Opening the dialog
  // still works, and the failure appears only on saving.
  ini = std::make_unique<kvo::IniFile>((dir / "missing" / "kvo11.ini").string());
  Open();
  dlg->show();
  dlg->Edit2->setText("Y");
  dlg->OKBtn->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Unable to write to " + (dir / "missing" / "kvo11.ini").string());
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_EQ(dlg->Edit2->text(), "Y");
  dlg->close();
}

TEST_F(CompilerOptionDialogTest, WizardWritesStraightIntoTheLinkerFields) {
  Open();
  // Stands in for the wizard and, like it, sets the widgets directly. The flags know nothing of
  // this until the linker page is left.
  dlg->SetSetupWizard([this] {
    dlg->Edit9->setText("0x8000");
    dlg->Edit12->setText("0x0");
    dlg->Edit8->setText("libc");
    dlg->Edit16->setText("crt0.o");
    dlg->Edit14->setText("0x7FFF");
    dlg->FloatingPointCheckBox->setChecked(true);
  });
  dlg->CompilerOptionTabs->setCurrentIndex(2);
  dlg->Button1->click();
  dlg->CompilerOptionTabs->setCurrentIndex(0);
  // The entry libc turns into -lc, and the floating point box adds -lfp11 ahead of it. The heap
  // size was not set here and keeps its default 0x0.
  EXPECT_EQ(options.LinkerFlags(), " -dheap_size:0x0 -btext:0x8000 -bdata:0x0 -lfp11    -lc -L" +
                                       kvo::DefaultLibraryPath() +
                                       " -m -dinit_sp:0x7FFF -ucrt0.o");
  EXPECT_EQ(dlg->HelpContext(), 1015);
  int shownHelp = 0;
  dlg->SetHelpHandler([&](int c) { shownHelp = c; });
  dlg->HelpBtn->click();
  EXPECT_EQ(shownHelp, 1015);
}

TEST_F(CompilerOptionDialogTest, ProjectStoreTakesOverAndGivesBack) {
  Open();
  kvo::IniFile project((dir / "p.ypj").string());
  project.WriteString("Compiler", "Text Section Name", "ptext");
  // SetOptionStore returns the store it replaces, so a caller can put that one back later. The
  // fields show the project's values only after LoadCompilerOptions has read them.
  EXPECT_EQ(options.SetOptionStore(project), ini.get());
  options.LoadCompilerOptions();
  EXPECT_EQ(dlg->Edit4->text(), "ptext");
  dlg->OKBtn->click();
  EXPECT_EQ(project.ReadString("Linker", "Text Start", "?"), "0x200");
  // The dialog's placement never goes into a project file.
  EXPECT_EQ(project.ReadString("Compiler Option", "Top", "none"), "none");
  // The switch back is needed for lifetime too: project is a local and is destroyed before the
  // options and the dialog are.
  EXPECT_EQ(options.SetOptionStore(*ini), &project);
}

}  // namespace
