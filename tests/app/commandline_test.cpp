// What the command line leaves behind: the look -style gives, and the line
// that says why a chosen platform plugin could not start.
#include "app/commandline.h"
#include "app/display.h"

#include <QApplication>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

TEST(Style, TheDesignsFusionStandsInForNoneAndForOneQtLacks) {
  for (const char* asked : {"", "Bogus"}) {
    QApplication::setStyle(QStringLiteral("Windows"));  // as a desktop's theme might choose
    app::applyStyle(QString::fromLatin1(asked));
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion")) << '"' << asked << '"';
  }
}

TEST(Style, AStyleQtHasIsLeftAsQtSetIt) {
  // Qt has already applied -style by the time the program looks.
  QApplication::setStyle(QStringLiteral("Windows"));
  app::applyStyle(QStringLiteral("windows"));
  EXPECT_EQ(QApplication::style()->name(), QStringLiteral("windows"));
}

TEST(PlatformFailure, NamesThePluginWhatChoseItTheDisplaysAndQtsList) {
  qputenv("DISPLAY", ":5");
  qunsetenv("WAYLAND_DISPLAY");
  const QString qtFatal = QStringLiteral(
      "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
      "application may fix this problem.\n\nAvailable platform plugins are: offscreen, xcb.\n");
  EXPECT_EQ(app::platformFailureMessage(QStringLiteral("bogus"), QStringLiteral("-platform"), {}, qtFatal),
            QStringLiteral("Qt could not start the window system plugin \"bogus\" that -platform names (DISPLAY is "
                           "\":5\", WAYLAND_DISPLAY is unset). The plugins it has: offscreen, xcb."));
  // Without Qt's list, and with -display in DISPLAY's place.
  EXPECT_EQ(app::platformFailureMessage(QStringLiteral("xcb"), QStringLiteral("QT_QPA_PLATFORM"), ":7",
                                        QStringLiteral("Reinstalling the application may fix this problem.")),
            QStringLiteral("Qt could not start the window system plugin \"xcb\" that QT_QPA_PLATFORM names (-display "
                           "is \":7\", WAYLAND_DISPLAY is unset)."));
}

}  // namespace
