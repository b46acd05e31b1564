#include "qt_file_dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

namespace kvo {
namespace {

// Qt's own dialog opens small enough to cut off its Size, Type and Date
// columns; this size shows them beside a name of some length.
constexpr QSize kRoomForColumns(900, 560);

void MakeRoomForColumns(QFileDialog& dialog) {
  QSize size = dialog.sizeHint().expandedTo(kRoomForColumns);
  QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
  if (screen) size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  dialog.resize(size);
  // The detail columns keep their narrow first widths however wide the
  // dialog is: Size, Type and Date follow their texts, Name takes the rest.
  if (auto* details = dialog.findChild<QTreeView*>()) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    for (int column = 1; column < header->count(); ++column)
      header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // The side bar as wide as its longest place name.
  if (auto* splitter = dialog.findChild<QSplitter*>()) {
    const int side = dialog.fontMetrics().horizontalAdvance("Computer") * 2;
    splitter->setSizes({side, size.width() - side});
  }
}

}  // namespace

std::optional<std::string> QtFileDialogs::OpenFile(const FileDialogRequest& request) {
  return Run(request, false);
}

std::optional<std::string> QtFileDialogs::SaveFile(const FileDialogRequest& request) {
  return Run(request, true);
}

std::vector<std::string> QtFileDialogs::OpenFiles(const FileDialogRequest& r) {
  QFileDialog dialog(parent_, QString::fromStdString(r.title),
                     QString::fromStdString(r.initialDir), QString::fromStdString(r.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  MakeRoomForColumns(dialog);
  std::vector<std::string> chosen;
  if (dialog.exec() != QDialog::Accepted) return chosen;
  for (const QString& f : dialog.selectedFiles())
    chosen.push_back(QFileInfo(f).absoluteFilePath().toStdString());
  return chosen;
}

std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& r, bool save) {
  QFileDialog dialog(parent_, QString::fromStdString(r.title),
                     QString::fromStdString(r.initialDir), QString::fromStdString(r.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile
                          : r.mustExist ? QFileDialog::ExistingFile
                                        : QFileDialog::AnyFile);
  MakeRoomForColumns(dialog);
  if (!r.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExt));
  if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath().toStdString();
}

}  // namespace kvo
