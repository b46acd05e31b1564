#pragma once
// "HC11 Options": where the bootstrap download writes, the board's echo,
// bulk erase and the bootload baud rate, kept in the "Terminal" section.

#include <QDialog>

#include "dialogs.h"
#include "hc11_options.h"
#include "ini_file.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kvo {

class TTargetHC11Option : public QDialog {
  Q_OBJECT

 public:
  // programDirectory ends in "/": where the bootloader files are.
  TTargetHC11Option(IniFile& ini, Dialogs& dialogs, std::string programDirectory,
                    QWidget* parent = nullptr);

  void LoadTargetOptions();
  void SaveTargetOptions();
  void FormDestroy() { SaveTargetOptions(); }
  // The confirmed settings, for the bootstrap download.
  Hc11Options Options() const;

  QButtonGroup* RadioGroup3;  // Bootloader Programming
  QGroupBox* GroupBox1;       // Internal EEPROM
  QCheckBox* CheckBox1;       // Bulk Erase
  QGroupBox* RadioGroup2Box;
  QButtonGroup* RadioGroup2;  // HW Echo Mode
  QButtonGroup* RadioGroup1;  // Bootload Baud Rate
  QLineEdit* Edit1;           // the custom rate
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 public slots:
  // Escape and the close box too: the stored settings come back.
  void reject() override;

 private slots:
  void OKBtnClick();
  void CancelBtnClick();
  void UpdateControls();
  void RadioGroup1Click();

 private:
  IniFile& ini_;
  Dialogs& dialogs_;
  std::string programDirectory_;
};

}  // namespace kvo
