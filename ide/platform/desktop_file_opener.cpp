/*
 * Passes the path to Qt's desktop services as a file URL, keeping '#' literal.
 */
#include "desktop_file_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace kvo {

bool DesktopFileOpener::OpenFile(const std::string& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace kvo
