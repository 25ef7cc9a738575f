#include "datafile.h"
#include "util/errors.h"
#include "datahome.h"
#include "failure.h"
#include "records.h"

#include "platform/filelock.h"
#include "platform/wholefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <new>

namespace data {
namespace {

using namespace std::chrono_literals;
using platform::ErrorKind;

// Long enough for another copy's save of the largest sound file to end;
// short enough that a copy stopped in the middle of a save (a debugger,
// Ctrl+Z) costs the user a moment and a message, not a frozen window.
constexpr auto kLockWait = 3s;

constexpr QLatin1StringView kNothingSaved("Nothing was saved.");
constexpr QLatin1StringView kMoveAside("Move it aside (rename or delete it), then save again.");

// " (cause)", unless the heading says it already.
QString because(const platform::Error& failure) {
  const QString cause = causeOf(failure);
  return cause == headingOf(failure) ? QString() : QStringLiteral(" (%1)").arg(cause);
}

// The file a save writes: the one a link leads to, since the link is the
// user's own arrangement (a file kept elsewhere, shared, or under version
// control) and replacing it would leave their file behind unchanged. A
// link that leads to no file stays the path, so that the read below names
// what is wrong with it.
QString fileBehind(const QString& path) {
  const QFileInfo entry(path);
  if (!entry.isSymLink())
    return path;
  const QString target = entry.canonicalFilePath();
  return target.isEmpty() ? path : target;
}

bool somethingAt(const QString& path) {
  const QFileInfo there(path);
  return there.exists() || there.isSymLink();
}

// A missing data file is not made anew: there is no content from before
// the save for its backup to keep.
platform::Error missing(const QString& shown) {
  return told(platform::systemFailure(ENOENT),
              QStringLiteral("%1 is missing, so it was not saved. Put the file back, then save again.").arg(shown));
}

platform::Error lockFailure(const QString& path, const platform::FileLock& lock) {
  // tryLock gives its reason whenever it fails; should it ever not, the
  // save is still refused, and without blaming another copy.
  const platform::Error failure = lock.error().value_or(platform::systemFailure(ENOLCK));
  const QString lockFile = shownPath(lock.lockPath());
  if (failure.kind() == ErrorKind::LockHeld)
    return told(failure, QStringLiteral("another copy of Lotwise is saving %1. Nothing was saved; try again once it "
                                        "has finished.")
                             .arg(shownPath(path)));
  if (const QString entry = entryWords(failure); !entry.isEmpty())
    return told(failure, QStringLiteral("%1, where Lotwise takes its lock while it saves %2, is %3, not a file. %4 %5")
                             .arg(lockFile, shownPath(path), entry, kNothingSaved, kMoveAside));
  if (somethingAt(lock.lockPath()))
    return told(failure, QStringLiteral("Lotwise could not open its lock file %1%2. %3 %4")
                             .arg(lockFile, because(failure), kNothingSaved, kMoveAside));
  if (failure.kind() == ErrorKind::PermissionDenied || failure.kind() == ErrorKind::ReadOnly)
    return told(failure,
                QStringLiteral("%1 was not saved: its folder %2 may not be written%3, and Lotwise makes its "
                               "lock file %4 there while it saves.")
                    .arg(shownPath(path), shownPath(QFileInfo(path).absolutePath()), because(failure), lockFile));
  return told(
      failure,
      QStringLiteral("Lotwise could not make its lock file %1%2. %3").arg(lockFile, because(failure), kNothingSaved));
}

// The whole of the file, or the failure, told, that keeps it from being
// read. whose: how the file is named to the user ("the backup ..."); more
// than any data file may hold is not read.
QByteArray contentOf(const QString& path, const QString& whose, const QString& after) {
  std::optional<QByteArray> bytes;
  try {
    bytes = platform::readWholeFile(path, kMaxDictionaryBytes);
  } catch (const platform::Error& failure) {
    if (const QString entry = entryWordsAt(path, failure); !entry.isEmpty())
      throw told(failure, QStringLiteral("%1 is %2, not a file. %3").arg(whose, entry, after));
    throw told(failure, QStringLiteral("%1 could not be read%2. %3").arg(whose, because(failure), after));
  }
  if (!bytes)
    throw platform::Error(
        util::PathFileAccessError,
        QStringLiteral("Path/File access error: %1 is larger than any data file. %2").arg(whose, after));
  return *bytes;
}

SaveOutcome save(const QString& path, const QList<QStringList>& records, const QByteArray* expected) {
  SaveOutcome outcome;
  outcome.failure = writeRefusal();
  if (outcome.failure)
    return outcome;
  const QString written = fileBehind(path);
  const QString shown =
      written == path ? shownPath(path) : QStringLiteral("%1 (a link to %2)").arg(shownPath(path), shownPath(written));
  // Checked again under the lock; here, so that a save of a missing file
  // leaves no lock file behind either.
  if (!somethingAt(path)) {
    outcome.failure = missing(shown);
    return outcome;
  }
  // Copies of the program saving this file take turns, so that none writes
  // between another's check below and its save.
  platform::FileLock lock(path);
  if (!lock.tryLock(kLockWait)) {
    outcome.failure = lockFailure(path, lock);
    return outcome;
  }

  // The backup, like the lock, sits beside the name the program knows.
  const QString backup = path + QStringLiteral(".bak");
  const QString theBackup = QStringLiteral("the backup %1").arg(shownPath(backup));
  platform::FileWriter file(written);
  QByteArray current;
  std::optional<QByteArray> earlier;
  try {
    try {
      current = contentOf(path, shown, kNothingSaved);
    } catch (const platform::Error& failure) {
      if (failure.kind() != ErrorKind::NotFound)
        throw;
      throw missing(shown);
    }
    // A file protected from writing stays as it is, though its folder would
    // let it be replaced.
    if (const std::optional<platform::Error> refusal = platform::writableFile(path))
      throw told(*refusal, QStringLiteral("%1 may not be written%2, so it was not saved. Nothing was changed.")
                               .arg(shown, because(*refusal)));
    outcome.found = fingerprintOf(current);
    if (expected && *expected != outcome.found) {
      outcome.changedOnDisk = true;
      return outcome;
    }
    // The new content goes to disk first, under no name, so that a full
    // disk stops the save before anything has changed.
    const QByteArray bytes = fileBytes(records);
    outcome.written = fingerprintOf(bytes);
    if (const std::optional<platform::Error> failure = file.write(bytes)) {
      outcome.failure =
          told(*failure, QStringLiteral("%1 was not saved%2. Nothing was changed.").arg(shown, because(*failure)));
      return outcome;
    }
    // The earlier backup, kept in memory, goes back in its place should the
    // file itself fail to be replaced below.
    if (const int fault = platform::reachStep(backup, platform::WriteStep::Aside))
      throw told(platform::systemFailure(fault),
                 QStringLiteral("%1 could not be read%2. %3")
                     .arg(theBackup, because(platform::systemFailure(fault)), kNothingSaved));
    if (somethingAt(backup))
      earlier = contentOf(backup, theBackup, kNothingSaved + u' ' + kMoveAside);
  } catch (const platform::Error& failure) {
    outcome.failure = failure;
    return outcome;
  } catch (const std::bad_alloc&) {
    outcome.failure = platform::Error(util::OutOfMemory, QStringLiteral("Out of memory: %1 was not saved.").arg(shown));
    return outcome;
  }

  // Each of the two is replaced whole, by a rename: at every moment the
  // backup is the earlier one or the file's content before this save.
  if (const std::optional<platform::Error> failure = platform::replaceFile(backup, current)) {
    outcome.failure = writeFailure(*failure, backup, kNothingSaved);
    return outcome;
  }
  if (const std::optional<platform::Error> failure = file.commit()) {
    outcome.failure =
        told(*failure, QStringLiteral("%1 could not be replaced%2. Nothing was saved.").arg(shown, because(*failure)));
    // Put back as it was: the earlier backup, or none.
    if (earlier)
      platform::replaceFile(backup, *earlier);
    else
      QFile::remove(backup);
  }
  return outcome;
}

}  // namespace

QByteArray fingerprintOf(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }

std::optional<platform::Error> saveFile(const QString& path, const QList<QStringList>& records) {
  return save(path, records, nullptr).failure;
}

SaveOutcome saveFileIfUnchanged(const QString& path, const QList<QStringList>& records, const QByteArray& expected) {
  return save(path, records, &expected);
}

}  // namespace data
