#pragma once
// The built-in help's window: the pages compiled into the program, with
// back, forward, contents and a search over every page. One window for the
// whole run; each help command brings it up on the page asked for.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

#include "help_file.h"
#include "help_search.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;

class THelpWindow : public QWidget, public kvo::HelpViewer {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  void ShowContents() override;
  void ShowSearch() override;
  void ShowTopic(int context) override;

  // The file name of the page on show, and its title.
  QString CurrentPage() const;
  QString CurrentTitle() const;
  // The pages of the help, read from the program's resources.
  const std::vector<kvo::HelpPageText>& Pages() const { return pages_; }

  QPushButton *BackBtn, *ForwardBtn, *ContentsBtn;
  QLineEdit* SearchEdit;
  QListWidget* Results;
  QTextBrowser* Browser;

 private:
  void LoadPages();
  void OpenPage(const QString& page);
  void UpdateResults();
  void OpenResult();
  // Shows the window; above a modal dialog, the help is modal in its turn
  // so that it takes input at all.
  void Present();

  std::vector<kvo::HelpPageText> pages_;
  bool placed_ = false;
};

// The help context that a widget or the nearest of its parents carries
// (the "helpContext" property), or 0.
int HelpContextOf(const QWidget* widget);

// What a window's Help button does: the topic the window carries.
inline std::function<void()> HelpOfWindow(kvo::HelpFile& help, const QWidget* window) {
  return [&help, window] { help.Topic(HelpContextOf(window)); };
}
