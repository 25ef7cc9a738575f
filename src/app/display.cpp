/*
 * Checks, before Qt loads a platform plugin, whether a Wayland compositor or an X server answers,
 * and builds the one-line messages shown when none does. displayTrouble tries the Wayland socket
 * first, then the X server named by -display or DISPLAY, and answers empty as soon as one
 * connects. The message helpers all share describe and displaysFound, so every message names the
 * same variables in the same order.
 */
#include "display.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace app {

namespace {

bool xServerAnswers(const QByteArray& display) {
  // The very call Qt's xcb plugin makes, authorisation included.
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  // xcb_connect hands back a connection object even when it fails, so the error is read from it
  // and it is freed either way.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

bool compositorAnswers(const QByteArray& display) {
  QString path = QFile::decodeName(display);
  // A bare name is a socket in XDG_RUNTIME_DIR; without that directory there is no socket to try.
  if (!QDir::isAbsolutePath(path)) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
      return false;
    path = QFile::decodeName(runtime) + u'/' + path;
  }
  const QByteArray native = QFile::encodeName(path);
  sockaddr_un address{};
  // The zeroed address keeps the last byte of sun_path for the terminating zero, so a path that
  // fills sun_path exactly is refused.
  if (native.size() >= qsizetype(sizeof address.sun_path))
    return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return false;
  // Succeeds only when something listens on the socket; nothing is sent before it is closed.
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// "DISPLAY is unset", or its value and, once it was tried, that nothing
// answered there. name: how the value was given, a variable or an option.
QString describe(const QString& name, const QByteArray& value, bool tried) {
  if (value.isEmpty())
    return QStringLiteral("%1 is unset").arg(name);
  return QStringLiteral("%1 is \"%2\"%3")
      .arg(name, QString::fromLocal8Bit(value), tried ? QStringLiteral(" but nothing answers there") : QString());
}

// "DISPLAY is ..., WAYLAND_DISPLAY is ...", -display in DISPLAY's place when given.
QString displaysFound(bool tried, const QByteArray& xDisplay) {
  const QString x = xDisplay.isEmpty() ? describe(QStringLiteral("DISPLAY"), qgetenv("DISPLAY"), tried)
                                       : describe(QStringLiteral("-display"), xDisplay, tried);
  return x + QStringLiteral(", ") + describe(QStringLiteral("WAYLAND_DISPLAY"), qgetenv("WAYLAND_DISPLAY"), tried);
}

QString noDisplay(bool tried, const QByteArray& xDisplay) {
  return QStringLiteral("no display to open a window on (%1)").arg(displaysFound(tried, xDisplay));
}

}  // namespace

QString noDisplayMessage(const QByteArray& xDisplay) { return noDisplay(false, xDisplay); }

QString platformFailureMessage(const QString& platform, const QString& chosenBy, const QByteArray& xDisplay,
                               const QString& qtFatal) {
  QString message = QStringLiteral("Qt could not start the window system plugin \"%1\" that %2 names (%3).")
                        .arg(platform, chosenBy, displaysFound(false, xDisplay));
  // Qt's own last words advise reinstalling, which mends neither cause; only
  // its list of plugins is kept.
  static const QString listed = QStringLiteral("Available platform plugins are:");
  // For a qtFatal ending "Available platform plugins are: xcb, wayland." the list kept is "xcb,
  // wayland", its trailing full stops chopped.
  const qsizetype at = qtFatal.indexOf(listed);
  if (at >= 0) {
    QString plugins = qtFatal.mid(at + listed.size()).simplified();
    while (plugins.endsWith(u'.'))
      plugins.chop(1);
    if (!plugins.isEmpty())
      message += QStringLiteral(" The plugins it has: %1.").arg(plugins);
  }
  return message;
}

QString displayTrouble(bool platformChosen, const QByteArray& xDisplay) {
  if (platformChosen)
    return {};
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  if (!wayland.isEmpty() && compositorAnswers(wayland))
    return {};
  // An empty value is skipped without a try.
  const QByteArray x = xDisplay.isEmpty() ? qgetenv("DISPLAY") : xDisplay;
  if (!x.isEmpty() && xServerAnswers(x))
    return {};
  // Both were tried here, so each value that is set is reported as not answering.
  return noDisplay(true, xDisplay);
}

}  // namespace app
