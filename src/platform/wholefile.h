// Whole files, read and written at once. There are two ways to write one:
// replace a file (replaceFile, FileWriter), or make a new one that never
// replaces anything (createFile). Both write the content to a file that has
// no name yet (O_TMPFILE), in the folder of the file, flush it to disk, and
// only then give it its name, so that no one ever sees half a file.
//
// What a kill can leave: a file being replaced is linked in under a name of
// its own, path + "." and six random characters, and then renamed over the
// file. Killed between those two steps, that one whole copy of the new
// content stays beside the file. Nothing else, and never an empty or a
// partial file, except on a file system that cannot hold a file without a
// name (FAT, some network ones): there the content is written under that
// name from the start, and a kill while it is written leaves it partial.
// Nothing removes such a copy afterwards: the name might be the user's.
//
// Every failure is a platform::Error with a kind and the system's error
// number, without words.
#pragma once

#include "error.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The bytes of a regular file, or of the file a link points to; nothing
// when it holds more than limit bytes. Anything else in its place (a
// folder, a pipe, a device) is refused by what the path names before it is
// opened, and again by what was opened, in case it changed between. A
// file's size is not trusted either: reading stops a byte past the limit,
// or, with ReadsOnPastSize, once the file has read on well past the size it
// reports (a file under /proc reports 0 and reads without end). Throws
// platform::Error when the file cannot be read.
std::optional<QByteArray> readWholeFile(const QString& path, qint64 limit);

// A file being replaced: write() as often as needed, then commit(). Until
// the commit the file is untouched; a writer that is not committed (it
// failed, or was dropped) leaves no trace. Whatever stands at the path is
// replaced, never written through: a link is replaced by the file, not the
// file it points to; only a folder there is refused. The new file keeps the
// permissions of the regular file it replaces. After a failure, every later
// call returns the same failure.
class FileWriter {
public:
  explicit FileWriter(QString path);
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  std::optional<Error> write(QByteArrayView bytes);
  // The file holds what was written, flushed to disk, once this succeeds.
  std::optional<Error> commit();

private:
  std::optional<Error> open();
  std::optional<Error> fail(const Error& error);

  QString m_path;
  int m_fd = -1;
  QByteArray m_named;  // where the content is written under a name from the start
  std::optional<Error> m_failure;
  bool m_done = false;
};

// Replaces the file at path with bytes, through a FileWriter.
std::optional<Error> replaceFile(const QString& path, QByteArrayView bytes);

// The n-th name to try for a new file, n from 2: the first is the path given.
using NextName = std::function<QString(int n)>;

// Makes a new file at path with bytes, and never replaces anything: Exists
// when something stands there, a link that points nowhere included. With
// nextName, a name that is taken is followed by nextName(2), nextName(3)
// ..., up to 999 names; madeAs, if given, receives the name made. Two
// processes at the same moment always get two names.
std::optional<Error> createFile(const QString& path, QByteArrayView bytes, const NextName& nextName = {},
                                QString* madeAs = nullptr);

// A folder only its owner may use, unless one is there already; its parent
// must exist.
std::optional<Error> makePrivateFolder(const QString& path);

// Whether this process may write the file at path, as the system answers
// an open for writing, which writes and truncates nothing: nullopt when it
// may. Replacing a file takes only its folder's permission; this asks the
// file's own.
std::optional<Error> writableFile(const QString& path);

// What stands at path, the last link not followed: Other for a regular
// file, NotFound for nothing, else Folder, Link, Pipe, Device or Socket.
ErrorKind entryAt(const QString& path);

// The steps of writing a file, where a test can make one fail or stop the
// program: creating, filling and committing a file, keeping the earlier
// backup aside while a save is under way, and, between the commit's two
// moves, the new copy named beside the file it is about to replace.
enum class WriteStep : std::uint8_t { Create, Write, Commit, Aside, Named };

#ifdef LOTWISE_FAULT_HOOKS
// Called by the writers as they reach each step of writing the file at path:
// the system error a test has put in the step's way, or 0.
int reachStep(const QString& path, WriteStep step);

namespace testing {
// The given step of the next write of a file with this name (the name
// alone, without its folder) fails with the system error given (ENOSPC,
// EACCES, ...), once. Clearing drops every fault still waiting.
void failWriteStep(const QString& fileName, WriteStep step, int systemError);
void clearWriteFaults();
// Called with the file's name at every step of every write; a test may
// stop the process there. An empty hook removes it.
void setStepHook(std::function<void(const QString& fileName, WriteStep step)> hook);
}  // namespace testing
#else
// The shipped program has no faults to inject.
inline int reachStep(const QString&, WriteStep) { return 0; }
#endif

}  // namespace platform
