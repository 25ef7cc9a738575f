// The entry point reads the command line, then starts the windowing runtime
// with the main window, once it is settled where the program's files live.
#include "app/commandline.h"
#include "app/ending.h"
#include "app/frmcombination.h"
#include "data/records.h"
#include "data/datahome.h"
#include "platform/memory.h"
#include "platform/programpath.h"
#include "ui/screenfit.h"

#include <QApplication>
#include <QScreen>

#include <optional>
#include <vector>

int main(int argc, char* argv[]) {
  const app::CommandLine commandLine = app::readCommandLine(argc, argv);
  if (commandLine.exitCode)
    return *commandLine.exitCode;
  // Before the windowing runtime and the window grow the heap by about this
  // much: their first paint then waits on one page fault instead of some 500.
  platform::heapOnHugePage();
  app::catchDisplayFailure();
  // The window takes -geometry itself, below.
  std::vector<char*> qtArguments = app::withoutGeometry(argc, argv);
  int qtCount = static_cast<int>(qtArguments.size()) - 1;
  QApplication app(qtCount, qtArguments.data());
  app::releaseDisplayFailure();
  app::applyStyle(commandLine.styleAsked);
  data::chooseFileHome(platform::programPath(), {data::kWordsFile, data::kDictionaryFile});
  frmCombination window;
  // Before the fit: a size asked for is the one kept and, when too large for
  // the screen, fitted as the design's would be; a place asked for is kept
  // where the whole window fits there.
  if (const std::optional<app::FirstGeometry>& geometry = commandLine.firstGeometry) {
    window.resize(geometry->sizeFrom(window.size()));
    // X11 counts the offsets on the whole display, as the root window spans it.
    const QRect display = window.screen() ? window.screen()->virtualGeometry() : QRect();
    if (const std::optional<QPoint> place = geometry->placeOn(display, window.size()))
      window.move(*place);
  }
  ui::fitOnScreen(&window);
  window.show();
  app::endOnRequest(window);
  return QApplication::exec();
}
