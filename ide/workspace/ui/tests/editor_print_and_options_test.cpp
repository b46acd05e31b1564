// Printing an editor text to PDF, and the editor options dialog: its
// settings, applying them to every window, and Cancel.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QPrinter>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "edit_form.h"
#include "editor_option_form.h"
#include "ini_file.h"

#include "editor_test_fakes.h"
#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"
#include "testing/whole_file.h"

namespace fs = std::filesystem;

namespace kvo {


namespace {

// Collects standard output only. A command that cannot be run gives an empty string, so the caller
// sees missing text, not an error.
std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// Real editor windows and a real options form work over fake dialogs and a settings file in a
// temporary directory. The print tests and, through an alias, the options tests share it.
class EditorPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = std::make_unique<IniFile>((dir_ / "kvo11.ini").string());
    // The form asks for the window list through this function whenever it needs it, so windows
    // created later are reached as well.
    options_ = std::make_unique<TEditorOption>(*ini_, dialogs_, editorDialogs_,
                                               [this] { return windows_; });
    printer_.setOutputFormat(QPrinter::PdfFormat);
    pdf_ = (dir_ / "out.pdf").string();
    // Output goes to a file that the tests read back with the pdfinfo and pdftotext tools.
    printer_.setOutputFileName(QString::fromStdString(pdf_));
    services_.main = &main_;
    services_.dialogs = &dialogs_;
    services_.fileDialogs = &files_;
    services_.editorDialogs = &editorDialogs_;
    services_.runner = &runner_;
    services_.editorWindows = [this] { return windows_; };
    services_.options = options_.get();
    services_.printer = &printer_;
  }
  // Runs before the members are destroyed, so the windows go while the options, printer and fakes
  // they were given still exist.
  void TearDown() override {
    for (EditorWindow* w : windows_) delete w->Widget();
  }
  TEditForm* NewWindow() {
    auto* w = new TEditForm(services_);
    windows_.push_back(w);
    return w;
  }
  std::string Put(const std::string& name, const std::string& text) {
    std::string p = (dir_ / name).string();
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  std::string IniText() { return ReadAll(ini_->FileName()); }
  // Gives -1 when pdfinfo reports no page count, which also covers a missing PDF. "Pages:" is six
  // characters long, and stoi skips the blanks after it.
  int PdfPages() {
    std::string info = CommandOutput("pdfinfo '" + pdf_ + "'");
    size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
  }

  // Declared first because dir_ is initialised from it, and so destroyed last: the directory
  // outlives the objects that use files in it.
  TempDir tmp_;
  fs::path dir_{tmp_.Path()};
  std::unique_ptr<IniFile> ini_;
  FakeDialogs dialogs_;
  FakeFileDialogs files_;
  FakeEditorDialogs editorDialogs_;
  RecordingMainWindow main_;
  RecordingRunner runner_;
  // Declared after the settings and the dialogs it is built on, so it is destroyed before them.
  std::unique_ptr<TEditorOption> options_;
  QPrinter printer_{QPrinter::HighResolution};
  std::string pdf_;
  EditorServices services_;
  std::vector<EditorWindow*> windows_;
};

TEST_F(EditorPrintTest, PrintsNumberedLinesOnTheRightNumberOfPages) {
  std::string text;
  // The tab checks that printing expands it to blanks, since the search below expects "1 line" and
  // so on.
  for (int i = 1; i <= 120; ++i) text += "line\t" + std::to_string(i) + " text\n";
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("p.c", text));
  options_->CheckBox3->setChecked(true);
  options_->CheckBox4->setChecked(true);
  w->PrintEditor();
  EXPECT_EQ(editorDialogs_.printSelection, std::vector<bool>{false});
  std::string out = CommandOutput("pdftotext -layout '" + pdf_ + "' -");
  // The empty line after the final line end is not printed.
  EXPECT_EQ(out.find("121"), std::string::npos) << out;
  size_t at = 0;
  for (int i = 1; i <= 120; ++i) {
    std::string expect = std::to_string(i) + " line";
    // Searching on from the last hit makes the order of the lines part of the check.
    size_t p = out.find(expect, at);
    ASSERT_NE(p, std::string::npos) << expect;
    at = p;
  }
  QFont f = w->TextEditor()->font();
  // A size in pixels would come out tiny at printer resolution, so it is turned into points by way
  // of the screen's resolution: 13 px at 96 dots per inch is 9.75 pt.
  if (f.pixelSize() > 0) f.setPointSizeF(f.pixelSize() * 72.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  // Binds the font to the printer, so the line height is in the same device pixels as the page
  // height.
  f = QFont(f, &printer_);
  const double lineHeight = QFontMetricsF(f, &printer_).lineSpacing();
  const double pageHeight = printer_.pageRect(QPrinter::DevicePixel).height();
  // Rounded down, because a line that does not fit whole moves to the next page.
  const int perPage = static_cast<int>(std::floor(pageHeight / lineHeight));
  // Makes sure the text needs more than one page, or the page count would prove little.
  ASSERT_LT(perPage, 120);
  // Rounds up: with 50 lines to a page, (120 + 49) / 50 gives 3 pages.
  EXPECT_EQ(PdfPages(), (120 + perPage - 1) / perPage);
  EXPECT_GT(PdfPages(), 1);
}

TEST_F(EditorPrintTest, SelectionMadeUpwardsPrintsItsLines) {
  std::string text;
  for (int i = 1; i <= 9; ++i) text += "row" + std::to_string(i) + "\n";
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("s.c", text));
  // The caret end lies above the start, so printing has to put the two ends in order first.
  w->TextEditor()->SetPosition({2, 1, 5, 3});  // from line 5 up to line 3
  options_->CheckBox3->setChecked(true);
  w->PrintEditor();
  // The recorded value tells that the dialog was offered the selection, unlike the whole-text
  // print above, which records false.
  EXPECT_EQ(editorDialogs_.printSelection, std::vector<bool>{true});
  std::string out = CommandOutput("pdftotext -layout '" + pdf_ + "' -");
  // Lines keep their numbers from the file rather than starting at 1, and come out whole although
  // the selection starts and ends inside them.
  EXPECT_NE(out.find("3 row3"), std::string::npos) << out;
  EXPECT_NE(out.find("5 row5"), std::string::npos) << out;
  EXPECT_EQ(out.find("row2"), std::string::npos) << out;
  EXPECT_EQ(out.find("row6"), std::string::npos) << out;
}

TEST_F(EditorPrintTest, CancelledPrintDialogPrintsNothing) {
  TEditForm* w = NewWindow();
  w->LoadEditorFile(Put("s.c", "x\n"));
  // Makes the fake print dialog answer Cancel; not even an empty PDF may be left behind.
  editorDialogs_.print = false;
  w->PrintEditor();
  EXPECT_FALSE(fs::exists(pdf_));
}

using EditorOptionsFormTest = EditorPrintTest;

TEST_F(EditorOptionsFormTest, DefaultsWithoutAnEditorSection) {
  EXPECT_EQ(options_->windowTitle(), "Editor");
  EXPECT_EQ(options_->ComboBox1->currentText(), "4");
  EXPECT_TRUE(options_->CheckBox1->isChecked());
  EXPECT_FALSE(options_->CheckBox2->isChecked());
  EXPECT_FALSE(options_->PrintWithLineNumbers());
  EXPECT_FALSE(options_->PrintWithLeftMargin());
  EXPECT_TRUE(options_->CheckBox5->isChecked());
  // The form keeps the name it asked for even though the system has no such font; only the windows
  // get a substitute.
  EXPECT_EQ(options_->DialogFont().family(), "Terminal");
  // There is no Terminal font here: the windows get a fixed-pitch one.
  TEditForm* w = NewWindow();
  w->MakeUntitled();
  QFont shown = w->TextEditor()->font();
  EXPECT_EQ(shown.family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  // A narrow and a wide letter of equal advance show that the pitch is fixed.
  EXPECT_EQ(QFontMetrics(shown).horizontalAdvance('i'), QFontMetrics(shown).horizontalAdvance('M'));
  EXPECT_EQ(w->TextEditor()->TabStopSize(), 4);
  EXPECT_TRUE(w->Logic().HighlightOn());
}

TEST_F(EditorOptionsFormTest, OkSavesInOrderAndAppliesToEveryEditorWindow) {
  TEditForm* a = NewWindow();
  a->MakeUntitled();
  TEditForm* b = NewWindow();
  b->MakeUntitled();
  options_->ComboBox1->setEditText("8");
  options_->CheckBox2->setChecked(true);
  options_->OKBtnClick();
  for (TEditForm* w : {a, b}) {
    EXPECT_EQ(w->TextEditor()->TabStopSize(), 8);
    // Asks Scintilla itself, so the control's own record of the tab size and the width really used
    // cannot drift apart.
    EXPECT_EQ(w->TextEditor()->SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH), 8);
    EXPECT_TRUE(w->Logic().InsertSpaces());
  }
  std::string ini = IniText();
  size_t at = ini.find("[Editor]");
  ASSERT_NE(at, std::string::npos);
  for (const char* key : {"Tabsize=8", "Autoindent=1", "TabType=1", "Print LN=0",
                          "Print Margin=0", "Syntax HighLight=1", "Font=Terminal",
                          "FontSize=0"}) {
    // Each search starts at the key before, so the test fails if the order of the keys in the
    // section changes.
    size_t p = ini.find(key, at);
    ASSERT_NE(p, std::string::npos) << key;
    at = p;
  }
  // The number is stored as typed, but the windows use at most 40. The limit belongs to applying
  // the value, not to saving it.
  options_->ComboBox1->setEditText("41");
  options_->OKBtnClick();
  EXPECT_EQ(ini_->ReadString("Editor", "Tabsize", ""), "41");
  EXPECT_EQ(a->TextEditor()->TabStopSize(), 40);
}

TEST_F(EditorOptionsFormTest, BadTabSizeKeepsTheDialogAndTheWindowsOptions) {
  TEditForm* a = NewWindow();
  a->MakeUntitled();
  options_->ComboBox1->setEditText("x");
  options_->show();
  options_->OKBtnClick();
  EXPECT_EQ(dialogs_.Texts(), std::vector<std::string>{"'x' is not a valid integer value"});
  EXPECT_TRUE(options_->isVisible());
  // The bad number is caught before the tab size is written, so the settings keep no trace of it.
  EXPECT_FALSE(ini_->ValueExists("Editor", "Tabsize"));
  EXPECT_EQ(a->TextEditor()->TabStopSize(), 4);
  options_->CancelBtnClick();
  // Cancel puts back the last valid value in place of the rejected text.
  EXPECT_EQ(options_->ComboBox1->currentText(), "4");
}

TEST_F(EditorOptionsFormTest, StoredFixedPitchFontReachesNewAndLoadedWindows) {
  ini_->WriteString("Editor", "Font", "DejaVu Sans Mono");
  ini_->WriteInteger("Editor", "FontSize", 10);
  // The form read its settings when it was built in SetUp, so values written afterwards need this
  // second load.
  options_->LoadEditorOptions();
  TEditForm* a = NewWindow();
  a->MakeUntitled();
  TEditForm* b = NewWindow();
  // Covers the other way a window gets its text; the font must arrive on both.
  b->LoadEditorFile(Put("a.c", "x\n"));
  for (TEditForm* w : {a, b}) {
    // QFontInfo names the font really used, where font() would only repeat the one asked for.
    EXPECT_EQ(QFontInfo(w->TextEditor()->font()).family(), "DejaVu Sans Mono");
    EXPECT_EQ(w->TextEditor()->font().pointSize(), 10);
  }
}

TEST_F(EditorOptionsFormTest, FontDialogOpensOnTheShownFontAndStyleWithoutEffects) {
  // The layout's font is one the system lacks; the editor shows its
  // fixed-pitch font instead, and the dialog names and opens on that.
  const QFont shown = EffectiveEditorFont(options_->DialogFont());
  const QString family = QFontInfo(shown).family();
  // The test means something only on a system without this font; with it there would be no
  // substitute to check.
  ASSERT_NE(family, "Terminal");
  EXPECT_EQ(options_->findChild<QLabel*>("FontSample")->text(), family + ", 13 px");
  QFontDialog d;
  PrepareFixedFontDialog(d, options_->DialogFont());
  EXPECT_EQ(d.currentFont().family(), family);
  EXPECT_FALSE(d.currentFont().italic());
  EXPECT_FALSE(d.currentFont().bold());
  // The dialog is not shown yet, so isVisible would be false for every box. isVisibleTo tells
  // which ones would appear with it.
  for (QCheckBox* effect : d.findChildren<QCheckBox*>()) EXPECT_FALSE(effect->isVisibleTo(&d));
  // The sample still shows its text whole.
  d.show();
  // Lets pending events run so that the layout is settled before heights are measured.
  QTest::qWait(0);
  int samples = 0;
  // The sample field has no name to look up here, so it is found by its text; the count below
  // fails if that text ever changes.
  for (QLineEdit* sample : d.findChildren<QLineEdit*>())
    if (sample->text() == "AaBbYyZz") {
      ++samples;
      // The field must hold a full line of its font plus 4 pixels, or the letters would be cut.
      EXPECT_GE(sample->height(), sample->fontMetrics().height() + 4);
    }
  EXPECT_EQ(samples, 1);
  d.accept();  // OK without a change
  EXPECT_FALSE(d.selectedFont().italic());
  EXPECT_EQ(d.selectedFont().family(), family);

  // An installed font has to keep its own weight and size: only effects are removed, not the
  // chosen style.
  QFont bold("DejaVu Sans Mono");
  bold.setPointSize(11);
  bold.setBold(true);
  QFontDialog again;
  PrepareFixedFontDialog(again, bold);
  EXPECT_TRUE(again.currentFont().bold());
  EXPECT_FALSE(again.currentFont().italic());
  EXPECT_EQ(again.currentFont().pointSize(), 11);
}

TEST_F(EditorOptionsFormTest, CancelUndoesAChosenFontEvenWithoutAStoredOne) {
  TEditForm* a = NewWindow();
  a->MakeUntitled();
  const QFont before = a->TextEditor()->font();
  QFont chosen("DejaVu Sans Mono");
  chosen.setPointSize(17);
  chosen.setBold(true);
  // Queues the font the fake dialog returns; it is filled again before each Button1Click.
  editorDialogs_.fonts = {chosen};
  options_->Button1Click();
  EXPECT_EQ(options_->DialogFont().pointSize(), 17);
  options_->CancelBtnClick();
  EXPECT_EQ(options_->DialogFont().family(), "Terminal");
  EXPECT_FALSE(options_->DialogFont().bold());
  EXPECT_EQ(a->TextEditor()->font(), before);
  // Neither choosing a font nor Cancel may write settings, so the file does not exist before the
  // first OK.
  EXPECT_FALSE(fs::exists(ini_->FileName()));
  // After an OK the chosen font is stored and Cancel keeps it.
  editorDialogs_.fonts = {chosen};
  options_->Button1Click();
  options_->OKBtnClick();
  EXPECT_EQ(ini_->ReadString("Editor", "Font", ""), "DejaVu Sans Mono");
  EXPECT_EQ(ini_->ReadInteger("Editor", "FontSize", 0), 17);
  EXPECT_EQ(a->TextEditor()->font().pointSize(), 17);
  QFont other("Noto Mono");
  other.setPointSize(9);
  editorDialogs_.fonts = {other};
  options_->Button1Click();
  options_->CancelBtnClick();
  // Cancel returns to the font of the last OK, size and bold included, and not to the default one.
  EXPECT_EQ(options_->DialogFont().family(), "DejaVu Sans Mono");
  EXPECT_EQ(options_->DialogFont().pointSize(), 17);
  EXPECT_TRUE(options_->DialogFont().bold());
}

TEST_F(EditorOptionsFormTest, WithoutAStoredPositionItStandsInTheMiddleOfTheScreen) {
  // Created over a settings file without "Editor Option": the position it
  // stores at the end of the run must be a real one, not the corner.
  QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QPoint middle = options_->frameGeometry().center();
  // QRect::center rounds to whole pixels, so a difference of one is allowed.
  EXPECT_LE(std::abs(middle.x() - screen.center().x()), 1);
  EXPECT_LE(std::abs(middle.y() - screen.center().y()), 1);
  options_->SaveEditorOptions();
  // The default of -1 shows up if the key was never written.
  EXPECT_EQ(ini_->ReadInteger("Editor Option", "Left", -1), options_->x());
  EXPECT_GT(options_->x(), 0);
}

TEST_F(EditorOptionsFormTest, SavesItsPlacementAndRestoresItsPosition) {
  // 0x40 is 64, the y value expected below; QPoint takes Left first and Top second.
  ini_->WriteInteger("Editor Option", "Top", 0x40);
  ini_->WriteInteger("Editor Option", "Left", 70);
  options_->LoadEditorOptions();
  EXPECT_EQ(options_->pos(), QPoint(70, 64));
  options_->SaveEditorOptions();
  // For the size only the presence of the keys is checked, while the position is compared by
  // value.
  EXPECT_TRUE(ini_->ValueExists("Editor Option", "Width"));
  EXPECT_TRUE(ini_->ValueExists("Editor Option", "Height"));
  EXPECT_EQ(ini_->ReadInteger("Editor Option", "Top", 0), 64);
}

}  // namespace
}  // namespace kvo
