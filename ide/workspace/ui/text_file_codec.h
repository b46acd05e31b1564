#pragma once
// Turns a file's bytes into the editor's text and back without losing a
// byte: UTF-8 when the bytes are valid UTF-8, Latin-1 (which maps every
// byte) otherwise. The editor holds UTF-8 with every line end as it is
// in the file (CR LF, LF or a lone CR), so nothing else changes.

#include <QByteArray>
#include <QString>

namespace kvo {

struct TextFileFormat {
  bool utf8 = true;
  bool operator==(const TextFileFormat&) const = default;
};

struct DecodedText {
  QByteArray utf8;  // the text as the editor holds it
  TextFileFormat format;
};

DecodedText DecodeTextFile(const QByteArray& bytes);

// The bytes of the editor's text in format. Throws EditorFileError when
// the text holds a character the format's encoding cannot hold.
QByteArray EncodeTextFile(const QByteArray& utf8, const TextFileFormat& format);

// Reads the whole file; throws EditorFileError with the system's reason.
QByteArray ReadWholeFile(const QString& path);
// Saves the bytes as the file, keeping its mode, owner, group and links
// and writing through a symbolic link (SaveFileContents). Throws
// EditorFileError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace kvo
