// Opens a 50 000-line C file in an editor window and prints how long the
// open with the colouring of its first page takes, next to a bare
// QsciScintilla and a bare QPlainTextEdit opening the same text in the
// same run, with the heap each one grows by; then drawing the last page
// after a jump to the end, a find over the whole text and typing there.
#include <Qsci/qsciscintilla.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "edit_form.h"
#include "editor_option_form.h"
#include "ini_file.h"
#include "qt_dialogs.h"
#include "qt_editor_dialogs.h"
#include "qt_file_dialogs.h"

namespace {

// Heap bytes in use, large blocks included.
double HeapMb() {
  struct mallinfo2 m = mallinfo2();
  return (m.uordblks + m.hblkhd) / 1e6;
}

struct Figure {
  double ms;
  double mb;
};

// Runs open five times, each on a fresh widget; the median time and the
// median heap growth while the widget lives.
Figure Measure(const std::function<std::unique_ptr<QWidget>()>& open) {
  std::vector<double> ms, mb;
  for (int i = 0; i < 5; ++i) {
    const double before = HeapMb();
    QElapsedTimer t;
    t.start();
    std::unique_ptr<QWidget> w = open();
    ms.push_back(t.nsecsElapsed() / 1e6);
    mb.push_back(HeapMb() - before);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(mb.begin(), mb.end());
  return {ms[2], mb[2]};
}

// Shows the widget and draws what it shows first.
template <typename W>
void ShowAndDraw(W* w) {
  w->resize(800, 600);
  w->show();
  w->viewport()->grab();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("editor_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "big.c").string();
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 50000; i += 10) {
      out << "/* block " << i << "\n   comment over lines */\n"
          << "static int table_" << i << "[4] = { 1, 2, 3, 4 };\n"
          << "#define NAME_" << i << " \"a string with \\\" quote\"\n"
          << "unsigned long f" << i << "(int a, char *b) {\n"
          << "  if (a == 0x" << i << ") return sizeof(long); // line comment\n"
          << "  while (a--) { b[a] = 'x'; }\n"
          << "  switch (a) { case 1: break; default: goto done; }\n"
          << "done:\n"
          << "  return a;\n";
    }
  }
  kvo::QtDialogs dialogs;
  kvo::QtFileDialogs fileDialogs;
  kvo::QtEditorDialogs editorDialogs;
  kvo::IniFile ini((dir / "kvo11.ini").string());
  kvo::TEditorOption options(ini, dialogs, editorDialogs, {});
  kvo::EditorServices s;
  s.dialogs = &dialogs;
  s.fileDialogs = &fileDialogs;
  s.editorDialogs = &editorDialogs;
  s.options = &options;

  // The bare widgets get the file's text as a program would read it.
  auto readText = [&] {
    QFile f(QString::fromStdString(file));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  };
  // Each kind once before measuring, so that none pays for the first use
  // of fonts and widgets alone.
  auto bareScintilla = [&]() -> std::unique_ptr<QWidget> {
    auto w = std::make_unique<QsciScintilla>();
    w->setText(readText());
    ShowAndDraw(w.get());
    return w;
  };
  auto barePlain = [&]() -> std::unique_ptr<QWidget> {
    auto w = std::make_unique<QPlainTextEdit>();
    w->setPlainText(readText());
    ShowAndDraw(w.get());
    return w;
  };
  auto ide = [&]() -> std::unique_ptr<QWidget> {
    auto w = std::make_unique<kvo::TEditForm>(s);
    w->LoadEditorFile(file);
    w->resize(800, 600);
    w->show();
    w->TextEditor()->viewport()->grab();
    return w;
  };
  bareScintilla();
  barePlain();
  ide();
  const Figure sci = Measure(bareScintilla);
  const Figure plain = Measure(barePlain);
  const Figure own = Measure(ide);

  kvo::TEditForm w(s);
  w.resize(800, 600);
  w.show();
  w.LoadEditorFile(file);
  kvo::EditorTextControl* c = w.TextEditor();
  c->viewport()->grab();
  QElapsedTimer t;
  t.start();
  w.GotoEditorLine(49990);
  c->viewport()->grab();
  const double lastPageMs = t.nsecsElapsed() / 1e6;
  const long lastLine = c->LineCount() - 2;  // the last one holding text
  const bool coloured =
      c->StyleAt(c->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine) + 2) != 0;
  w.GotoEditorLine(1);
  t.restart();
  c->FindText("no such text", false, false, false);
  const double findMs = t.nsecsElapsed() / 1e6;
  QTest::keyClick(c, Qt::Key_End, Qt::ControlModifier);
  c->viewport()->grab();
  t.restart();
  QTest::keyClicks(c, "int typed;");
  c->viewport()->grab();
  const double typeMs = t.nsecsElapsed() / 1e6;
  t.restart();
  c->Rehighlight();
  c->viewport()->grab();
  const double recolourMs = t.nsecsElapsed() / 1e6;
  t.restart();
  const int replaced = c->ReplaceAllText("comment over", false, false, "remark over");
  c->viewport()->grab();
  const double replaceMs = t.nsecsElapsed() / 1e6;

  double bareTypeMs = 0;
  {
    auto bare = std::make_unique<QsciScintilla>();
    bare->setText(readText());
    ShowAndDraw(bare.get());
    QTest::keyClick(bare.get(), Qt::Key_End, Qt::ControlModifier);
    bare->viewport()->grab();
    t.restart();
    QTest::keyClicks(bare.get(), "int typed;");
    bare->viewport()->grab();
    bareTypeMs = t.nsecsElapsed() / 1e6;
  }
  std::printf("lines: %d\n", c->LineCount());
  std::printf("open and colour: %.1f ms (last line coloured: %s)\n", own.ms,
              coloured ? "yes" : "no");
  std::printf("bare QsciScintilla open: %.1f ms\n", sci.ms);
  std::printf("bare QPlainTextEdit open: %.1f ms\n", plain.ms);
  std::printf("memory growth: editor window %.1f MB, bare QsciScintilla %.1f MB, "
              "bare QPlainTextEdit %.1f MB\n",
              own.mb, sci.mb, plain.mb);
  std::printf("jump to line 49990 and draw: %.1f ms\n", lastPageMs);
  std::printf("find over the whole text: %.1f ms\n", findMs);
  std::printf("type 10 characters at the end and draw: %.1f ms\n", typeMs);
  std::printf("bare QsciScintilla: type 10 characters at the end and draw: %.1f ms\n",
              bareTypeMs);
  std::printf("colour the shown page again: %.1f ms\n", recolourMs);
  std::printf("replace all, %d matches: %.1f ms\n", replaced, replaceMs);
  fs::remove_all(dir);
  return 0;
}
