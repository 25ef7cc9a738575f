// The command line, read before any window or platform plugin is needed:
// --help and --version answer without a display, and a missing display is
// said in one line rather than by Qt's abort.
#pragma once

#include "app/firstgeometry.h"

#include <QString>

#include <optional>

namespace app {

struct CommandLine {
  std::optional<int> exitCode;                   // the program ends here with it
  QString styleAsked{};                          // -style, where it names one
  std::optional<FirstGeometry> firstGeometry{};  // -geometry, where it gives one
};

// Qt's own options (-platform, -style, ...) are accepted and left in argv for
// QApplication. -geometry is read here for the window (firstgeometry.h), and
// one that is none is refused.
CommandLine readCommandLine(int argc, char* argv[]);

// The design's Fusion, unless -style asked for a style Qt has. Qt passes
// over one it lacks with a warning and takes the desktop's, which is not
// the look the user was promised.
void applyStyle(const QString& asked);

// Until the window's runtime has started: a display Qt fails to open ends
// the program with exit code 1 and one line, instead of an abort.
void catchDisplayFailure();
void releaseDisplayFailure();

}  // namespace app
