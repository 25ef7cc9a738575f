/*
 * Two ways to build an Error, one carrying only the kind and the system's error number and one
 * also carrying the number and description the user reads, plus two mappings into ErrorKind: from
 * errno values and from st_mode file types.
 */
#include "error.h"

#include <cerrno>
#include <sys/stat.h>

namespace platform {

// m_number stays 0 and m_description empty, which marks the failure as not yet told; NotFound with
// system error 2 reads "untold failure of kind 1, system error 2".
Error::Error(ErrorKind kind, int systemError)
    : m_kind(kind),
      m_systemError(systemError),
      // For a developer's eyes only (a test's failure, a debugger): the user
      // never reads it.
      m_what(QByteArrayLiteral("untold failure of kind ") + QByteArray::number(int(kind)) +
             QByteArrayLiteral(", system error ") + QByteArray::number(systemError)) {}

Error::Error(int number, QString description, ErrorKind kind, int systemError)
    : m_number(number),
      m_description(std::move(description)),
      m_kind(kind),
      m_systemError(systemError),
      m_what(QStringLiteral("Error %1: %2").arg(number).arg(m_description).toUtf8()) {}

// Several errno values share a kind (EACCES and EPERM, ENOSPC and EDQUOT); any unlisted value
// becomes Other, and systemError() still holds the number.
Error systemFailure(int systemError) {
  switch (systemError) {
    case ENOENT:
      return Error(ErrorKind::NotFound, systemError);
    case ENOTDIR:
      return Error(ErrorKind::NotAFolder, systemError);
    case EEXIST:
      return Error(ErrorKind::Exists, systemError);
    case EACCES:
    case EPERM:
      return Error(ErrorKind::PermissionDenied, systemError);
    case EROFS:
      return Error(ErrorKind::ReadOnly, systemError);
    case ENAMETOOLONG:
      return Error(ErrorKind::NameTooLong, systemError);
    case ENOSPC:
    case EDQUOT:
      return Error(ErrorKind::NoSpace, systemError);
    case EFBIG:
      return Error(ErrorKind::FileTooLarge, systemError);
    case EISDIR:
      return Error(ErrorKind::Folder, systemError);
    case ELOOP:
      // Also what an open that follows no link meets at a link.
      return Error(ErrorKind::Link, systemError);
    case ENOMEM:
      return Error(ErrorKind::OutOfMemory, systemError);
    default:
      return Error(ErrorKind::Other, systemError);
  }
}

// A regular file also gives Other, so callers test S_ISREG first, as FileLock::open does.
ErrorKind kindOfEntry(unsigned mode) {
  if (S_ISDIR(mode))
    return ErrorKind::Folder;
  if (S_ISLNK(mode))
    return ErrorKind::Link;
  if (S_ISFIFO(mode))
    return ErrorKind::Pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return ErrorKind::Device;
  if (S_ISSOCK(mode))
    return ErrorKind::Socket;
  return ErrorKind::Other;
}

}  // namespace platform
