// The one lock of the program: a lock the kernel holds (flock) on a small
// file beside the file it guards, <file>.lotwise-lock. The kernel drops it
// when the process that holds it ends, however it ends, so nothing about the
// lock file is ever judged: not its content, its age or who made it. The
// file stays after the lock is let go; removing it would let a third
// process lock a new file while a second still waits on the old one.
#pragma once

#include "error.h"

#include <QString>
#include <chrono>
#include <optional>

namespace platform {

class FileLock {
public:
  // Guards the file at path, through the lock file path + ".lotwise-lock".
  explicit FileLock(const QString& path);
  ~FileLock();  // lets the lock go
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // True once this process holds the lock. False at once when the lock file
  // cannot be opened, or something other than a regular file stands in its
  // place (see error()); false with LockHeld when another process held it
  // all through wait. Meanwhile the window keeps painting and its timers
  // run; input waits.
  bool tryLock(std::chrono::milliseconds wait);

  // Why tryLock failed.
  const std::optional<Error>& error() const { return m_error; }
  const QString& lockPath() const { return m_path; }

private:
  std::optional<Error> open();

  QString m_path;
  int m_fd = -1;
  std::optional<Error> m_error;
};

}  // namespace platform
