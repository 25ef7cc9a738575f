/*
 * Turns folder names, given as raw bytes, into paths Qt can use, and back again. reachFolder
 * returns the decoded name when it re-encodes to the same bytes; otherwise it opens the folder and
 * records the "/proc/self/fd/N" handle in a list kept for the process's life. trueName uses that
 * list to swap a handle prefix back for the folder's own bytes, and programPath passes the
 * executable's folder through reachFolder.
 */
#include "programpath.h"

#include <QFile>
#include <QList>
#include <climits>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Each handle reachFolder has opened, by its path, with the name it stands for.
QList<std::pair<QString, QByteArray>>& handles() {
  // Entries are only appended, never removed, so each handle stays valid for trueName.
  static QList<std::pair<QString, QByteArray>> opened;
  return opened;
}

}  // namespace

QString reachFolder(const QByteArray& name) {
  if (name.isEmpty() || name.contains('\0'))
    return QString();
  QString decoded = QFile::decodeName(name);  // not const: returned, it moves
  if (QFile::encodeName(decoded) == name)
    return decoded;
  // A name reached before reuses its handle instead of opening another descriptor.
  for (const auto& [handle, folder] : std::as_const(handles()))
    if (folder == name)
      return handle;
  const int fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return QString();
  QString handle = QStringLiteral("/proc/self/fd/%1").arg(fd);
  handles().append({handle, name});
  return handle;
}

QByteArray trueName(const QString& path) {
  for (const auto& [handle, folder] : std::as_const(handles()))
    if (path == handle || path.startsWith(handle + u'/'))
      return folder + QFile::encodeName(path.mid(handle.size()));
  return QFile::encodeName(path);
}

QString programPath() {
  QByteArray exe(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", exe.data(), size_t(exe.size()));
  // A length equal to the buffer may mean readlink cut the name short.
  if (length <= 0 || length >= exe.size())
    return QString();
  exe.truncate(length);
  const qsizetype slash = exe.lastIndexOf('/');
  if (slash < 0)
    return QString();
  // For "/prog", slash is 0 and the folder is "/".
  return reachFolder(slash == 0 ? QByteArray("/") : exe.left(slash));
}

}  // namespace platform
