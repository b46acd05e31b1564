#include "editor_option_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "edit_form.h"
#include "editor_dialogs.h"
#include "guarded.h"
#include "ini_file.h"
#include "str_to_int.h"
#include "window_geometry.h"

namespace kvo {

namespace {

const char* const kPlacementSection = "Editor Option";

}  // namespace

QFont EffectiveEditorFont(const QFont& chosen) {
  QFontInfo info(chosen);
  // QFontInfo describes the font the system really matched, so a different family name means the
  // chosen one was substituted. Even a fixed-pitch substitute is refused here and takes the
  // fallback below.
  if (info.fixedPitch() && info.family().compare(chosen.family(), Qt::CaseInsensitive) == 0)
    return chosen;
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // A QFont is sized in points or in pixels and returns -1 for the other, so the fallback copies
  // whichever is set.
  if (chosen.pointSize() > 0) f.setPointSize(chosen.pointSize());
  else if (chosen.pixelSize() > 0) f.setPixelSize(chosen.pixelSize());
  f.setBold(chosen.bold());
  f.setItalic(chosen.italic());
  return f;
}

void PrepareFixedFontDialog(QFontDialog& dialog, const QFont& current) {
  dialog.setWindowTitle("Font");
  dialog.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
  // The sample beside the effects takes its height from them: it keeps
  // that height when they go.
  QGroupBox* effects = nullptr;
  for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
    if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget())) effects = group;
    else effect->hide();
  }
  if (effects) {
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
      if (group != effects && group->findChild<QLineEdit*>())
        group->setMinimumHeight(effects->sizeHint().height());
    effects->hide();
  }
  // The family and style by the names the dialog lists ("DejaVu Sans
  // Mono", "Book"), not by an alias such as "Monospace" or a style it
  // cannot find, for which it would take its lists' first entries.
  QFont shown = EffectiveEditorFont(current);
  const QFontInfo info(shown);
  shown.setFamily(info.family());
  shown.setStyleName(info.styleName());
  dialog.setCurrentFont(shown);
}

QFont TEditorOption::LayoutFont() {
  QFont f(QStringLiteral("Terminal"));
  f.setPixelSize(13);
  return f;
}

TEditorOption::TEditorOption(IniFile& mainIni, Dialogs& dialogs, EditorDialogs& editorDialogs,
                             std::function<std::vector<EditorWindow*>()> editorWindows,
                             QWidget* parent)
    : QDialog(parent),
      ini_(mainIni),
      dialogs_(dialogs),
      editorDialogs_(editorDialogs),
      editorWindows_(std::move(editorWindows)),
      font_(LayoutFont()),
      acceptedFont_(font_) {
  setWindowTitle("Editor");
  setModal(true);
  setProperty("helpContext", 1014);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setEditable(true);
  ComboBox1->addItems({"8", "4", "3"});
  CheckBox1 = new QCheckBox("Auto Indent", this);
  CheckBox2 = new QCheckBox("Insert spaces as TABs", this);
  CheckBox3 = new QCheckBox("Print with line numbers", this);
  CheckBox4 = new QCheckBox("Print with left margin", this);
  CheckBox5 = new QCheckBox("Syntax Highlight On", this);
  fontSample_ = new QLabel(this);
  fontSample_->setObjectName("FontSample");
  OKBtn = new QPushButton("OK", this);
  CancelBtn = new QPushButton("Cancel", this);
  HelpBtn = new QPushButton("Help", this);
  Button1 = new QPushButton("Font", this);
  OKBtn->setDefault(true);

  auto* form = new QFormLayout;
  form->addRow("Tab size", ComboBox1);
  auto* boxes = new QVBoxLayout;
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) boxes->addWidget(c);
  boxes->addWidget(fontSample_);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn, Button1}) buttons->addWidget(b);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addLayout(boxes);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(buttons);
  // A fixed dialog border.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Its real size from the start: the placement stored at the end of a
  // run in which it was never shown is this one.
  adjustSize();
  CentreOnScreen(this);

  connect(OKBtn, &QPushButton::clicked, this, &TEditorOption::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TEditorOption::CancelBtnClick);
  connect(Button1, &QPushButton::clicked, this, &TEditorOption::Button1Click);
  connect(HelpBtn, &QPushButton::clicked, this, [this] { emit HelpRequested(1014); });
  LoadEditorOptions();
}

void TEditorOption::LoadEditorOptions() {
  EditorOptions o = kvo::LoadEditorOptions(ini_);
  ComboBox1->setEditText(QString::fromStdString(o.tabSize));
  CheckBox1->setChecked(o.autoIndent);
  CheckBox2->setChecked(o.softTabs);
  CheckBox3->setChecked(o.printLineNumbers);
  CheckBox4->setChecked(o.printLeftMargin);
  CheckBox5->setChecked(o.syntaxHighlight);
  // Without a stored name the layout's font comes back, so that a font
  // chosen and then cancelled is really undone.
  font_ = o.font.empty() ? LayoutFont() : acceptedFont_;
  if (!o.font.empty()) font_.setFamily(QString::fromStdString(o.font));
  // With no stored name and a size of 0 the font stays Terminal at 13 pixels; a stored size of 10
  // replaces the pixel size with 10 points.
  if (o.fontSize > 0) font_.setPointSize(o.fontSize);
  acceptedFont_ = font_;
  ShowFont();
  kvo::RestoreWindowPlacement(this, ini_, kPlacementSection, false);
}

void TEditorOption::SaveEditorOptions() {
  kvo::SaveEditorOptions(ini_, CurrentOptions());
  kvo::StoreWindowPlacement(this, ini_, kPlacementSection);
}

EditorOptions TEditorOption::CurrentOptions() const {
  EditorOptions o;
  o.tabSize = ComboBox1->currentText().toStdString();
  o.autoIndent = CheckBox1->isChecked();
  o.softTabs = CheckBox2->isChecked();
  o.printLineNumbers = CheckBox3->isChecked();
  o.printLeftMargin = CheckBox4->isChecked();
  o.syntaxHighlight = CheckBox5->isChecked();
  o.font = font_.family().toStdString();
  // A font sized in pixels has no point size; 0 leaves it to the system.
  o.fontSize = std::max(0, font_.pointSize());
  return o;
}

void TEditorOption::ApplyEditorOptions(TEditForm& window) const {
  // The options go first: when they throw on a bad tab size, the window's font is not touched
  // either.
  window.Logic().ApplyOptions(CurrentOptions());
  if (!font_.family().isEmpty()) window.TextEditor()->SetEditorFont(EffectiveEditorFont(font_));
}

bool TEditorOption::PrintWithLineNumbers() const { return CheckBox3->isChecked(); }
bool TEditorOption::PrintWithLeftMargin() const { return CheckBox4->isChecked(); }

void TEditorOption::OKBtnClick() {
  Guarded(dialogs_, [&] {
    // A tab size that is no number keeps the dialog open with nothing
    // saved, rather than store a value every editor window would fail on.
    StrToInt(ComboBox1->currentText().toStdString());
    // Saving precedes applying. When the save throws, no window has changed, acceptedFont_ still
    // holds the earlier font and accept() is not reached, so the dialog stays open.
    SaveEditorOptions();
    acceptedFont_ = font_;
    if (editorWindows_)
      for (EditorWindow* w : editorWindows_())
        if (auto* form = dynamic_cast<TEditForm*>(w)) ApplyEditorOptions(*form);
    accept();
  });
}

void TEditorOption::CancelBtnClick() {
  Guarded(dialogs_, [&] { LoadEditorOptions(); });
  reject();
}

void TEditorOption::Button1Click() {
  Guarded(dialogs_, [&] {
    if (std::optional<QFont> f = editorDialogs_.ChooseFixedFont(this, font_)) {
      // Only font_ changes here; acceptedFont_ waits for OK, so that Cancel can still go back to
      // it.
      font_ = *f;
      ShowFont();
    }
  });
}

void TEditorOption::ShowFont() {
  // Named as the editor shows it: a stored name the system lacks stands
  // for the system's fixed-pitch font.
  QFont shown = EffectiveEditorFont(font_);
  fontSample_->setFont(shown);
  QString size = shown.pointSize() > 0 ? QString::number(shown.pointSize()) + " pt"
                                       : QString::number(shown.pixelSize()) + " px";
  fontSample_->setText(QFontInfo(shown).family() + ", " + size);
}

void TEditorOption::keyPressEvent(QKeyEvent* event) {
  // Esc stands for the Cancel button; the window's close command keeps
  // the edited values.
  if (event->key() == Qt::Key_Escape) {
    // QDialog's own Esc handling only calls reject(), which would leave the edited values in the
    // controls for the next showing.
    CancelBtnClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace kvo
