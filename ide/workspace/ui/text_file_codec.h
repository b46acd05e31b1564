#pragma once
// Turns a file's bytes into the editor's text and back without losing a
// byte: UTF-8 when the bytes are valid UTF-8, Latin-1 (which maps every
// byte) otherwise; CR LF line ends kept when every line ends so; any
// other CR kept as a marker character, because the text widget would
// take a lone CR for a line break.

#include <QByteArray>
#include <QString>

namespace kvo {

struct TextFileFormat {
  bool utf8 = true;
  bool crlf = false;
  // False when the file holds a character the text widget turns into
  // something else (a paragraph separator, the CR marker itself): such a
  // text is shown but not written back.
  bool keptExactly = true;
  bool operator==(const TextFileFormat&) const = default;
};

struct DecodedText {
  QString text;  // lines separated by "\n"
  TextFileFormat format;
};

// Stands for a CR that is not part of the file's line ends.
constexpr char16_t kCarriageReturnMarker = 0xF00D;

DecodedText DecodeTextFile(const QByteArray& bytes);

// The bytes for text in format. Throws EditorFileError when the text
// holds a character the format's encoding cannot hold, or when the file
// was not kept exactly.
QByteArray EncodeTextFile(const QString& text, const TextFileFormat& format);

// Reads the whole file; throws EditorFileError with the system's reason.
QByteArray ReadWholeFile(const QString& path);
// Saves the bytes as the file, keeping its mode, owner, group and links
// and writing through a symbolic link (SaveFileContents). Throws
// EditorFileError.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace kvo
