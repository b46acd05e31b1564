#pragma once
// "Terminal Options": the terminal's port, baud rate, flow control and
// font, kept in the "Terminal" section. OK stores them (a baud rate that
// is no positive integer is refused first) and applies them to the open
// terminal; Cancel reloads the stored ones.

#include <QDialog>
#include <QFont>
#include <functional>

#include "dialogs.h"
#include "ini_file.h"
#include "terminal_settings.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace kvo {

// What applying the options needs of a terminal window.
class TerminalTarget {
 public:
  virtual ~TerminalTarget() = default;
  virtual void SetTerminalFont(const QFont& font) = 0;
  virtual void OpenTerminalPort(const std::string& port, int32_t baud, int flowMode) = 0;
};

class TTerminalOption : public QDialog {
  Q_OBJECT

 public:
  TTerminalOption(IniFile& ini, Dialogs& dialogs, QWidget* parent = nullptr);

  void LoadTerminalOptions();
  void SaveTerminalOptions();
  // The font, then the port with its rate and flow control; throws
  // ConvertError for a rate that is no integer.
  void ApplyToTerminal(TerminalTarget& terminal);
  // Saves once more when the program ends.
  void FormDestroy() { SaveTerminalOptions(); }

  TerminalSettings Settings() const;
  // The open terminal window, if any, for OK to apply the options to.
  std::function<TerminalTarget*()> openTerminal;
  // Help topic 1014.
  std::function<void()> onHelp;

  QComboBox* ComboBox1;  // Com Port
  QComboBox* ComboBox2;  // Baud Rate
  QButtonGroup* RadioGroup1;  // Flow Control
  QPushButton* FontButton;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

 public slots:
  // Escape and the close box too: the stored settings come back.
  void reject() override;

 private slots:
  void OKBtnClick();
  void CancelBtnClick();
  void FontClick();

 private:
  IniFile& ini_;
  Dialogs& dialogs_;
  QFont font_;
  // As stored: no name and size 0 until a font is chosen.
  std::string fontName_;
  int fontSize_ = 0;
};

}  // namespace kvo
