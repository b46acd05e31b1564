/*
 * Reads and writes whole files and converts their bytes to and from the UTF-8 the editor holds.
 * The format found by DecodeTextFile must come back to EncodeTextFile at the save, or a Latin-1
 * file would change its encoding.
 */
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

std::string Reason(const QString& what, const QString& path, const QString& error) {
  return (what + " \"" + path + "\": " + error).toStdString();
}

}  // namespace

DecodedText DecodeTextFile(const QByteArray& bytes) {
  DecodedText d;
  // Plain ASCII and an empty file count as UTF-8. A byte E9 before a space does not, so it is read
  // as Latin-1, held as C3 A9 and encoded as E9 again.
  d.format.utf8 = QUtf8StringView(bytes).isValidUtf8();
  d.utf8 = d.format.utf8 ? bytes : QString::fromLatin1(bytes).toUtf8();
  return d;
}

QByteArray EncodeTextFile(const QByteArray& utf8, const TextFileFormat& format) {
  if (format.utf8) return utf8;
  const QString t = QString::fromUtf8(utf8);
  // Checked first because toLatin1 would put a substitute for such a character without an error.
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
  // readAll has no failure result of its own, so only error() tells a broken read from a whole
  // file.
  if (f.error() != QFileDevice::NoError)
    throw EditorFileError(Reason("Cannot read", path, f.errorString()));
  return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  SaveFileContents(path.toStdString(),
                   std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace kvo
