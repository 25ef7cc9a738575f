#include "datahome.h"
#include "util/errors.h"

#include "datafile.h"
#include "failure.h"
#include "platform/dirlookup.h"
#include "platform/programpath.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace data {
namespace {

struct FileHome {
  QString folder;         // where every file is read and written; "" when none was found
  QString shipped;        // where the shipped data files lie, when folder holds copies
  QString readOnlyCause;  // why this run writes nothing; empty in an ordinary run
  QString notice;         // the same, in full, for the user
};

QString& overridePath() {
  static QString path;
  return path;
}

std::optional<FileHome>& chosenHome() {
  static std::optional<FileHome> home;
  return home;
}

// A step of stocking the data folder that failed: what was being done, in
// words that its cause follows, the cause, and what the user can do.
struct StockFailure {
  QString what;
  QString cause;
  QString advice = QStringLiteral("Lotwise tries again at its next start.");
};

// The base of the user's data folder by the XDG Base Directory rules, or
// empty when there is no usable home, with why. A relative XDG_DATA_HOME is
// ignored, as the rules say. A home that is unset, relative or the root
// folder is none: root without HOME must not get a /.local/share. A name
// that is not valid UTF-8 is reached by its bytes; never is another folder
// taken in its place.
QString dataHome(QString& noHome) {
  const QByteArray xdg = qgetenv("XDG_DATA_HOME");
  if (xdg.startsWith('/')) {
    const QString reached = platform::reachFolder(xdg);
    if (!reached.isEmpty())
      return QDir::cleanPath(reached);
    noHome = QStringLiteral("XDG_DATA_HOME is %1, a name that is not valid UTF-8, of a folder that does not exist")
                 .arg(shownName(xdg));
    return QString();
  }
  const QByteArray home = qgetenv("HOME");
  if (!qEnvironmentVariableIsSet("HOME")) {
    noHome = QStringLiteral("HOME is not set");
  } else if (home.isEmpty()) {
    noHome = QStringLiteral("HOME is empty");
  } else if (!home.startsWith('/')) {
    noHome = QStringLiteral("HOME is %1, not an absolute path").arg(shownName(home));
  } else if (const QString reached = platform::reachFolder(home); reached.isEmpty()) {
    noHome = QStringLiteral("HOME is %1, a name that is not valid UTF-8, of a folder that cannot be opened")
                 .arg(shownName(home));
  } else if (QDir::cleanPath(reached) == QStringLiteral("/")) {
    noHome = QStringLiteral("HOME is the root folder");
  } else {
    return QDir::cleanPath(reached) + QStringLiteral("/.local/share");
  }
  return QString();
}

// Makes path and each missing folder above it, private to the user as the
// XDG rules ask for folders they make.
std::optional<StockFailure> makeFolders(const QString& path, const QString& dataFolder) {
  if (QFileInfo(path).isDir())
    return std::nullopt;
  const QString parent = QFileInfo(path).path();
  if (parent != path)
    if (std::optional<StockFailure> failure = makeFolders(parent, dataFolder))
      return failure;
  const std::optional<platform::Error> failure = platform::makePrivateFolder(path);
  if (!failure)
    return std::nullopt;
  const QString folder =
      path == dataFolder
          ? QStringLiteral("its data folder %1").arg(shownPath(path))
          : QStringLiteral("the folder %1, where its data folder %2 goes").arg(shownPath(path), shownPath(dataFolder));
  if (failure->kind() == platform::ErrorKind::Exists) {
    // Something that is no folder has the name; only the user can say
    // whether it may go.
    const platform::ErrorKind there = platform::entryAt(path);
    const QString thing = there == platform::ErrorKind::Other ? QStringLiteral("a file")
                          : there == platform::ErrorKind::Link && !QFileInfo::exists(path)
                              ? QStringLiteral("a symbolic link that leads nowhere")
                              : entryWords(platform::Error(there));
    return StockFailure{
        QStringLiteral("could not make %1").arg(folder),
        QStringLiteral("%1 stands in its place").arg(thing.isEmpty() ? QStringLiteral("something") : thing),
        QStringLiteral("Move it out of the way (rename it); the next start then makes the folder and "
                       "copies the data files into it.")};
  }
  return StockFailure{QStringLiteral("could not make %1").arg(folder), causeOf(*failure)};
}

// Copies into the data folder each shipped file it lacks. A file already
// there, even a link that points nowhere, is the user's and stays; so does
// one that another start copies in meanwhile. A failure leaves the copies
// already made: the next start copies the rest.
std::optional<StockFailure> stock(const QString& folder, const QString& programFolder, const QStringList& files) {
  if (std::optional<StockFailure> failure = makeFolders(folder, folder))
    return failure;
  // A folder that may not be searched hides the copies in it: each would
  // look missing, and copying it in again be refused, at every start.
  if (!platform::canSee(folder + QStringLiteral("/.")))
    return StockFailure{QStringLiteral("could not look into its data folder %1").arg(shownPath(folder)),
                        causeOf(platform::systemFailure(EACCES)),
                        QStringLiteral("To mend it, give yourself that permission (chmod u+rwx %1), then start "
                                       "Lotwise again.")
                            .arg(shellWord(folder))};
  for (const QString& name : files) {
    const QString target = QDir(folder).filePath(name);
    const QFileInfo there(target);
    if (there.exists() || there.isSymLink())
      continue;
    const QString shipped = QDir(programFolder).filePath(name);
    std::optional<platform::Error> failure;
    try {
      const std::optional<QByteArray> bytes = platform::readWholeFile(shipped, kMaxDictionaryBytes);
      failure = bytes ? platform::createFile(target, *bytes) : platform::Error(platform::ErrorKind::FileTooLarge);
    } catch (const platform::Error& error) {
      failure = error;
    }
    // Exists: another start copied it in first, which is as good.
    if (failure && failure->kind() != platform::ErrorKind::Exists)
      return StockFailure{
          QStringLiteral("could not copy %1 into its data folder %2").arg(shownPath(shipped), shownPath(folder)),
          causeOf(*failure)};
  }
  return std::nullopt;
}

// A run on the shipped files that writes nothing, and the words that tell
// the user so: why (begun with "Lotwise ..."), then what it does instead.
FileHome readOnlyHome(const QString& programFolder, const QString& cause, const QString& why) {
  const QString notice =
      why + QStringLiteral(
                " This time it reads the data files it was installed with, from %1, and writes nothing: "
                "no meanings page, no results and no saves from the editor.")
                .arg(shownPath(programFolder));
  return FileHome{programFolder, QString(), cause, notice};
}

}  // namespace

QString appPath() {
  if (!overridePath().isEmpty())
    return overridePath();
  if (const std::optional<FileHome>& home = chosenHome())
    return home->folder;
  return platform::programPath();
}

QString appFile(const QString& name) {
  const QString folder = appPath();
  return folder.isEmpty() ? QString() : folder + QDir::separator() + name;
}

void setAppPath(const QString& dir) { overridePath() = dir.isEmpty() ? QString() : QDir::cleanPath(dir); }

void chooseFileHome(const QString& programFolder, const QStringList& shippedFiles) {
  // An earlier choice that writes nothing must not refuse the copies below.
  chosenHome().reset();
  if (programFolder.isEmpty()) {
    // Never the current folder nor the root instead: those are not ours.
    chosenHome() = FileHome{QString(), QString(), QStringLiteral("no program folder"),
                            QStringLiteral("Lotwise could not tell which folder it was started from, so it cannot "
                                           "find its data files, and writes nothing this time.")};
    return;
  }
  const QString program = QDir::cleanPath(programFolder);
  // The marker, never whether the folder can be written: root can write
  // anywhere, and must not write into an installed program either.
  if (!QFileInfo::exists(QDir(program).filePath(kInstalledMarker))) {
    chosenHome() = FileHome{program, QString(), QString(), QString()};
    return;
  }
  QString noHome;
  const QString base = dataHome(noHome);
  if (base.isEmpty()) {
    chosenHome() = readOnlyHome(
        program, QStringLiteral("no home folder"),
        QStringLiteral("Lotwise found no home folder (%1), so it has no data folder of yours to keep its files in.")
            .arg(noHome));
    return;
  }
  const QString folder = base + QStringLiteral("/lotwise");
  if (std::optional<StockFailure> failure = stock(folder, program, shippedFiles)) {
    chosenHome() =
        readOnlyHome(program, failure->cause,
                     QStringLiteral("Lotwise %1: %2. %3").arg(failure->what, failure->cause, failure->advice));
    return;
  }
  chosenHome() = FileHome{folder, program, QString(), QString()};
}

QString shippedFolder() {
  const std::optional<FileHome>& home = chosenHome();
  if (!overridePath().isEmpty() || !home)
    return QString();
  return home->shipped;
}

QString readOnlyNotice() {
  const std::optional<FileHome>& home = chosenHome();
  if (!overridePath().isEmpty() || !home)
    return QString();
  return home->notice;
}

std::optional<platform::Error> writeRefusal() {
  const std::optional<FileHome>& home = chosenHome();
  if (!overridePath().isEmpty() || !home || home->readOnlyCause.isEmpty())
    return std::nullopt;
  const QString reason =
      QStringLiteral("Lotwise writes nothing this time, as it has no data folder of yours to write in (%1)")
          .arg(home->readOnlyCause);
  return platform::Error(util::PathFileAccessError, QStringLiteral("Path/File access error: %1").arg(reason));
}

std::optional<platform::Error> writeFile(const QString& path, QByteArrayView bytes) {
  if (std::optional<platform::Error> refusal = writeRefusal())
    return refusal;
  if (std::optional<platform::Error> failure = platform::replaceFile(path, bytes))
    return writeFailure(*failure, path);
  return std::nullopt;
}

}  // namespace data
