/*
 * Exercises the linker wizard dialog against a real settings file in a temporary directory. Tests
 * either fill the fields and press the buttons, or write a ready file and pick its entries, then
 * compare the fields, the enabled buttons, the stored configurations and the file. The settings
 * are read when a dialog is built, so a test writes its file before that.
 */
#include "linker_wizard_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "testing/fake_dialogs.h"
#include "testing/temp_dir.h"

namespace kvo {
namespace {

struct RecordingLinkerFields : LinkerFields {
  void SetLinkerFields(const LinkerSetup& s) override { got.push_back(s); }
  std::vector<LinkerSetup> got;
};

class LinkerWizardDialogTest : public ::testing::Test {
 protected:
  LinkerWizardDialogTest() : app(dialogs, "/") { app.OpenIniFiles(tmp.Path() + "/"); }
  // Selecting from code emits no click, so the signal is sent by hand to make the choice look like
  // the user's.
  void Select(TBtnBottomDlg& d, int row) {
    d.ListBox1->setCurrentRow(row);
    emit d.ListBox1->itemClicked(d.ListBox1->item(row));
  }
  TempDir tmp;
  FakeDialogs dialogs;
  AppContext app;
};

TEST_F(LinkerWizardDialogTest, NewIsWrittenAtCancelAndOkCopiesTheFieldsAsTheyStand) {
  RecordingLinkerFields fields;
  {
    // The inner scope destroys the first dialog, so the second one below can only know the entry
    // from the settings.
    TBtnBottomDlg d(app);
    d.SetLinkerFields(&fields);
    EXPECT_FALSE(d.Button1->isEnabled() || d.OKBtn->isEnabled() || d.Button3->isEnabled());
    d.Edit4->setText("Board A");
    EXPECT_TRUE(d.Button1->isEnabled());
    d.Edit4->clear();
    EXPECT_FALSE(d.Button1->isEnabled());  // no configuration without a name
    d.Edit4->setText("Board A");
    d.Edit6->setText("0xff");
    d.FloatingPointCheckBox->setChecked(true);
    d.Button1->click();
    EXPECT_EQ(d.ListBox1->count(), 1);
    EXPECT_TRUE(d.OKBtn->isEnabled());
    // Cancel still writes the new configuration to the file, but hands nothing to the linker
    // fields.
    d.done(QDialog::Rejected);
    EXPECT_TRUE(fields.got.empty());
  }
  EXPECT_EQ(app.WizardIni().ReadString("Config1", "name", ""), "Board A");
  EXPECT_EQ(app.WizardIni().ReadInteger("setup", "entries", 0), 1);

  TBtnBottomDlg d(app);
  d.SetLinkerFields(&fields);
  Select(d, 0);
  EXPECT_EQ(d.Edit6->text(), "0xff");
  EXPECT_TRUE(d.FloatingPointCheckBox->isChecked());
  EXPECT_FALSE(d.Button2->isEnabled());  // filling the fields is no edit
  d.Edit6->setText("0x7f");
  EXPECT_TRUE(d.Button2->isEnabled());
  d.OKBtn->click();
  ASSERT_EQ(fields.got.size(), 1u);
  EXPECT_EQ(fields.got[0].stack, "0x7f");
  EXPECT_TRUE(fields.got[0].libfp);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // OK passes on the edited 0x7f, yet the file keeps 0xff, because Button2 was not pressed to
  // store the edit.
  EXPECT_EQ(app.WizardIni().ReadString("Config1", "stack", ""), "0xff");
}

TEST_F(LinkerWizardDialogTest, DeleteLeavesNothingSelectedSoChangeCannotHitANeighbour) {
  tmp.Write("kvo11wiz.ini", "[setup]\nentries=2\n[Config1]\nname=A\n[Config2]\nname=B\n");
  TBtnBottomDlg d(app);
  Select(d, 0);
  d.Button3->click();
  EXPECT_FALSE(app.WizardIni().ValueExists("Config1", "name"));
  EXPECT_EQ(d.ListBox1->count(), 1);
  // A current item may remain after the delete, as long as it is not selected.
  EXPECT_FALSE(d.ListBox1->currentItem() && d.ListBox1->currentItem()->isSelected());
  EXPECT_FALSE(d.OKBtn->isEnabled() || d.Button2->isEnabled());
  d.Edit1->setText("0x9000");
  EXPECT_FALSE(d.Button2->isEnabled());
  // With nothing selected, neither the edit nor this click may reach B, which is now entry 0 and
  // has no text value in the file.
  d.Button2->click();
  EXPECT_EQ(d.Wizard().Configs()[0].setup.text, "");
}

TEST_F(LinkerWizardDialogTest, ALineChosenByKeysClickOrProgramShowsItsOwnValuesForChange) {
  tmp.Write("kvo11wiz.ini",
            "[setup]\nentries=2\n[Config1]\nname=A\ntext=0x100\nstack=0xA\n"
            "[Config2]\nname=B\ntext=0x200\nstack=0xB\n");
  TBtnBottomDlg d(app);
  d.show();
  // The focus makes a line current without choosing it.
  d.ListBox1->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.Edit4->text().isEmpty());
  EXPECT_FALSE(d.OKBtn->isEnabled());
  // A real mouse press at the middle of the row, which needs the dialog shown so that the rows are
  // laid out.
  auto click = [&](int row) {
    QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {},
                      d.ListBox1->visualItemRect(d.ListBox1->item(row)).center());
  };
  click(0);
  EXPECT_EQ(d.Edit1->text(), "0x100");
  QTest::keyClick(d.ListBox1, Qt::Key_Down);
  EXPECT_EQ(d.Edit4->text(), "B");
  EXPECT_EQ(d.Edit1->text(), "0x200");
  EXPECT_FALSE(d.Button2->isEnabled());  // filling the fields is no edit
  d.Edit6->setText("0xC");
  // Stores the fields into entry 1 alone: its stack goes from 0xB to 0xC while entry 0 keeps 0xA.
  d.Button2->click();
  EXPECT_EQ(d.Wizard().Configs()[1].setup.text, "0x200");
  EXPECT_EQ(d.Wizard().Configs()[1].setup.stack, "0xC");
  EXPECT_EQ(d.Wizard().Configs()[0].setup.stack, "0xA");

  d.ListBox1->setCurrentRow(0);
  EXPECT_EQ(d.Edit4->text(), "A");
  EXPECT_EQ(d.Edit6->text(), "0xA");
  // A click on the line already chosen drops the edits of its fields.
  d.Edit6->setText("typed");
  click(0);
  EXPECT_EQ(d.Edit6->text(), "0xA");
}

TEST_F(LinkerWizardDialogTest, AFailedWriteKeepsTheDialogOpen) {
  AppContext broken(dialogs, "/");
  // Nothing creates this directory, so writing the settings file in it fails.
  broken.OpenIniFiles(tmp.File("missing") + "/");
  TBtnBottomDlg d(broken);
  d.show();
  d.done(QDialog::Rejected);
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Unable to write to " + tmp.File("missing") + "/kvo11wiz.ini");
}

}  // namespace
}  // namespace kvo
