#pragma once
// The terminal's display: what the board sends, drawn 132 columns wide
// with the last 200 lines kept, and the typed keys handed on. It
// understands the ANSI subset a board's monitor uses: CR, LF, BS, TAB,
// ESC [ 2 J (clear), ESC [ K (erase to the line's end); other escape
// sequences are taken and dropped. While inactive it reads nothing, so a
// download gets every received byte. Capture copies what it shows to a file.

#include <QFile>
#include <QPlainTextEdit>

#include "terminal_display.h"

class QIODevice;

namespace kvo {

class TerminalView : public QPlainTextEdit, public TerminalDisplay {
  Q_OBJECT

 public:
  static constexpr int kColumns = 132;
  static constexpr int kPageLines = 200;

  explicit TerminalView(QWidget* parent = nullptr);

  // The device whose received bytes it shows while active.
  void SetSource(QIODevice* device);
  void SetActive(bool active) override;
  bool Active() const { return active_; }

  // The bytes as the board sent them.
  void Receive(const QByteArray& bytes);
  // The text on the screen, lines joined by "\n".
  QString ScreenText() const;

  bool Capturing() const { return capture_.isOpen(); }
  // Throws std::runtime_error when the file cannot be opened.
  void StartCapture(const QString& fileName);
  void StopCapture();

 signals:
  // Bytes typed by the user, for the port.
  void Typed(const QByteArray& bytes);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadSource();
  void Put(char c);
  void NewLine();
  void ShowLine();
  void Escape(char final, const QByteArray& params);

  QIODevice* source_ = nullptr;
  bool active_ = true;
  QString line_;  // the line the cursor is on
  int column_ = 0;
  enum class Esc { None, Start, Csi } esc_ = Esc::None;
  QByteArray params_;
  QFile capture_;
};

}  // namespace kvo
