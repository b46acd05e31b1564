// KVO11IDE: the development environment's main program.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("KVO11 for Windows");
  w.show();
  return app.exec();
}
