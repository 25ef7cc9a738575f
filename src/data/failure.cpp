/*
 * Turns file failures and file names into words for the user. walkUtf8 splits bytes into valid
 * UTF-8 sequences and stray bytes, and shownName and shellWord build on it; shownPath and
 * shellWord first take the path's bytes through platform::trueName. numberOf, headingOf,
 * entryWords and causeOf each map an error kind to its text. told and writeFailure join a heading
 * and a sentence into a numbered platform::Error, and return a failure that already has a number
 * as it is.
 */
#include "failure.h"
#include "util/errors.h"

#include "platform/programpath.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QUtf8StringView>
#include <QtGlobal>
#include <algorithm>
#include <utility>

namespace data {
namespace {

using platform::ErrorKind;

// The length of the UTF-8 sequence a byte begins, or 0 when it begins none.
int sequenceLength(uchar lead) {
  // ASCII is the one-byte case.
  if (lead < 0x80)
    return 1;
  // A lead of 110xxxxx: 0xC3 >> 5 is 0x6, so 2 bytes.
  if ((lead >> 5) == 0x6)
    return 2;
  if ((lead >> 4) == 0xE)
    return 3;
  if ((lead >> 3) == 0x1E)
    return 4;
  // A continuation byte (10xxxxxx) or 0xF8 to 0xFF begins no sequence.
  return 0;
}

// Calls text(sequence) for each valid UTF-8 sequence of bytes, and
// invalid(byte) for each byte of none, in order.
template <typename Text, typename Invalid>
void walkUtf8(QByteArrayView bytes, Text text, Invalid invalid) {
  for (qsizetype i = 0; i < bytes.size();) {
    const int length = sequenceLength(uchar(bytes[i]));
    // The slice is clipped at the end of the bytes, so a sequence the end cuts short is shorter
    // than length and fails the size check below.
    const QByteArrayView sequence = bytes.sliced(i, std::min<qsizetype>(length, bytes.size() - i));
    // The lead byte alone proves nothing; isValidUtf8 rejects a sequence whose following bytes do
    // not fit.
    if (length > 0 && sequence.size() == length && QUtf8StringView(sequence).isValidUtf8()) {
      text(sequence);
      i += length;
    } else {
      // Only the one byte is passed over, so a valid sequence that starts at the next byte is
      // still found: C3 41 gives the stray C3, then "A".
      invalid(uchar(bytes[i]));
      ++i;
    }
  }
}

// Two lowercase hex digits: byte 0xFE gives "\xfe".
QString hexByte(uchar byte) { return QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0')); }

}  // namespace

QString shownName(const QByteArray& name) {
  QString shown;
  walkUtf8(
      name, [&](QByteArrayView sequence) { shown += QString::fromUtf8(sequence); },
      [&](uchar byte) { shown += hexByte(byte); });
  return shown;
}

QString shownPath(const QString& path) { return shownName(platform::trueName(path)); }

QString shellWord(const QString& path) {
  const QByteArray bytes = platform::trueName(path);
  // Single quotes cannot hold bytes that are not text, so the $'...' form carries them as \xHH
  // escapes.
  if (!QUtf8StringView(bytes).isValidUtf8()) {
    QString word = QStringLiteral("$'");
    walkUtf8(
        bytes,
        [&](QByteArrayView sequence) {
          // Inside $'...' a quote or backslash would end or start an escape, so each gets a
          // backslash.
          if (sequence == "'" || sequence == "\\")
            word += u'\\';
          word += QString::fromUtf8(sequence);
        },
        [&](uchar byte) { word += hexByte(byte); });
    return word + u'\'';
  }
  QString text = QString::fromUtf8(bytes);
  // Any character outside letters, digits and the listed punctuation forces quotes: "/tmp/my file"
  // becomes '/tmp/my file'.
  for (const QChar c : std::as_const(text))
    if (!c.isLetterOrNumber() && !QStringLiteral("/._-+,:@%=").contains(c))
      return u'\'' + QString(text).replace(QStringLiteral("'"), QStringLiteral("'\\''")) + u'\'';
  return text;
}

int numberOf(const platform::Error& failure) {
  // A failure that carries its own number keeps it over the kind's.
  if (failure.number())
    return failure.number();
  switch (failure.kind()) {
    case ErrorKind::NotFound:
      return util::FileNotFound;
    case ErrorKind::NotAFolder:
      return util::PathNotFound;
    case ErrorKind::Exists:
      return util::FileAlreadyExists;
    case ErrorKind::PermissionDenied:
    // A held lock is numbered and headed as a refused permission.
    case ErrorKind::LockHeld:
      return util::PermissionDenied;
    case ErrorKind::NoSpace:
      return util::DiskFull;
    case ErrorKind::BadName:
      return util::BadFileName;
    case ErrorKind::OutOfMemory:
      return util::OutOfMemory;
    default:
      return util::PathFileAccessError;
  }
}

QString headingOf(const platform::Error& failure) {
  switch (failure.kind()) {
    case ErrorKind::NotFound:
      return QStringLiteral("File not found");
    case ErrorKind::NotAFolder:
      return QStringLiteral("Path not found");
    case ErrorKind::Exists:
      return QStringLiteral("File already exists");
    case ErrorKind::PermissionDenied:
    case ErrorKind::LockHeld:
      return QStringLiteral("Permission denied");
    case ErrorKind::ReadOnly:
      return QStringLiteral("Read-only file system");
    case ErrorKind::NameTooLong:
      return QStringLiteral("File name too long");
    case ErrorKind::NoSpace:
      return QStringLiteral("Disk full");
    case ErrorKind::FileTooLarge:
      return QStringLiteral("File too large");
    case ErrorKind::BadName:
      return QStringLiteral("Bad file name or number");
    case ErrorKind::OutOfMemory:
      return QStringLiteral("Out of memory");
    default:
      return QStringLiteral("Path/File access error");
  }
}

QString entryWords(const platform::Error& failure) {
  switch (failure.kind()) {
    case ErrorKind::Folder:
      return QStringLiteral("a folder");
    case ErrorKind::Link:
      return QStringLiteral("a symbolic link");
    case ErrorKind::LinkLoop:
      return QStringLiteral("a loop of symbolic links");
    case ErrorKind::LinkToNowhere:
      return QStringLiteral("a symbolic link that leads nowhere");
    case ErrorKind::Pipe:
      return QStringLiteral("a pipe (FIFO)");
    case ErrorKind::Device:
      return QStringLiteral("a device");
    case ErrorKind::Socket:
      return QStringLiteral("a socket");
    default:
      return QString();
  }
}

QString entryWordsAt(const QString& path, const platform::Error& failure) {
  QString entry = entryWords(failure);
  // For a loop or a dangling link the words describe the link itself, so "a link to" would be
  // wrong.
  const bool aboutTheLink = failure.kind() == ErrorKind::LinkLoop || failure.kind() == ErrorKind::LinkToNowhere;
  if (entry.isEmpty() || aboutTheLink || !QFileInfo(path).isSymLink())
    return entry;
  return QStringLiteral("a link to %1").arg(entry);
}

QString causeOf(const platform::Error& failure) {
  // Entry words come first, so a pipe or folder at the path is named rather than the system's
  // message for it.
  if (const QString entry = entryWords(failure); !entry.isEmpty())
    return QStringLiteral("it is %1, not a file").arg(entry);
  // The system's words are taken only for a positive error number.
  if (failure.systemError() > 0)
    return qt_error_string(failure.systemError());
  switch (failure.kind()) {
    case ErrorKind::ReadsOnPastSize:
      return QStringLiteral("it reads on past the size it reports");
    case ErrorKind::LockHeld:
      return QStringLiteral("another process holds its lock");
    case ErrorKind::BadName:
      return QStringLiteral("the name is empty or holds a NUL character");
    case ErrorKind::OutOfMemory:
      return QStringLiteral("out of memory");
    default:
      // The heading is the last resort; writeFailure and because() then leave out " (cause)", as
      // it would repeat the heading.
      return headingOf(failure);
  }
}

platform::Error told(const platform::Error& failure, const QString& sentence) {
  // A failure told already is returned unchanged, so one sentence is never wrapped in another.
  if (failure.number())
    return failure;
  return platform::Error(numberOf(failure), headingOf(failure) + QStringLiteral(": ") + sentence, failure.kind(),
                         failure.systemError());
}

platform::Error writeFailure(const platform::Error& failure, const QString& path, const QString& after) {
  const QString cause = causeOf(failure);
  // NoSpace with ENOSPC gives "Disk full: <path> could not be written (No space left on device)."
  const QString because = cause == headingOf(failure) ? QString() : QStringLiteral(" (%1)").arg(cause);
  return told(failure, QStringLiteral("%1 could not be written%2.%3")
                           .arg(shownPath(path), because, after.isEmpty() ? QString() : u' ' + after));
}

}  // namespace data
