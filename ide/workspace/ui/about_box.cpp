/*
 * Builds a small modal-style box in one pass: a sunken panel with the program's picture beside
 * three lines of text, above an OK button that accepts the dialog.
 */
#include "about_box.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop_look.h"
#include "key_help.h"
#include "window_geometry.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("About");
  auto* panel = new QFrame;
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgramIcon = new QLabel;
  // The kvo:: prefix is needed: inside the class, plain ProgramIcon names the label, which hides
  // the function.
  ProgramIcon->setPixmap(kvo::ProgramIcon().pixmap(32, 32));
  ProductName = new QLabel;
  Version = new QLabel("C and assembly development for 68HC11 boards");
  Comments = new QLabel("For Linux");
  auto* texts = new QVBoxLayout;
  texts->addWidget(ProductName);
  texts->addWidget(Version);
  texts->addWidget(Comments);
  auto* panelLayout = new QHBoxLayout(panel);
  panelLayout->addWidget(ProgramIcon, 0, Qt::AlignTop);
  panelLayout->addLayout(texts);
  OKButton = new QPushButton("OK");
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // FormCreate
  ProductName->setText(kvo::kProductName);
  OKButton->setFocus();
  // The box stands in the middle of the screen, not of the main window.
  adjustSize();
  // Centring comes last, after the product name has been set and adjustSize has fitted the box to
  // it, so that it works from the final size.
  kvo::CentreOnScreen(this);
}
