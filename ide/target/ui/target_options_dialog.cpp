/*
 * Builds the HC11 options dialog, whose widgets are the working copy of the settings:
 * LoadTargetOptions fills them from the ini file, Options() turns them back into an Hc11Options,
 * and SaveTargetOptions writes that out. OK checks a custom baud rate before saving. Leaving the
 * dialog in another way reloads the stored settings, because Options() reads the widgets even
 * while the dialog is hidden and would otherwise report abandoned edits.
 */
#include "target_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "button_row.h"
#include "guarded_slot.h"
#include "help_topics.h"
#include "terminal_settings.h"
#include "window_geometry.h"

namespace kvo {

namespace {

constexpr const char* kPlacement = "Target Option";

// Button ids count from 0 in caption order, and the code below relies on them: the programming
// captions must keep the order of the BootloadMode values, and the echo and baud groups are tested
// against 0 and 1. checked must be one of these ids, since button() returns null for others. The
// box owns the group and the buttons.
QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<const char*> captions, int checked) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  int id = 0;
  for (const char* c : captions) {
    auto* b = new QRadioButton(c, box);
    group->addButton(b, id++);
    layout->addWidget(b);
  }
  group->button(checked)->setChecked(true);
  return group;
}

}  // namespace

TTargetHC11Option::TTargetHC11Option(IniFile& ini, Dialogs& dialogs, std::string programDirectory,
                                     QWidget* parent)
    : QDialog(parent), ini_(ini), dialogs_(dialogs), programDirectory_(std::move(programDirectory)) {
  setWindowTitle("HC11 Options");
  setProperty("helpContext", kvo::kTargetOptionsHelpContext);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  auto* programming = new QGroupBox("Bootloader Programming", this);
  RadioGroup3 = RadioGroup(programming, {"Internal EEPROM", "External EEPROM", "External RAM"}, 1);
  GroupBox1 = new QGroupBox("Internal EEPROM", this);
  CheckBox1 = new QCheckBox("Bulk Erase (config:F5)", GroupBox1);
  RadioGroup2Box = new QGroupBox("HW Echo Mode", GroupBox1);
  RadioGroup2 = RadioGroup(RadioGroup2Box, {"miniboard", "normal"}, 0);
  auto* internal = new QVBoxLayout(GroupBox1);
  internal->addWidget(CheckBox1);
  internal->addWidget(RadioGroup2Box);
  auto* rate = new QGroupBox("Bootload Baud Rate", this);
  RadioGroup1 = RadioGroup(rate, {"default (1200 baud for 8MHZ crystal)",
                                  "custom (must use special bootloader file)"}, 0);
  Edit1 = new QLineEdit("7200", this);
  Edit1->setMaximumWidth(80);
  Edit1->setVisible(false);
  Edit1->setEnabled(false);

  OKBtn = new QPushButton("OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);

  auto* top = new QHBoxLayout;
  top->addWidget(programming);
  top->addWidget(GroupBox1);
  auto* rateRow = new QHBoxLayout;
  rateRow->addWidget(rate);
  rateRow->addWidget(Edit1, 0, Qt::AlignBottom);
  auto* buttons = ButtonRow({OKBtn, CancelBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(rateRow);
  layout->addLayout(buttons);
  // Ties the dialog to its layout's size hint, so the user cannot resize it and it adapts when
  // Edit1 is shown or hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();  // its stored size is right before it is first shown
  // Laid out centred on the screen: a run that never shows it still stores
  // a real position.
  CentreOnScreen(this);

  // A choice changed by the program acts as a click, as one by the user.
  connect(RadioGroup3, &QButtonGroup::idToggled, this, [this](int, bool on) {
    // A change toggles two buttons, the old one off and the new one on; reacting to the second
    // alone runs the handler once, with checkedId() already new.
    if (on) UpdateControls();
  });
  connect(RadioGroup1, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) RadioGroup1Click();
  });
  connect(OKBtn, &QPushButton::clicked, this, GuardedSlot(dialogs_, [this] { OKBtnClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this,
          GuardedSlot(dialogs_, [this] { CancelBtnClick(); }));
  // Loaded after the connections are made, so that a stored choice differing from the initial one
  // runs its handler. A stored custom rate, for example, makes the hidden Edit1 appear.
  LoadTargetOptions();
}

// Disabling CheckBox1 does not clear it: with External RAM chosen, a tick set earlier is still
// reported by Options() and saved.
void TTargetHC11Option::UpdateControls() {
  CheckBox1->setEnabled(RadioGroup3->checkedId() == static_cast<int>(BootloadMode::InternalEeprom));
  RadioGroup2Box->setEnabled(CheckBox1->isEnabled());
}

void TTargetHC11Option::RadioGroup1Click() {
  bool custom = RadioGroup1->checkedId() == 1;
  Edit1->setEnabled(custom);
  Edit1->setVisible(custom);
}

void TTargetHC11Option::LoadTargetOptions() {
  // Starts from the present widget values, so a field that LoadHc11Options leaves alone keeps its
  // value.
  Hc11Options o = Options();
  LoadHc11Options(ini_, o);
  CheckBox1->setChecked(o.bulkErase);
  RadioGroup1->button(o.customBaud ? 1 : 0)->setChecked(true);
  // The echo buttons run opposite to the flag: miniboard is id 0, so true selects 0 and false 1.
  // Options() must mirror this.
  RadioGroup2->button(o.miniboardEcho ? 0 : 1)->setChecked(true);
  RadioGroup3->button(static_cast<int>(o.mode))->setChecked(true);
  Edit1->setText(QString::fromStdString(o.customBaudText));
  RestoreWindowState(this, ini_, kPlacement);
}

void TTargetHC11Option::SaveTargetOptions() {
  SaveHc11Options(ini_, Options());
  StoreWindowState(this, ini_, kPlacement);
}

Hc11Options TTargetHC11Option::Options() const {
  Hc11Options o;
  o.mode = static_cast<BootloadMode>(RadioGroup3->checkedId());
  o.miniboardEcho = RadioGroup2->checkedId() == 0;
  o.bulkErase = CheckBox1->isChecked();
  o.customBaud = RadioGroup1->checkedId() == 1;
  o.customBaudText = Edit1->text().toStdString();
  o.programDirectory = programDirectory_;
  return o;
}

void TTargetHC11Option::OKBtnClick() {
  // The rate text is checked just when custom is selected. An error leaves the dialog open with
  // nothing saved.
  if (RadioGroup1->checkedId() == 1) {
    std::string error = BaudRateTextError(Edit1->text().toStdString());
    if (!error.empty()) {
      dialogs_.Error(error);
      Edit1->setFocus();
      return;
    }
  }
  // Saved before accept(), so an exception while saving keeps the dialog open.
  SaveTargetOptions();
  accept();
}

void TTargetHC11Option::CancelBtnClick() { reject(); }

void TTargetHC11Option::reject() {
  // Guarded, so that a failure to read the settings back does not keep the dialog from closing.
  Guarded(dialogs_, [this] { LoadTargetOptions(); });
  QDialog::reject();
}

}  // namespace kvo
