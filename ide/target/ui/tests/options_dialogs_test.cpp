/*
 * Drives the terminal and target option dialogs through their public controls, without showing
 * them, and checks the ini file, the dialog texts and the controls afterwards. The tests work on a
 * kvo11.ini in the test directory, with FakeDialogs collecting the messages. Most follow one
 * pattern: change controls, click OK and read the file, then change them again and expect Cancel,
 * or a second dialog on the same file, to bring the stored values back.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "fake_dialogs.h"
#include "target_options_dialog.h"
#include "terminal_options_dialog.h"
#include "test_dir.h"

namespace kvo {
namespace {

// Takes the place of a terminal window and keeps what the dialog applies: the font's family, and
// one "port baud mode" string for each opening.
class RecordingTerminal : public TerminalTarget {
 public:
  void SetTerminalFont(const QFont& f) override { font = f.family().toStdString(); }
  void OpenTerminalPort(const std::string& p, int32_t b, int m) override {
    opened.push_back(p + " " + std::to_string(b) + " " + std::to_string(m));
  }
  std::string font;
  std::vector<std::string> opened;
};

// Without a stored font the dialog opens on the fixed-pitch font the
// terminal shows, upright, and offers no effects.
TEST(TerminalOptionsDialog, FontDialogOpensOnTheTerminalsFont) {
  IniFile ini(TestDir() + "/kvo11.ini");
  FakeDialogs dialogs;
  TTerminalOption d(ini, dialogs);
  QFont shown;
  bool effects = true;
  // The click below blocks in the font dialog's own event loop, so the inspection is queued
  // beforehand and runs inside that loop. It must end with reject(), or the click would not
  // return.
  QTimer::singleShot(0, [&] {
    if (auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget())) {
      shown = fonts->currentFont();
      // Cleared only once the dialog is found, so a dialog that never appeared fails the last
      // check too.
      effects = false;
      for (QCheckBox* effect : fonts->findChildren<QCheckBox*>())
        effects = effects || effect->isVisibleTo(fonts);
      fonts->reject();
    }
  });
  d.FontButton->click();
  const QFontInfo fixed(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  EXPECT_EQ(shown.family(), fixed.family());
  EXPECT_EQ(shown.pointSize(), fixed.pointSize());
  EXPECT_FALSE(shown.italic());
  EXPECT_FALSE(effects);
}

TEST(TerminalOptionsDialog, LoadsDefaultsAndRefusesABadSpeed) {
  IniFile ini(TestDir() + "/kvo11.ini");
  FakeDialogs dialogs;
  TTerminalOption d(ini, dialogs);
  EXPECT_EQ(d.windowTitle(), "Terminal Options");
  EXPECT_EQ(d.ComboBox1->currentText(), "COM1");
  EXPECT_EQ(d.ComboBox2->currentText(), "9600");
  EXPECT_EQ(d.RadioGroup1->checkedId(), 0);
  EXPECT_EQ(d.ComboBox2->count(), 8);

  d.ComboBox2->setEditText("fast");
  d.OKBtn->click();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"'fast' is not a valid integer value"});
  EXPECT_FALSE(ini.ValueExists("Terminal", "Speed"));  // never stored

  RecordingTerminal term;
  // Set only now, so the refused OK above had no terminal to reach and this one does.
  d.openTerminal = [&]() -> TerminalTarget* { return &term; };
  d.ComboBox1->setEditText("/dev/ttyUSB0");
  d.ComboBox2->setEditText("115200");
  d.RadioGroup1->button(3)->setChecked(true);
  d.OKBtn->click();
  EXPECT_EQ(ini.ReadString("Terminal", "Speed", ""), "115200");
  EXPECT_EQ(ini.ReadString("Terminal", "Port", ""), "/dev/ttyUSB0");
  EXPECT_EQ(ini.ReadInteger("Terminal", "FlowControl", -1), 3);
  // OK stores the window's placement along with the settings, in a section of its own.
  EXPECT_TRUE(ini.ValueExists("Terminal Option", "Width"));
  EXPECT_TRUE(ini.ValueExists("Terminal Option", "Left"));
  // The rate text has become an integer, and 3 is the id of the checked flow control button.
  EXPECT_EQ(term.opened, std::vector<std::string>{"/dev/ttyUSB0 115200 3"});

  // Cancel puts every control back as stored.
  d.ComboBox2->setEditText("1200");
  d.RadioGroup1->button(1)->setChecked(true);
  d.CancelBtn->click();
  EXPECT_EQ(d.ComboBox2->currentText(), "115200");
  EXPECT_EQ(d.RadioGroup1->checkedId(), 3);
}

TEST(TargetOptionsDialog, ControlsFollowTheChoices) {
  IniFile ini(TestDir() + "/kvo11.ini");
  FakeDialogs dialogs;
  TTargetHC11Option d(ini, dialogs, "/opt/kvo11/");
  EXPECT_EQ(d.windowTitle(), "HC11 Options");
  EXPECT_EQ(d.RadioGroup3->checkedId(), 1);
  EXPECT_TRUE(d.CheckBox1->isEnabled());  // as laid out: no click happened
  EXPECT_TRUE(d.Edit1->isHidden());
  Hc11Options o = d.Options();
  EXPECT_EQ(o.BootloaderFile(), "/opt/kvo11/bootext.s19");
  EXPECT_EQ(o.BootloadBaudRate(), 1200);

  // Choice 2 disables the check box and the second group, and choice 0 enables them again. click()
  // is used because it emits the click signals that setChecked() would not.
  d.RadioGroup3->button(2)->click();
  EXPECT_FALSE(d.CheckBox1->isEnabled());
  EXPECT_FALSE(d.RadioGroup2Box->isEnabled());
  d.RadioGroup3->button(0)->click();
  EXPECT_TRUE(d.CheckBox1->isEnabled());
  EXPECT_TRUE(d.RadioGroup2Box->isEnabled());

  d.RadioGroup1->button(1)->click();
  EXPECT_FALSE(d.Edit1->isHidden());
  EXPECT_TRUE(d.Edit1->isEnabled());
  // Zero parses as an integer, so this reaches the rule about the rate's value and not the one
  // about its syntax.
  d.Edit1->setText("0");
  d.OKBtn->click();
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"'0' is not a valid baud rate"});
  EXPECT_FALSE(ini.ValueExists("Terminal", "BLBaudRate"));
  d.Edit1->setText("19200");
  d.CheckBox1->setChecked(true);
  d.OKBtn->click();
  EXPECT_EQ(ini.ReadString("Terminal", "BLBaudRate", ""), "19200");
  EXPECT_EQ(ini.ReadString("Terminal", "Bulk Erase", ""), "1");
  EXPECT_EQ(ini.ReadInteger("Terminal", "BootloadMode", -1), 0);
  EXPECT_EQ(d.Options().BootloadBaudRate(), 19200);
  EXPECT_TRUE(d.Options().BulkEraseWanted());

  // Cancel brings back the stored choices, the edit's visibility too.
  d.RadioGroup1->button(0)->click();
  d.RadioGroup3->button(2)->click();
  d.CancelBtn->click();
  // Button 1 of RadioGroup1 was checked when OK stored the options, so the edit shows again
  // although button 0 was clicked since.
  EXPECT_FALSE(d.Edit1->isHidden());
  EXPECT_EQ(d.RadioGroup3->checkedId(), 0);

  // A fresh dialog on the same file loads them as clicks.
  TTargetHC11Option again(ini, dialogs, "/opt/kvo11/");
  EXPECT_FALSE(again.Edit1->isHidden());
  EXPECT_EQ(again.Options().customBaudText, "19200");
}

}  // namespace
TEST(TargetOptionsDialog, WithoutAStoredPositionItStandsInTheMiddleOfTheScreen) {
  IniFile ini(TestDir() + "/kvo11.ini");
  FakeDialogs dialogs;
  {
    TTargetHC11Option d(ini, dialogs, "/opt/kvo11/");
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint middle = d.frameGeometry().center();
    // One pixel of slack, because the centre of a rectangle with an even side is rounded.
    EXPECT_LE(std::abs(middle.x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(middle.y() - screen.center().y()), 1);
    d.SaveTargetOptions();
  }
  // The default is 0 as well, so a missing value fails here just as a stored 0 does.
  EXPECT_NE(ini.ReadInteger("Target Option", "Left", 0), 0);
  EXPECT_NE(ini.ReadInteger("Target Option", "Top", 0), 0);
  // A stored position wins over the centre.
  ini.WriteInteger("Target Option", "Left", 7);
  ini.WriteInteger("Target Option", "Top", 9);
  TTargetHC11Option again(ini, dialogs, "/opt/kvo11/");
  // Both coordinates lie far from the centre, so the match can only come from the file.
  EXPECT_EQ(again.pos(), QPoint(7, 9));
}

}  // namespace kvo
