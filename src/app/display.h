// Whether a window can open at all, asked before Qt's platform plugin is
// loaded: Qt ends the process with an abort when it finds no display.
#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// Empty when a display answers, or when the platform was chosen on purpose
// (QT_QPA_PLATFORM or -platform), which Qt is left to open. Otherwise one
// line that says what was tried: the DISPLAY and WAYLAND_DISPLAY found, or
// that they are unset. xDisplay: the X server named by -display, which Qt's
// X11 plugin takes in place of DISPLAY; empty when none was.
QString displayTrouble(bool platformChosen, const QByteArray& xDisplay);

// The same line, for when Qt could not open the display it was given.
QString noDisplayMessage(const QByteArray& xDisplay);

// For when Qt could not start the platform plugin the user chose: one line
// that names it and what chose it (-platform or QT_QPA_PLATFORM), the
// displays found, and the plugins Qt has, as Qt's last words (qtFatal) list
// them. Either cause, an unknown plugin or a display it cannot open, is then
// plain from the line.
QString platformFailureMessage(const QString& platform, const QString& chosenBy, const QByteArray& xDisplay,
                               const QString& qtFatal);

}  // namespace app
