// The fair yardstick of the start-up benchmark: what any main window with a
// menu bar, a window icon and the design's three font families pays, and no
// more. Qt scans its image-format plugins for the icon and loads each font
// file on first use, whatever the program; the bare window does neither.
// Same size as the main window, with an HTML view, as the bare one.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Fair");
  QIcon icon;
  icon.addFile(":/fair/lotwise-16.png", QSize(16, 16));
  icon.addFile(":/fair/lotwise-32.png", QSize(32, 32));
  window.setWindowIcon(icon);
  for (const char* title : {"&File", "&Run", "&Help"}) {
    QMenu* menu = window.menuBar()->addMenu(title);
    menu->addAction("First item");
    menu->addAction("Second item");
  }

  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  for (const char* family : {"Liberation Serif", "Liberation Mono", "Liberation Sans"}) {
    auto* label = new QLabel(QStringLiteral("The quick brown fox in %1").arg(family));
    label->setFont(QFont(family, 14));
    layout->addWidget(label);
  }
  layout->addWidget(new QTextBrowser);
  window.setCentralWidget(content);
  window.resize(934, 601);
  window.show();
  return QApplication::exec();
}
