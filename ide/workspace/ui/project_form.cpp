/*
 * Builds the project window and keeps it in step with the kvo::Project it owns. Clicks and edits
 * go to the project; the changed handler set on it runs Refresh, which copies caption, entries and
 * private make file back into the widgets. The project thus holds the state and the widgets show
 * it. Closing asks the project first, then stores the placement, and closes the project last.
 */
#include "project_form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "guarded_slot.h"
#include "window_geometry.h"

// The return type is deduced from the body, so this definition must stand before the constructor
// that uses it.
template <typename Fn>
auto TProjectForm::Guard(Fn fn) {
  return kvo::GuardedSlot(services_.dialogs, std::move(fn));
}

TProjectForm::TProjectForm(kvo::ProjectServices services, QWidget* parent)
    : QWidget(parent), services_(services),
      project_(std::make_unique<kvo::Project>(services)) {
  setObjectName("ProjectForm");
  setStatusTip("Project Window");
  setProperty("helpContext", kHelpContext);
  resize(kWidth, kHeight);

  ListBox1 = new QListWidget(this);
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setUniformItemSizes(true);

  auto* fileList = new QGroupBox("File List", this);
  Button1 = new QPushButton("&Add", fileList);
  Button2 = new QPushButton("&Remove", fileList);
  auto* fileRow = new QHBoxLayout(fileList);
  fileRow->addWidget(Button1);
  fileRow->addWidget(Button2);

  Button3 = new QPushButton("Build!", this);

  GroupBox1 = new QGroupBox("Private Make Section", this);
  Edit1 = new QLineEdit(GroupBox1);
  Button5 = new QPushButton("Browse", GroupBox1);
  auto* makeRow = new QHBoxLayout(GroupBox1);
  makeRow->addWidget(Edit1, 1);
  makeRow->addWidget(Button5);

  BitBtn1 = new QPushButton("&Help", this);
  // The panel under the list has a topic of its own.
  for (QWidget* w : std::initializer_list<QWidget*>{fileList, Button3, GroupBox1})
    w->setProperty("helpContext", kPanelHelpContext);

  // The file list's buttons, Build! and Help in one row, the private make
  // field on a row of its own, so that the field keeps a readable width
  // and the window stays narrow enough to tile.
  Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance('x') * 24);
  auto* commands = new QHBoxLayout;
  commands->addWidget(fileList);
  commands->addStretch(1);
  commands->addWidget(Button3, 0, Qt::AlignBottom);
  commands->addWidget(BitBtn1, 0, Qt::AlignBottom);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1, 1);
  layout->addLayout(commands);
  layout->addWidget(GroupBox1);

  connect(Button1, &QPushButton::clicked, this, Guard([this] { project_->AddFiles(); }));
  connect(Button2, &QPushButton::clicked, this,
          Guard([this] { project_->RemoveEntries(SelectedEntries()); }));
  connect(ListBox1, &QListWidget::itemDoubleClicked, this,
          Guard([this] { project_->OpenEntries(SelectedEntries()); }));
  connect(Button3, &QPushButton::clicked, this, Guard([this] {
            if (build_) build_();
          }));
  connect(BitBtn1, &QPushButton::clicked, this, Guard([this] {
            if (help_) help_(kHelpContext);
          }));
  connect(Button5, &QPushButton::clicked, this, Guard([this] { project_->BrowsePrivateMake(); }));
  // Like the field's change event: every change marks the project
  // modified, whoever makes it.
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
    kvo::Guarded(services_.dialogs, [&] { project_->SetPrivateMake(text.toStdString()); });
  });
  project_->SetChangedHandler([this] { Refresh(); });
  Refresh();
}

// The handler captures this, so it is detached before the members go; a change during the
// project's own destruction then reaches no half-destroyed window.
TProjectForm::~TProjectForm() { project_->SetChangedHandler({}); }

void TProjectForm::Refresh() {
  setWindowTitle(QString::fromStdString(project_->Caption()));
  const auto& entries = project_->Entries();
  // Rebuilding clears the selection, so it happens only when the entries differ: with 2 rows and 3
  // entries same starts false, the loop is skipped and the list is refilled.
  bool same = ListBox1->count() == int(entries.size());
  for (int i = 0; same && i < ListBox1->count(); ++i)
    same = ListBox1->item(i)->text().toStdString() == entries[i];
  if (!same) {
    ListBox1->clear();
    for (const std::string& e : entries) {
      auto* item = new QListWidgetItem(QString::fromStdString(e), ListBox1);
      item->setSizeHint(QSize(0, kRowHeight));
    }
  }
  QString make = QString::fromStdString(project_->PrivateMake());
  // setText moves the cursor to the end, so writing back what the user is typing mid-text would
  // displace it. The test also ends the round from textChanged through the project to here.
  if (Edit1->text() != make) Edit1->setText(make);
}

// Row numbers serve as entry indices because Refresh adds the rows in entry order; rows 0 and 2
// selected give {0, 2}.
std::vector<size_t> TProjectForm::SelectedEntries() const {
  std::vector<size_t> rows;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) rows.push_back(size_t(i));
  return rows;
}

bool TProjectForm::CanClose() {
  return project_->AskSaveProject(kvo::MsgButtons::YesNoCancel) != kvo::MsgAnswer::Cancel;
}

void TProjectForm::closeEvent(QCloseEvent* e) {
  // Starts as false, so an exception during the questions leaves the window open.
  bool mayClose = false;
  kvo::Guarded(services_.dialogs, [&] {
    bool running = commandRunning_ && commandRunning_();
    // The save question comes second and is skipped when the project already refuses. Without a
    // commandRunning_ query, no command counts as running.
    mayClose = project_->MayCloseNow(running) && CanClose();
  });
  if (!mayClose) {
    e->ignore();
    return;
  }
  // Guarded apart from the project's close, so a failure to store the placement does not keep the
  // project from closing.
  kvo::Guarded(services_.dialogs,
               [&] { kvo::StoreWindowState(this, services_.mainIni, kvo::kProjectSection); });
  kvo::Guarded(services_.dialogs, [&] { project_->Close(); });
  e->accept();
}
