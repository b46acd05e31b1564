/*
 * Feeds bytes straight into the terminal display, with no device attached, and compares the
 * resulting screen text. A table covers single control sequences on fresh views; longer inputs
 * then check wrapping and the line limit. The second test covers the other direction, keys turned
 * into signals, and the capture file.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "terminal_view.h"
#include "test_dir.h"

namespace kvo {
namespace {

TEST(TerminalView, DrawsTheAnsiSubset) {
  // In the tab case, a fills column 0 and seven spaces bring b to column 8.
  struct Case { const char* in; const char* screen; } cases[] = {
      {"hello\r\nworld", "hello\nworld"},
      {"abcdef\rXY", "XYcdef"},
      {"abc\b\bZ", "aZc"},
      {"one\r\ntwo\x1b[2Jthree", "three"},
      {"abcdef\r\x1b[K" "x", "x"},
      {"\x1b[1;31mred\x1b[0m\a", "red"},
      {"a\tb", "a       b"},
  };
  for (const auto& c : cases) {
    TerminalView v;
    v.Receive(c.in);
    EXPECT_EQ(v.ScreenText().toStdString(), c.screen) << c.in;
  }
  TerminalView v;
  // 135 characters wrap after 132, which leaves three on the next line.
  v.Receive(QByteArray(TerminalView::kColumns + 3, 'x'));
  EXPECT_EQ(v.ScreenText().toStdString(), std::string(132, 'x') + "\nxxx");
  QByteArray many;
  for (int i = 0; i < 300; ++i) many += "line " + QByteArray::number(i) + "\r\n";
  TerminalView page;
  page.Receive(many);
  EXPECT_LE(page.document()->blockCount(), TerminalView::kPageLines);
  // The final CR LF opens an empty last line, hence the newline at the end.
  EXPECT_TRUE(page.ScreenText().endsWith("line 299\n"));
}

TEST(TerminalView, KeysGoOutAndCaptureKeepsWhatCame) {
  TerminalView v;
  QSignalSpy typed(&v, &TerminalView::Typed);
  QTest::keyClicks(&v, "ab");
  QTest::keyClick(&v, Qt::Key_Return);
  ASSERT_EQ(typed.count(), 3);
  EXPECT_EQ(typed[0][0].toByteArray(), "a");
  EXPECT_EQ(typed[2][0].toByteArray(), "\r");
  EXPECT_TRUE(v.ScreenText().isEmpty());  // no local echo

  std::string path = TestDir() + "/capture.txt";
  v.StartCapture(QString::fromStdString(path));
  v.Receive("board\r\n");
  v.StopCapture();
  // Bytes received after the capture has stopped must not reach the file.
  v.Receive("after");
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "board\r\n");
}

}  // namespace
}  // namespace kvo
