/*
 * Shows HTML pages from the program's resources in a browser pane, beside a result list that stays
 * hidden until a search. The constructor wires the widgets, reads the pages once into titles and
 * plain text, and opens the contents page; searches then run over that copy. The public entry
 * points set up the page or the results first and then call Present, which settles modality and
 * brings the window to the front.
 */
#include "help_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "help_topics.h"
#include "window_geometry.h"

namespace {

constexpr const char* kPageDir = ":/help/";

// QDir and QFile take the ":/help/" form of the path while the browser takes a URL, so "a.html"
// becomes "qrc:/help/a.html".
QUrl PageUrl(const QString& page) { return QUrl("qrc" + QString(kPageDir) + page); }

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("HelpWindow");
  setWindowTitle("KVO11 for Windows Help");
  BackBtn = new QPushButton("&Back", this);
  ForwardBtn = new QPushButton("&Forward", this);
  ContentsBtn = new QPushButton("&Contents", this);
  SearchEdit = new QLineEdit(this);
  SearchEdit->setPlaceholderText("Search");
  SearchEdit->setClearButtonEnabled(true);
  Results = new QListWidget(this);
  Results->hide();
  Browser = new QTextBrowser(this);
  Browser->setSearchPaths({kPageDir});

  auto* bar = new QHBoxLayout;
  for (QPushButton* b : {BackBtn, ForwardBtn, ContentsBtn}) {
    b->setAutoDefault(false);
    bar->addWidget(b);
  }
  bar->addWidget(SearchEdit, 1);
  auto* split = new QSplitter(this);
  split->addWidget(Results);
  split->addWidget(Browser);
  split->setStretchFactor(1, 1);
  split->setSizes({240, 520});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(split, 1);
  resize(760, 560);

  // The history is empty at first, and the browser's signals switch these buttons from then on.
  BackBtn->setEnabled(false);
  ForwardBtn->setEnabled(false);
  connect(BackBtn, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(ForwardBtn, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QPushButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QPushButton::setEnabled);
  connect(ContentsBtn, &QPushButton::clicked, this, [this] { OpenPage(kvo::kHelpContentsPage); });
  connect(SearchEdit, &QLineEdit::textChanged, this, &THelpWindow::UpdateResults);
  // Enter opens the chosen result, or the first when none is chosen; with no results it does
  // nothing.
  connect(SearchEdit, &QLineEdit::returnPressed, this, [this] {
    if (Results->count() == 0) return;
    if (!Results->currentItem()) Results->setCurrentRow(0);
    OpenResult();
  });
  connect(Results, &QListWidget::itemActivated, this, &THelpWindow::OpenResult);
  connect(Results, &QListWidget::itemClicked, this, &THelpWindow::OpenResult);

  LoadPages();
  OpenPage(kvo::kHelpContentsPage);
}

void THelpWindow::LoadPages() {
  const QStringList names = QDir(kPageDir).entryList({"*.html"}, QDir::Files, QDir::Name);
  for (const QString& name : names) {
    QFile f(kPageDir + name);
    // A page that cannot be opened is left out of the search, and the others still load.
    if (!f.open(QIODevice::ReadOnly)) continue;
    // Parsing the page yields its title and the text without tags, so a search matches what the
    // reader sees and not the markup.
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    pages_.push_back({name.toStdString(), doc.metaInformation(QTextDocument::DocumentTitle).toStdString(),
                      doc.toPlainText().toStdString()});
  }
}

void THelpWindow::OpenPage(const QString& page) { Browser->setSource(PageUrl(page)); }

void THelpWindow::UpdateResults() {
  Results->clear();
  for (const kvo::HelpPageText* p : kvo::SearchHelp(pages_, SearchEdit->text().toStdString())) {
    auto* item = new QListWidgetItem(QString::fromStdString(p->title), Results);
    // The row shows the title; the file name travels in UserRole, where OpenResult reads it back.
    item->setData(Qt::UserRole, QString::fromStdString(p->page));
  }
  Results->show();
}

void THelpWindow::OpenResult() {
  if (QListWidgetItem* item = Results->currentItem()) OpenPage(item->data(Qt::UserRole).toString());
}

void THelpWindow::Present() {
  QWidget* modal = QApplication::activeModalWidget();
  // With a dialog open and the help not yet modal, the two flags differ and the window turns
  // modal; once no dialog is open, the next call turns it back.
  bool overDialog = modal && modal != this;
  bool isModal = windowModality() != Qt::NonModal;
  if (overDialog != isModal) {
    // Modality is taken when the window is shown.
    hide();
    setWindowModality(overDialog ? Qt::ApplicationModal : Qt::NonModal);
  }
  // Centred on the first showing only, so a place the user moved it to is kept.
  if (!placed_) {
    kvo::CentreOnScreen(this);
    placed_ = true;
  }
  show();
  raise();
  activateWindow();
}

void THelpWindow::ShowContents() {
  Results->hide();
  OpenPage(kvo::kHelpContentsPage);
  Present();
  Browser->setFocus();
}

void THelpWindow::ShowSearch() {
  // The other entry points hide the list, so it is refilled here from whatever text the search box
  // still holds.
  UpdateResults();
  Present();
  SearchEdit->setFocus();
  SearchEdit->selectAll();
}

void THelpWindow::ShowTopic(int context) {
  Results->hide();
  const kvo::HelpTopic* topic = kvo::HelpTopicFor(context);
  // A context without a topic falls back to the contents page.
  OpenPage(topic ? QString::fromStdString(topic->page) : QString(kvo::kHelpContentsPage));
  Present();
  Browser->setFocus();
}

QString THelpWindow::CurrentPage() const { return Browser->source().fileName(); }

QString THelpWindow::CurrentTitle() const { return Browser->documentTitle(); }

// A missing property fails the conversion, and zero or a negative number is passed over, so the
// climb goes on: a button without the property inside a dialog that carries 2000 gives 2000. A
// null widget gives 0.
int HelpContextOf(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    bool ok = false;
    int context = w->property("helpContext").toInt(&ok);
    if (ok && context > 0) return context;
  }
  return 0;
}
