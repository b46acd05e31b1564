#include "text_file_codec.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "editor_control.h"

namespace fs = std::filesystem;

namespace kvo {

namespace {

std::string Reason(const QString& what, const QString& path, const QString& error) {
  return (what + " \"" + path + "\": " + error).toStdString();
}

}  // namespace

DecodedText DecodeTextFile(const QByteArray& bytes) {
  DecodedText d;
  d.format.utf8 = QUtf8StringView(bytes).isValidUtf8();
  d.utf8 = d.format.utf8 ? bytes : QString::fromLatin1(bytes).toUtf8();
  return d;
}

QByteArray EncodeTextFile(const QByteArray& utf8, const TextFileFormat& format) {
  if (format.utf8) return utf8;
  const QString t = QString::fromUtf8(utf8);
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

void WriteFileAtomically(const QString& qpath, const QByteArray& bytes) {
  const std::string path = qpath.toStdString();
  auto fail = [&](int err) {
    throw EditorFileError(Reason("Cannot write", qpath, QString::fromLocal8Bit(std::strerror(err))));
  };
  // Write through a symbolic link to the file it names, and keep its mode.
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    target = fs::weakly_canonical(target, ec);
    if (ec) fail(ec.value());
  }
  struct stat st;
  const bool exists = ::stat(target.c_str(), &st) == 0;
  std::string temp = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) fail(errno);
  auto abandon = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    fail(err);
  };
  mode_t mode = 0666;
  if (exists) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  if (::fchmod(fd, mode) != 0) abandon(errno);
  const char* data = bytes.constData();
  size_t left = static_cast<size_t>(bytes.size());
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) abandon(errno);
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) abandon(errno);
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    fail(err);
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    fail(err);
  }
}

}  // namespace kvo
