#include "filelock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileLock::FileLock(const QString& path) : m_path(path + QStringLiteral(".lotwise-lock")) {}

FileLock::~FileLock() {
  if (m_fd >= 0)
    ::close(m_fd);
}

std::optional<Error> FileLock::open() {
  const QByteArray name = QFile::encodeName(m_path);
  // Judged before the open, which is an act of its own on a device or a pipe.
  struct stat there = {};
  if (::lstat(name.constData(), &there) == 0) {
    if (!S_ISREG(there.st_mode))
      return Error(kindOfEntry(there.st_mode));
  } else if (errno != ENOENT) {
    return systemFailure(errno);
  }
  // Open for writing, where locks over NFS need it; nothing is ever written.
  // No link is followed, no terminal becomes the controlling one, and a pipe
  // put in the place meanwhile does not block the open.
  m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (m_fd < 0)
    return systemFailure(errno);
  if (::fstat(m_fd, &there) != 0)
    return systemFailure(errno);
  if (!S_ISREG(there.st_mode))
    return Error(kindOfEntry(there.st_mode));
  return std::nullopt;
}

bool FileLock::tryLock(std::chrono::milliseconds wait) {
  m_error.reset();
  if (m_fd < 0) {
    m_error = open();
    if (m_error) {
      if (m_fd >= 0)
        ::close(m_fd);
      m_fd = -1;
      return false;
    }
  }
  const QDeadlineTimer deadline(wait);
  while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR)
      continue;
    if (errno != EWOULDBLOCK) {
      m_error = systemFailure(errno);
      return false;
    }
    if (deadline.hasExpired()) {
      m_error = Error(ErrorKind::LockHeld);
      return false;
    }
    // No input and no socket notifiers: nothing the user does, and no
    // request to quit, may run in the middle of a save.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    QThread::msleep(10);
  }
  return true;
}

}  // namespace platform
