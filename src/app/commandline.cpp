#include "commandline.h"

#include "app/display.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app {

namespace {

// Qt's own options, which QApplication takes from the command line after
// this: known here so that they are not refused, and kept out of the usage.
struct QtOption {
  const char* name;
  bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"title", true},
    {"icon", true},          {"name", true},
    {"visual", true},        {"ncols", true},
    {"style", true},         {"stylesheet", true},
    {"dialogs", true},       {"reverse", false},
    {"widgetcount", false},  {"cmap", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},         {"testability", false},
};

void print(FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  std::fflush(stream);
}

// Qt takes either name on X11; -geometry, the one users know, wins.
QString geometryAsked(const QCommandLineParser& parser) {
  for (const char* name : {"geometry", "qwindowgeometry"}) {
    if (parser.isSet(QString::fromLatin1(name)))
      return parser.value(QString::fromLatin1(name));
  }
  return {};
}

QtMessageHandler previousHandler = nullptr;

// What Qt was asked to open, for the line that says it could not. A
// function's own static, so that nothing is built before main().
struct AskedWindowSystem {
  QByteArray display;  // -display, or empty
  QString platform;    // -platform or QT_QPA_PLATFORM, or empty
  QString platformChosenBy;
};
AskedWindowSystem& asked() {
  static AskedWindowSystem windowSystem;
  return windowSystem;
}

void displayFailureHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    previousHandler(type, context, message);
    return;
  }
  // Qt's own words come just before, as warnings; this line says what to do.
  const AskedWindowSystem& windowSystem = asked();
  const QString line =
      windowSystem.platform.isEmpty()
          ? noDisplayMessage(windowSystem.display)
          : platformFailureMessage(windowSystem.platform, windowSystem.platformChosenBy, windowSystem.display, message);
  print(stderr, QStringLiteral("lotwise: %1\n").arg(line));
  std::_Exit(1);
}

}  // namespace

CommandLine readCommandLine(int argc, char* argv[]) {
  // A core application only: it needs no display, and goes before the
  // window's own starts. The usage names the program as users type it, not
  // by the path it was started by.
  std::vector<char*> named(argv, argv + argc);
  char programName[] = "lotwise";
  if (!named.empty())
    named.front() = programName;
  int namedCount = argc;
  const QCoreApplication core(namedCount, named.data());
  QCommandLineParser parser;
  // Qt's options take one dash and a whole word: -platform offscreen.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Divination by random binary patterns.\n\n"
                     "In the window: F5 Tell Me, F1 About, Ctrl+Q Quit.\n"
                     "The manual page tells the rest: man lotwise"));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the program's version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  for (const QtOption& qt : kQtOptions) {
    QCommandLineOption option(QString::fromLatin1(qt.name));
    if (qt.takesValue)
      option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  QString error;
  std::optional<FirstGeometry> firstGeometry;
  if (!parser.parse(QCoreApplication::arguments()))
    error = parser.errorText();
  else if (!parser.positionalArguments().isEmpty())
    error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
  else if (const QString geometry = geometryAsked(parser); !geometry.isNull()) {
    firstGeometry = readFirstGeometry(geometry);
    if (!firstGeometry)
      error = QStringLiteral(
                  "'%1' is no geometry: -geometry takes WIDTHxHEIGHT+X+Y, WIDTHxHEIGHT or +X+Y, "
                  "such as 600x400+30+40.")
                  .arg(geometry);
  }
  if (!error.isEmpty()) {
    print(stderr, QStringLiteral("lotwise: %1\n%2").arg(error, parser.helpText()));
    return {2};
  }
  if (parser.isSet(help)) {
    print(stdout, parser.helpText());
    return {0};
  }
  if (parser.isSet(version)) {
    print(stdout, QStringLiteral("Lotwise %1\n").arg(QStringLiteral(LOTWISE_VERSION)));
    return {0};
  }

  // As Qt takes them: -platform before QT_QPA_PLATFORM.
  AskedWindowSystem& windowSystem = asked();
  if (parser.isSet(QStringLiteral("platform"))) {
    windowSystem.platform = parser.value(QStringLiteral("platform"));
    windowSystem.platformChosenBy = QStringLiteral("-platform");
  } else if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    windowSystem.platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    windowSystem.platformChosenBy = QStringLiteral("QT_QPA_PLATFORM");
  }
  windowSystem.display = parser.value(QStringLiteral("display")).toLocal8Bit();
  const QString trouble = displayTrouble(!windowSystem.platform.isEmpty(), windowSystem.display);
  if (!trouble.isEmpty()) {
    print(stderr, QStringLiteral("lotwise: %1\n").arg(trouble));
    return {1};
  }
  return {std::nullopt, parser.value(QStringLiteral("style")), firstGeometry};
}

void applyStyle(const QString& asked) {
  if (!QStyleFactory::keys().contains(asked, Qt::CaseInsensitive))
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void catchDisplayFailure() { previousHandler = qInstallMessageHandler(displayFailureHandler); }

void releaseDisplayFailure() { qInstallMessageHandler(previousHandler); }

}  // namespace app
