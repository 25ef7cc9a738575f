// A real full disk without filling one: the body runs in a child process
// that sees a tmpfs of a few KiB mounted on a folder, in a mount namespace
// of its own, so that nothing outside the child ever sees the mount.
// Making it needs root (CI runs as root); elsewhere the caller skips.
#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lotwise::test {

// What body returned (0 to 254) in the child, -1 when the child did not
// end normally, or nothing when no small disk could be mounted here.
inline std::optional<int> onSmallDisk(const QString& folder, const std::function<int()>& body) {
  constexpr int kNoDisk = 255;
  const QByteArray target = QFile::encodeName(folder);
  const pid_t child = fork();
  if (child < 0)
    return std::nullopt;
  if (child == 0) {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("lotwise-test", target.constData(), "tmpfs", 0, "size=16k") != 0)
      _exit(kNoDisk);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  if (WEXITSTATUS(status) == kNoDisk)
    return std::nullopt;
  return WEXITSTATUS(status);
}

}  // namespace lotwise::test
