#pragma once
// "Downloading Status": the progress of a running download and its Cancel
// button. Cancel and closing the window both set the cancel flag; the
// download closes the window when it ends.

#include <QPointer>
#include <QWidget>

#include "download_status_window.h"

class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QPushButton;

namespace kvo {

class CancelForm : public QWidget {
  Q_OBJECT

 public:
  explicit CancelForm(QWidget* parent = nullptr);

  // 0 to 100; more shows as 100.
  void SetProgress(int percent);
  int Progress() const;
  QPushButton* cancelButton() const { return bitBtn1_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void BitBtn1Click();

 private:
  QPushButton* bitBtn1_;
  QProgressBar* ovcMeter1_;
};

// One new window per download, as an MDI child when there is an area.
class QtDownloadStatusWindow : public DownloadStatusWindow {
 public:
  explicit QtDownloadStatusWindow(QMdiArea* area = nullptr) : area_(area) {}
  void Open() override;
  bool IsOpen() const override { return !form_.isNull(); }
  void SetProgress(int percent) override;
  void Close() override;
  CancelForm* form() const { return form_; }

 private:
  QMdiArea* area_;
  QPointer<CancelForm> form_;
  QPointer<QMdiSubWindow> sub_;
};

}  // namespace kvo
