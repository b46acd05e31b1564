/*
 * Shows a download's percentage and turns a click or a close into the cancel flag, the form's only
 * word back to the download. The window class makes a new form at each Open and follows it through
 * QPointers, since Qt deletes it after closing; once they are null, SetProgress and Close do
 * nothing.
 */
#include "cancel_form.h"

#include <QCloseEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "cancel_flag.h"

namespace kvo {

CancelForm::CancelForm(QWidget* parent) : QWidget(parent) {
  setWindowTitle("Downloading Status");
  setAttribute(Qt::WA_DeleteOnClose);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  ovcMeter1_ = new QProgressBar(this);
  ovcMeter1_->setRange(0, 100);
  ovcMeter1_->setValue(0);
  ovcMeter1_->setFormat("%p%");
  bitBtn1_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ovcMeter1_);
  layout->addWidget(bitBtn1_, 0, Qt::AlignHCenter);
  connect(bitBtn1_, &QPushButton::clicked, this, &CancelForm::BitBtn1Click);
  setFixedSize(260, 100);
}

// QProgressBar ignores a value outside its range, so 130 would leave the old reading; clamped, it
// shows 100.
void CancelForm::SetProgress(int percent) { ovcMeter1_->setValue(std::clamp(percent, 0, 100)); }

int CancelForm::Progress() const { return ovcMeter1_->value(); }

void CancelForm::BitBtn1Click() { SetCancelFlag(true); }

void CancelForm::closeEvent(QCloseEvent* event) {
  // Closing the window is a cancel too.
  BitBtn1Click();
  event->accept();
}

void QtDownloadStatusWindow::Open() {
  auto* form = new CancelForm;
  form_ = form;
  if (area_) {
    sub_ = area_->addSubWindow(form, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    sub_->setAttribute(Qt::WA_DeleteOnClose);
    QRect a = area_->viewport()->rect();
    // A 280 by 140 sub-window in an 800 by 600 view, centre (399, 299), goes to (259, 229).
    sub_->move(a.center() - QPoint(sub_->width() / 2, sub_->height() / 2));
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    form->move(screen->availableGeometry().center() - form->rect().center());
  }
  form->show();
}

void QtDownloadStatusWindow::SetProgress(int percent) {
  if (form_) form_->SetProgress(percent);
}

void QtDownloadStatusWindow::Close() {
  // Closing from here passes through closeEvent too, so the cancel flag is set afterwards.
  if (sub_)
    sub_->close();
  else if (form_)
    form_->close();
}

}  // namespace kvo
