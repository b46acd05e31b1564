#include "text_file_codec.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor_control.h"
#include "file_saving.h"

namespace fs = std::filesystem;

namespace kvo {

namespace {

bool EveryLineFeedAfterCr(const QByteArray& bytes) {
  bool any = false;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i == 0 || bytes[i - 1] != '\r') return false;
    any = true;
  }
  return any;
}

std::string Reason(const QString& what, const QString& path, const QString& error) {
  return (what + " \"" + path + "\": " + error).toStdString();
}

}  // namespace

DecodedText DecodeTextFile(const QByteArray& bytes) {
  DecodedText d;
  QString utf8 = QString::fromUtf8(bytes);
  d.format.utf8 = utf8.toUtf8() == bytes;
  d.text = d.format.utf8 ? utf8 : QString::fromLatin1(bytes);
  for (char16_t c : {char16_t{kCarriageReturnMarker}, char16_t{0x2029}, char16_t{0xFDD0},
                     char16_t{0xFDD1}})
    if (d.text.contains(QChar(c))) d.format.keptExactly = false;
  d.format.crlf = EveryLineFeedAfterCr(bytes);
  if (d.format.crlf) d.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  d.text.replace(QChar(u'\r'), QChar(kCarriageReturnMarker));
  return d;
}

QByteArray EncodeTextFile(const QString& text, const TextFileFormat& format) {
  if (!format.keptExactly)
    throw EditorFileError(
        "The file holds characters the editor cannot keep as they are; it is not written, "
        "so that they are not changed");
  QString t = text;
  if (format.crlf) t.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  t.replace(QChar(kCarriageReturnMarker), QChar(u'\r'));
  if (format.utf8) return t.toUtf8();
  for (QChar c : t)
    if (c.unicode() > 0xFF)
      throw EditorFileError("The text holds the character \"" + QString(c).toStdString() +
                            "\", which this file's Latin-1 encoding cannot hold");
  return t.toLatin1();
}

QByteArray ReadWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw EditorFileError(Reason("Cannot read", path, f.errorString()));
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError)
    throw EditorFileError(Reason("Cannot read", path, f.errorString()));
  return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  SaveFileContents(path.toStdString(),
                   std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace kvo
