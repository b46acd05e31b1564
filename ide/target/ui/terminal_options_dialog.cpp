/*
 * Builds the Terminal Options dialog and moves its values between the ini file, the controls and
 * an open terminal. Loading fills the controls and the private font fields; Settings() collects
 * them again, for saving and for applying alike. The constructor ends with a load, so the controls
 * hold the stored values before the dialog is first shown. OK checks the rate, saves, closes and
 * only then applies; a rejected dialog reloads first.
 */
#include "terminal_options_dialog.h"

#include <QButtonGroup>
#include <algorithm>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "button_row.h"
#include "editor_option_form.h"
#include "guarded_slot.h"
#include "str_to_int.h"
#include "window_geometry.h"

namespace kvo {

namespace {
constexpr const char* kPlacement = "Terminal Option";
}

TTerminalOption::TTerminalOption(IniFile& ini, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), ini_(ini), dialogs_(dialogs) {
  setWindowTitle("Terminal Options");
  setProperty("helpContext", 1014);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  // The machine's serial devices; any other device path may be typed.
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
    ComboBox1->addItem(p.systemLocation());
  ComboBox2 = new QComboBox(this);
  ComboBox2->setEditable(true);
  ComboBox2->addItems({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
  FontButton = new QPushButton("Font", this);

  auto* flow = new QGroupBox("Flow Control", this);
  auto* flowLayout = new QVBoxLayout(flow);
  RadioGroup1 = new QButtonGroup(this);
  // The ids 0 to 3 follow the order of the captions and are the flowControl numbers that get
  // stored and handed to the terminal. Moving a caption would change what a stored number selects:
  // 3 must stay "Keep DTR Active".
  int id = 0;
  for (const char* caption : {"None", "Hardware (CTS/RTS)", "Software (^S/^Q)", "Keep DTR Active"}) {
    auto* b = new QRadioButton(caption, flow);
    RadioGroup1->addButton(b, id++);
    flowLayout->addWidget(b);
  }
  RadioGroup1->button(0)->setChecked(true);

  OKBtn = new QPushButton("OK", this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  HelpBtn = new QPushButton("Help", this);

  auto* fields = new QFormLayout;
  fields->addRow("Com Port", ComboBox1);
  fields->addRow("Baud Rate", ComboBox2);
  fields->addRow("", FontButton);
  auto* buttons = ButtonRow({OKBtn, CancelBtn, HelpBtn});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(flow);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();  // its stored size is right before it is first shown
  // In the middle of the screen until a stored position moves it.
  CentreOnScreen(this);

  connect(OKBtn, &QPushButton::clicked, this, GuardedSlot(dialogs_, [this] { OKBtnClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this,
          GuardedSlot(dialogs_, [this] { CancelBtnClick(); }));
  connect(FontButton, &QPushButton::clicked, this, GuardedSlot(dialogs_, [this] { FontClick(); }));
  // onHelp is looked up at the click, so it may be set after construction; while it is empty the
  // button does nothing.
  connect(HelpBtn, &QPushButton::clicked, this, [this] {
    if (onHelp) Guarded(dialogs_, onHelp);
  });
  LoadTerminalOptions();
}

void TTerminalOption::LoadTerminalOptions() {
  TerminalSettings s;
  // The checked button goes in as the starting value. On the first load that is 0, which the
  // constructor has just checked.
  s.flowControl = RadioGroup1->checkedId();
  LoadTerminalSettings(ini_, s);
  ComboBox2->setEditText(QString::fromStdString(s.speed));
  ComboBox1->setEditText(QString::fromStdString(s.port));
  fontName_ = s.font;
  fontSize_ = s.fontSize;
  // Without a stored name the terminal keeps the system's fixed font.
  font_ = s.font.empty() ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                         : QFont(QString::fromStdString(s.font));
  if (s.fontSize > 0) font_.setPointSize(s.fontSize);
  // button() returns null for an id outside 0 to 3, and the present choice then stays.
  if (QAbstractButton* b = RadioGroup1->button(s.flowControl)) b->setChecked(true);
  RestoreWindowPlacement(this, ini_, kPlacement, false);
}

TerminalSettings TTerminalOption::Settings() const {
  TerminalSettings s;
  s.speed = ComboBox2->currentText().toStdString();
  s.port = ComboBox1->currentText().toStdString();
  // The stored name and not font_.family(): until a font is chosen the name stays empty, although
  // font_ already holds the system's fixed font.
  s.font = fontName_;
  s.fontSize = fontSize_;
  s.flowControl = RadioGroup1->checkedId();
  return s;
}

void TTerminalOption::SaveTerminalOptions() {
  SaveTerminalSettings(ini_, Settings());
  StoreWindowPlacement(this, ini_, kPlacement);
}

void TTerminalOption::ApplyToTerminal(TerminalTarget& terminal) {
  // No font chosen yet: the terminal keeps its own fixed-pitch one.
  if (!fontName_.empty()) terminal.SetTerminalFont(font_);
  TerminalSettings s = Settings();
  terminal.OpenTerminalPort(s.port, StrToInt(s.speed), s.flowControl);
}

void TTerminalOption::OKBtnClick() {
  // A rate the port cannot take is never stored.
  std::string error = BaudRateTextError(ComboBox2->currentText().toStdString());
  if (!error.empty()) {
    dialogs_.Error(error);
    ComboBox2->setFocus();
    return;
  }
  // Stored and closed before the terminal is touched, so an exception from opening the port loses
  // neither step.
  SaveTerminalOptions();
  accept();
  if (openTerminal)
    if (TerminalTarget* t = openTerminal()) ApplyToTerminal(*t);
}

void TTerminalOption::CancelBtnClick() { reject(); }

// Cancel, Escape and the close box all arrive here, so the reload is written once.
void TTerminalOption::reject() {
  Guarded(dialogs_, [this] { LoadTerminalOptions(); });
  QDialog::reject();
}

void TTerminalOption::FontClick() {
  // Opens on the font the terminal shows, by the names the dialog lists.
  QFontDialog dialog(this);
  PrepareFixedFontDialog(dialog, font_);
  if (dialog.exec() != QDialog::Accepted) return;
  const QFont chosen = dialog.selectedFont();
  // The choice lives only in these three fields until OK stores it; a reload on Cancel replaces
  // them.
  font_ = chosen;
  fontName_ = chosen.family().toStdString();
  // pointSize() is -1 for a font sized in pixels. That becomes 0, which loading takes as no size
  // given.
  fontSize_ = std::max(chosen.pointSize(), 0);
}

}  // namespace kvo
