// The one failure type of the program. The lowest layer says only what kind
// of failure it met and the system's error number; the layers that talk to
// the user add the number and the words the user reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

namespace platform {

// What went wrong, as far as the system can tell: decisions are made on
// this, never on words.
enum class ErrorKind : std::uint8_t {
  Other,             // see systemError()
  NotFound,          // ENOENT
  NotAFolder,        // ENOTDIR: a part of the path is no folder
  Exists,            // EEXIST
  PermissionDenied,  // EACCES, EPERM
  ReadOnly,          // EROFS
  NameTooLong,       // ENAMETOOLONG
  NoSpace,           // ENOSPC, EDQUOT
  FileTooLarge,      // EFBIG: past the file size limit of the process
  BadName,           // a path that names nothing: empty, or holding a NUL
  // Something other than a regular file where one belongs:
  Folder,
  Link,           // where no link is followed
  LinkLoop,       // ELOOP where links are followed: links that lead round in a loop
  LinkToNowhere,  // a symbolic link whose target does not exist
  Pipe,
  Device,
  Socket,
  ReadsOnPastSize,  // a file that reads on past the size it reports
  LockHeld,         // another process holds the lock
  OutOfMemory,
  InvalidValue,  // a value the call cannot take, such as a negative size
};

class Error : public std::exception {
public:
  // What the lowest layer found: a kind and the system's error number (0
  // when the system reported none), but no words yet.
  explicit Error(ErrorKind kind, int systemError = 0);
  // A failure told to the user: its number (util::ErrorNumber) and
  // description, over the kind and system error of what caused it, if
  // anything did.
  Error(int number, QString description, ErrorKind kind = ErrorKind::Other, int systemError = 0);

  // 0 until the failure is told.
  int number() const noexcept { return m_number; }
  const QString& description() const noexcept { return m_description; }
  ErrorKind kind() const noexcept { return m_kind; }
  int systemError() const noexcept { return m_systemError; }
  const char* what() const noexcept override { return m_what.constData(); }

private:
  int m_number = 0;
  QString m_description;
  ErrorKind m_kind = ErrorKind::Other;
  int m_systemError = 0;
  QByteArray m_what;
};

// The failure of a system call that set errno to systemError.
Error systemFailure(int systemError);

// What stands where a regular file belongs, by its st_mode: Folder, Link,
// Pipe, Device or Socket; Other for a regular file or anything unknown.
ErrorKind kindOfEntry(unsigned mode);

}  // namespace platform
