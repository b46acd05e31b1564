// Opens a 50 000-line C file in an editor window and prints how long the
// load with its full colouring takes, and how long drawing the first and
// the last page takes after a jump to the end.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "edit_form.h"
#include "editor_option_form.h"
#include "ini_file.h"
#include "qt_dialogs.h"
#include "qt_editor_dialogs.h"
#include "qt_file_dialogs.h"

int main(int argc, char** argv) {
  // The last argument, 0, keeps a platform already set in the environment. It must come before
  // QApplication, which reads the variable when constructed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("editor_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "big.c").string();
  {
    // The enclosing block destroys the stream, so the text is flushed and closed before the editor
    // loads it.
    std::ofstream out(file, std::ios::binary);
    // Each pass writes ten lines, so i is also the count of lines before it and 5000 passes make
    // 50 000. It numbers the names too, which keeps them distinct.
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
  // The structure holds plain pointers to the locals above. They are declared before the window
  // and so are destroyed after it.
  kvo::EditorServices s;
  s.dialogs = &dialogs;
  s.fileDialogs = &fileDialogs;
  s.editorDialogs = &editorDialogs;
  s.options = &options;
  kvo::TEditForm w(s);
  w.resize(800, 600);
  // Shown before the clock starts, so that creating the window isn't counted as loading.
  w.show();

  QElapsedTimer t;
  t.start();
  w.LoadEditorFile(file);
  const double loadMs = t.nsecsElapsed() / 1e6;
  // The file ends with a line end, which leaves an empty last block; previous() steps back to the
  // last line with text. Formats there, read straight after the load, show that the colouring had
  // reached the end by then.
  QTextBlock last = w.TextEditor()->document()->lastBlock().previous();
  const bool coloured = !last.layout()->formats().isEmpty();

  t.restart();
  // grab() renders the viewport at once, without waiting for the event loop, so the drawing falls
  // inside the measured time.
  w.TextEditor()->viewport()->grab();
  const double firstPageMs = t.nsecsElapsed() / 1e6;
  t.restart();
  // The jump and the drawing share one measurement, since any work put off by the jump would be
  // paid for when the page is drawn.
  w.GotoEditorLine(49990);
  w.TextEditor()->viewport()->grab();
  const double lastPageMs = t.nsecsElapsed() / 1e6;

  t.restart();
  w.TextEditor()->Rehighlight();
  std::printf("colour the whole text again: %.1f ms\n", t.nsecsElapsed() / 1e6);
  std::printf("lines: %d\n", w.TextEditor()->LineCount());
  std::printf("open and colour: %.1f ms (last line coloured: %s)\n", loadMs,
              coloured ? "yes" : "no");
  std::printf("draw first page: %.1f ms\n", firstPageMs);
  std::printf("jump to line 49990 and draw: %.1f ms\n", lastPageMs);
  fs::remove_all(dir);
  return 0;
}
