#pragma once
// The compiler options dialog's linker page as the linker configuration
// wizard fills it: the texts and the check box are set as if typed, and
// the options dialog's own OK or Cancel keeps or drops them.

#include <QCheckBox>
#include <QLineEdit>

#include "compiler_option_dialog.h"
#include "linker_wizard.h"

class CompilerLinkerFields : public kvo::LinkerFields {
 public:
  explicit CompilerLinkerFields(TCompilerOption& dialog) : dialog_(dialog) {}

  void SetLinkerFields(const kvo::LinkerSetup& s) override {
    dialog_.Edit9->setText(QString::fromStdString(s.text));
    dialog_.Edit12->setText(QString::fromStdString(s.data));
    dialog_.Edit8->setText(QString::fromStdString(s.libraries));
    dialog_.Edit16->setText(QString::fromStdString(s.crts));
    dialog_.Edit14->setText(QString::fromStdString(s.stack));
    dialog_.FloatingPointCheckBox->setChecked(s.libfp);
  }

 private:
  TCompilerOption& dialog_;
};
