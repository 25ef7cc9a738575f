#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

#ifdef LOTWISE_FAULT_HOOKS
namespace {

struct Fault {
  QString fileName;
  WriteStep step;
  int systemError;
};

QList<Fault>& faults() {
  static QList<Fault> waiting;
  return waiting;
}

std::function<void(const QString&, WriteStep)>& stepHook() {
  static std::function<void(const QString&, WriteStep)> hook;
  return hook;
}

}  // namespace

int reachStep(const QString& path, WriteStep step) {
  QList<Fault>& waiting = faults();
  if (waiting.isEmpty() && !stepHook())
    return 0;
  const QString name = QFileInfo(path).fileName();
  if (stepHook())
    stepHook()(name, step);
  for (qsizetype i = 0; i < waiting.size(); ++i) {
    if (waiting[i].fileName == name && waiting[i].step == step) {
      const int error = waiting[i].systemError;
      waiting.removeAt(i);
      return error;
    }
  }
  return 0;
}

namespace testing {

void failWriteStep(const QString& fileName, WriteStep step, int systemError) {
  faults().append(Fault{fileName, step, systemError});
}

void clearWriteFaults() { faults().clear(); }

void setStepHook(std::function<void(const QString& fileName, WriteStep step)> hook) { stepHook() = std::move(hook); }

}  // namespace testing
#endif

namespace {

// The bytes the system knows a path by; a path that names nothing is refused
// before it reaches a call that would take it for the current folder.
QByteArray systemName(const QString& path) {
  QByteArray name = QFile::encodeName(path);
  if (name.isEmpty() || name.contains('\0'))
    throw Error(ErrorKind::BadName);
  return name;
}

QByteArray folderOf(const QByteArray& name) {
  const qsizetype slash = name.lastIndexOf('/');
  if (slash < 0)
    return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : name.left(slash);
}

// "." and six characters that no two writers are likely to pick at once; a
// name that is taken all the same is tried again with others.
QByteArray besideName(const QByteArray& name) {
  static constexpr std::array<char, 62> kChars{
      'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U',
      'V', 'W', 'X', 'Y', 'Z', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
      'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
  QByteArray result = name + '.';
  for (int i = 0; i < 6; ++i)
    result += kChars[QRandomGenerator::global()->bounded(int(kChars.size()))];
  return result;
}

constexpr int kNameTries = 100;

// Opens a file with no name in the folder of target; where the file system
// cannot hold one, a file named beside target instead (named then holds its
// name).
std::optional<Error> openUnnamed(const QByteArray& target, int& fd, QByteArray& named) {
  fd = ::open(folderOf(target).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0)
    return std::nullopt;
  const int error = errno;
  // A kernel without O_TMPFILE takes it for O_DIRECTORY.
  if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
    return systemFailure(error);
  for (int tries = 0; tries < kNameTries; ++tries) {
    const QByteArray candidate = besideName(target);
    fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      named = candidate;
      return std::nullopt;
    }
    if (errno != EEXIST)
      return systemFailure(errno);
  }
  return systemFailure(EEXIST);
}

// Links the unnamed file open as fd in under name; never replaces: false
// with EEXIST in errno when name is taken.
bool linkIn(int fd, const QByteArray& name) {
  const QByteArray open = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
  return ::linkat(AT_FDCWD, open.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
}

std::optional<Error> writeAll(int fd, QByteArrayView bytes) {
  const char* at = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, at, size_t(left));
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return systemFailure(errno);
    }
    at += written;
    left -= written;
  }
  return std::nullopt;
}

std::optional<Error> flushToDisk(int fd) {
  if (::fsync(fd) != 0)
    return systemFailure(errno);
  return std::nullopt;
}

}  // namespace

std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit) {
  const QByteArray name = systemName(path);
  // What the path names is judged before it is opened: opening a device
  // (a terminal, a tape drive, a watchdog) is an act of its own.
  struct stat named = {};
  if (::stat(name.constData(), &named) != 0) {
    // A link that is there is not missing, though what it names may be.
    const int error = errno;
    struct stat link = {};
    if (error == ELOOP)
      throw Error(ErrorKind::LinkLoop, error);
    if (error == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
      throw Error(ErrorKind::LinkToNowhere, error);
    throw systemFailure(error);
  }
  if (!S_ISREG(named.st_mode))
    throw Error(kindOfEntry(named.st_mode));
  if (named.st_size > limit)
    return std::nullopt;
  // Without O_NONBLOCK, a pipe put in the file's place meanwhile would wait
  // for a writer that never comes.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    throw systemFailure(errno);
  const auto closeFile = qScopeGuard([fd] { ::close(fd); });
  // The file opened, not the path: the path may name something else by now.
  struct stat info = {};
  if (::fstat(fd, &info) != 0)
    throw systemFailure(errno);
  if (!S_ISREG(info.st_mode))
    throw Error(kindOfEntry(info.st_mode));

  // Whole chunks only: some files under /proc read in multiples of 8 bytes.
  constexpr qsizetype kChunk = qsizetype(64) * 1024;
  // Room for the size reported and a whole chunk past it, so that a file
  // that reads as its size says is read without the buffer moving: pages
  // never read into are never touched.
  QByteArray bytes;
  bytes.reserve(qsizetype(std::clamp<qint64>(info.st_size, 0, limit)) + kChunk);
  while (bytes.size() <= limit) {
    const qsizetype at = bytes.size();
    bytes.resize(at + kChunk);
    const ssize_t got = ::read(fd, bytes.data() + at, size_t(kChunk));
    if (got < 0) {
      const int error = errno;
      bytes.resize(at);
      if (error == EINTR)
        continue;
      throw systemFailure(error);
    }
    bytes.resize(at + got);
    if (got == 0)
      break;
    // A file that reads on well past what it reports is made up as it is
    // read (/proc/self/pagemap reports 0 and reads for gigabytes): it is no
    // data file, and reading it on to the limit would only cost memory.
    if (bytes.size() > info.st_size + kChunk)
      throw Error(ErrorKind::ReadsOnPastSize);
  }
  if (bytes.size() > limit)
    return std::nullopt;
  return bytes;
}

FileWriter::FileWriter(QString path) : m_path(std::move(path)) {}

FileWriter::~FileWriter() {
  if (m_fd >= 0)
    ::close(m_fd);
  if (!m_done && !m_named.isEmpty())
    ::unlink(m_named.constData());  // made by this writer, and never whole
}

std::optional<Error> FileWriter::fail(const Error& error) {
  if (m_fd >= 0)
    ::close(m_fd);
  m_fd = -1;
  if (!m_named.isEmpty())
    ::unlink(m_named.constData());
  m_named.clear();
  m_failure = error;
  return error;
}

std::optional<Error> FileWriter::open() {
  try {
    if (const int fault = reachStep(m_path, WriteStep::Create))
      return fail(systemFailure(fault));
    const QByteArray target = systemName(m_path);
    struct stat there = {};
    const bool found = ::lstat(target.constData(), &there) == 0;
    if (found && S_ISDIR(there.st_mode))
      return fail(Error(ErrorKind::Folder, EISDIR));
    if (std::optional<Error> failure = openUnnamed(target, m_fd, m_named))
      return fail(*failure);
    // As QSaveFile does: a file that is replaced keeps who may read it.
    if (found && S_ISREG(there.st_mode))
      ::fchmod(m_fd, there.st_mode & 07777);
  } catch (const Error& error) {
    return fail(error);
  }
  return std::nullopt;
}

std::optional<Error> FileWriter::write(QByteArrayView bytes) {
  if (m_failure)
    return m_failure;
  if (m_fd < 0)
    if (std::optional<Error> failure = open())
      return failure;
  if (const int fault = reachStep(m_path, WriteStep::Write))
    return fail(systemFailure(fault));
  if (std::optional<Error> failure = writeAll(m_fd, bytes))
    return fail(*failure);
  return std::nullopt;
}

std::optional<Error> FileWriter::commit() {
  if (m_failure)
    return m_failure;
  if (m_fd < 0)
    if (std::optional<Error> failure = open())
      return failure;
  if (const int fault = reachStep(m_path, WriteStep::Commit))
    return fail(systemFailure(fault));
  if (std::optional<Error> failure = flushToDisk(m_fd))
    return fail(*failure);
  const QByteArray target = QFile::encodeName(m_path);
  // A rename replaces whatever has the name, a link itself rather than the
  // file it points to; but it needs a file with a name to move.
  for (int tries = 0; m_named.isEmpty(); ++tries) {
    const QByteArray candidate = besideName(target);
    if (linkIn(m_fd, candidate))
      m_named = candidate;
    else if (errno != EEXIST || tries == kNameTries)
      return fail(systemFailure(errno));
  }
  if (const int fault = reachStep(m_path, WriteStep::Named))
    return fail(systemFailure(fault));
  if (::rename(m_named.constData(), target.constData()) != 0)
    return fail(systemFailure(errno));
  m_done = true;
  ::close(m_fd);
  m_fd = -1;
  return std::nullopt;
}

std::optional<Error> replaceFile(const QString& path, QByteArrayView bytes) {
  FileWriter file(path);
  if (std::optional<Error> failure = file.write(bytes))
    return failure;
  return file.commit();
}

std::optional<Error> createFile(const QString& path, QByteArrayView bytes, const NextName& nextName, QString* madeAs) {
  int fd = -1;
  QByteArray named;
  const auto cleanUp = qScopeGuard([&] {
    if (fd >= 0)
      ::close(fd);
    if (!named.isEmpty())
      ::unlink(named.constData());
  });
  try {
    if (const int fault = reachStep(path, WriteStep::Create))
      return systemFailure(fault);
    if (std::optional<Error> failure = openUnnamed(systemName(path), fd, named))
      return failure;
    if (const int fault = reachStep(path, WriteStep::Write))
      return systemFailure(fault);
    if (std::optional<Error> failure = writeAll(fd, bytes))
      return failure;
    if (std::optional<Error> failure = flushToDisk(fd))
      return failure;
    if (const int fault = reachStep(path, WriteStep::Commit))
      return systemFailure(fault);
    constexpr int kMostNames = 999;
    for (int n = 1; n <= kMostNames && (n == 1 || nextName); ++n) {
      const QString name = n == 1 ? path : nextName(n);
      const QByteArray candidate = systemName(name);
      // A link never replaces what has the name, a link to nowhere included.
      const bool made = named.isEmpty() ? linkIn(fd, candidate) : ::link(named.constData(), candidate.constData()) == 0;
      if (made) {
        if (madeAs)
          *madeAs = name;
        return std::nullopt;
      }
      if (errno != EEXIST)
        return systemFailure(errno);
    }
    return systemFailure(EEXIST);
  } catch (const Error& error) {
    return error;
  }
}

std::optional<Error> makePrivateFolder(const QString& path) {
  try {
    const QByteArray name = systemName(path);
    if (::mkdir(name.constData(), 0700) == 0)
      return std::nullopt;
    const int error = errno;
    struct stat there = {};
    if (error == EEXIST && ::stat(name.constData(), &there) == 0 && S_ISDIR(there.st_mode))
      return std::nullopt;
    return systemFailure(error);
  } catch (const Error& error) {
    return error;
  }
}

std::optional<Error> writableFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (name.isEmpty() || name.contains('\0'))
    return Error(ErrorKind::BadName);
  const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    return systemFailure(errno);
  ::close(fd);
  return std::nullopt;
}

ErrorKind entryAt(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat there = {};
  if (name.isEmpty() || name.contains('\0'))
    return ErrorKind::BadName;
  if (::lstat(name.constData(), &there) != 0)
    return systemFailure(errno).kind();
  return kindOfEntry(there.st_mode);
}

}  // namespace platform
