// Whole files: a new content takes the file's place only once complete, a
// new file never takes another's place, and every failure leaves the folder
// as it was and carries its true kind and system error.
#include "platform/error.h"
#include "platform/wholefile.h"
#include "support/filesizelimit.h"
#include "support/smalldisk.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"
#include "support/printers.h"

namespace {

using namespace lotwise::test;
using platform::ErrorKind;
using platform::WriteStep;

// The kind and system error of a failure, or "none".
std::string failure(const std::optional<platform::Error>& error) {
  // Renders a failure as its kind number and system error, so one EXPECT_EQ compares both and a
  // mismatch prints readably; an empty optional, meaning success, gives "none".
  return error ? "kind " + std::to_string(int(error->kind())) + ", errno " + std::to_string(error->systemError())
               : "none";
}
// Builds the expected string the same way, from a freshly made Error, so both sides are formatted
// identically.
std::string kind(ErrorKind kind, int systemError) { return failure(platform::Error(kind, systemError)); }

template <typename Call>
std::string thrownBy(Call&& call) {
  try {
    call();
  } catch (const platform::Error& error) {
    return failure(error);
  }
  return "none";
}

// Uses lstat so that a link's own mode is read, not its target's. Keeps only the permission bits,
// and returns 0 when the path cannot be examined.
mode_t modeOf(const QString& path) {
  struct stat status = {};
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(SystemFailure, EachErrorNumberHasItsKind) {
  const std::pair<int, ErrorKind> cases[] = {
      {ENOENT, ErrorKind::NotFound},
      {ENOTDIR, ErrorKind::NotAFolder},
      {EEXIST, ErrorKind::Exists},
      {EACCES, ErrorKind::PermissionDenied},
      {EPERM, ErrorKind::PermissionDenied},
      {EROFS, ErrorKind::ReadOnly},
      {ENAMETOOLONG, ErrorKind::NameTooLong},
      {ENOSPC, ErrorKind::NoSpace},
      {EDQUOT, ErrorKind::NoSpace},
      {EFBIG, ErrorKind::FileTooLarge},
      {EISDIR, ErrorKind::Folder},
      {ELOOP, ErrorKind::Link},
      {EIO, ErrorKind::Other},
  };
  // Each errno maps to its kind and stays as the error's systemError. EACCES and EPERM share
  // PermissionDenied, ENOSPC and EDQUOT share NoSpace, and EIO, which has no kind of its own,
  // falls to Other.
  for (const auto& [error, expected] : cases) {
    EXPECT_EQ(failure(platform::systemFailure(error)), kind(expected, error)) << error;
    EXPECT_EQ(platform::systemFailure(error).number(), 0);  // no words down here
  }
}

class WholeFile : public ::testing::Test {
protected:
  void TearDown() override {
    // Clears injected faults, so a fault that one test armed but never triggered cannot fail the
    // next test. Restores the folder's mode, so a test that made it read-only does not keep
    // QTemporaryDir from removing it.
    platform::testing::clearWriteFaults();
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
  }
  void setFolderMode(mode_t mode) { ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), mode), 0); }

  QTemporaryDir dir;
  // Initialised after dir because members are constructed in declaration order and filePath reads
  // dir.
  const QString path = dir.filePath("page.htm");
};

TEST_F(WholeFile, ReplacesTheFileAndLeavesNothingBeside) {
  // The old content is longer than the new, so reading back exactly "new" shows no old bytes were
  // left at the end.
  put(path, "an older and much longer content");
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
  EXPECT_EQ(failure(platform::replaceFile(path, "new")), "none");
  EXPECT_EQ(bytesOf(path), "new");
  EXPECT_EQ(modeOf(path), 0640u);  // who may read it stays as it was

  {
    platform::FileWriter writer(path);
    EXPECT_EQ(failure(writer.write("one, ")), "none");
    EXPECT_EQ(failure(writer.write("two")), "none");
    EXPECT_EQ(bytesOf(path), "new");  // nothing shows before the commit
    // While the writer is writing, no second name appears in the folder.
    EXPECT_EQ(entries(dir.path()), QStringList{"page.htm"});
    EXPECT_EQ(failure(writer.commit()), "none");
  }
  EXPECT_EQ(bytesOf(path), "one, two");

  {
    // Destroyed without a commit, the writer discards what it wrote, and the file keeps its last
    // committed content.
    platform::FileWriter dropped(path);
    EXPECT_EQ(failure(dropped.write("never committed")), "none");
  }
  EXPECT_EQ(bytesOf(path), "one, two");

  EXPECT_EQ(failure(platform::replaceFile(dir.filePath("empty"), "")), "none");
  EXPECT_EQ(bytesOf(dir.filePath("empty")), "");
  EXPECT_EQ(entries(dir.path()), (QStringList{"empty", "page.htm"}));
}

TEST_F(WholeFile, WhateverStandsInThePlaceIsReplacedNotWrittenThrough) {
  const QString other = dir.filePath("someone-elses.txt");
  put(other, "not ours to write");
  ASSERT_TRUE(QFile::link(other, path));
  // page.htm is now a link to another file; replacing it leaves a plain file there and the link's
  // target unchanged.
  EXPECT_EQ(failure(platform::replaceFile(path, "page")), "none");
  EXPECT_FALSE(QFileInfo(path).isSymLink());
  EXPECT_EQ(bytesOf(path), "page");
  EXPECT_EQ(bytesOf(other), "not ours to write");

  // A link to nothing: the file takes its place, nothing appears where it
  // pointed. A pipe: replaced, never opened, so nothing waits on it.
  const QString results = dir.filePath("results.txt");
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), results));
  EXPECT_EQ(failure(platform::replaceFile(results, "saved")), "none");
  EXPECT_EQ(bytesOf(results), "saved");
  const QString pipe = dir.filePath("pipe.htm");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  EXPECT_EQ(failure(platform::replaceFile(pipe, "file")), "none");
  EXPECT_EQ(bytesOf(pipe), "file");
  // No file named nowhere appears, so the dangling link was replaced rather than followed.
  EXPECT_EQ(entries(dir.path()), (QStringList{"page.htm", "pipe.htm", "results.txt", "someone-elses.txt"}));
}

TEST_F(WholeFile, RealFailuresCarryTheirKindAndChangeNothing) {
  put(path, "old");
  const QByteArray page(64 * 1024, 'x');
  {
    // A file size limit of 4096 bytes, in force only inside this block, makes the 64 KiB write
    // fail with EFBIG.
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    EXPECT_EQ(failure(platform::replaceFile(path, page)), kind(ErrorKind::FileTooLarge, EFBIG));
  }
  EXPECT_EQ(failure(platform::replaceFile(dir.filePath("no/such.htm"), page)), kind(ErrorKind::NotFound, ENOENT));
  ASSERT_TRUE(QDir(dir.path()).mkdir("results.txt"));
  // A folder standing where the file should go is reported as Folder with EISDIR; the rmdir below
  // shows it is still a folder.
  EXPECT_EQ(failure(platform::replaceFile(dir.filePath("results.txt"), page)), kind(ErrorKind::Folder, EISDIR));
  ASSERT_TRUE(QDir(dir.path()).rmdir("results.txt"));
  EXPECT_EQ(bytesOf(path), "old");
  EXPECT_EQ(entries(dir.path()), QStringList{"page.htm"});

  setFolderMode(0555);
  // The folder is now read-only. This check runs with Unprivileged in scope, since a privileged
  // user is not bound by the folder's mode.
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(failure(platform::replaceFile(path, page)), kind(ErrorKind::PermissionDenied, EACCES));
  EXPECT_EQ(bytesOf(path), "old");
  EXPECT_EQ(entries(dir.path()), QStringList{"page.htm"});
}

TEST_F(WholeFile, AFaultAtAnyStepLeavesTheFileAsItWas) {
  for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Commit, WriteStep::Named}) {
    SCOPED_TRACE(int(step));
    put(path, "old");
    // Arms a single ENOSPC fault at one step of writing page.htm; the next replaceFile must report
    // it and change nothing.
    platform::testing::failWriteStep("page.htm", step, ENOSPC);
    EXPECT_EQ(failure(platform::replaceFile(path, "new")), kind(ErrorKind::NoSpace, ENOSPC));
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(entries(dir.path()), QStringList{"page.htm"});
    // Once only.
    EXPECT_EQ(failure(platform::replaceFile(path, "new")), "none");
    EXPECT_EQ(bytesOf(path), "new");
  }
}

TEST(ReadWholeFile, ReadsEveryByteAndRefusesWhatIsNoFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("words.wdb");
  // Nine bytes, including a NUL, CR LF and 0xff, so any text translation or stop at NUL would
  // change the result.
  const QByteArray bytes("\x00\x01\r\n\xff end", 9);
  put(path, bytes);
  // The second argument is a size limit: 9 bytes fit a limit of 9, while a limit of 8 gives
  // nullopt rather than an exception.
  EXPECT_EQ(platform::readWholeFile(path, 9), bytes);
  EXPECT_EQ(platform::readWholeFile(path, 1 << 20), bytes);
  EXPECT_EQ(platform::readWholeFile(path, 8), std::nullopt);
  ASSERT_TRUE(QFile::link(path, dir.filePath("link.wdb")));  // a link to a file is the file
  EXPECT_EQ(platform::readWholeFile(dir.filePath("link.wdb"), 100), bytes);

  // A pipe would block the reader until someone writes into it, and a
  // device is not even opened: a link to either is the same.
  const QString pipe = dir.filePath("pipe.wdb");
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
  ASSERT_TRUE(QFile::link(pipe, dir.filePath("to-pipe.wdb")));
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("to-device.wdb")));
  // As listed, only the missing file carries a system error; refusals decided by the file's type
  // or name carry 0.
  const std::pair<QString, std::string> refused[] = {
      {dir.filePath("missing"), kind(ErrorKind::NotFound, ENOENT)},
      {dir.path(), kind(ErrorKind::Folder, 0)},
      {"/dev/zero", kind(ErrorKind::Device, 0)},
      {pipe, kind(ErrorKind::Pipe, 0)},
      {dir.filePath("to-pipe.wdb"), kind(ErrorKind::Pipe, 0)},
      {dir.filePath("to-device.wdb"), kind(ErrorKind::Device, 0)},
      // Reports no size and reads on without end: given up long before the limit.
      {"/proc/self/pagemap", kind(ErrorKind::ReadsOnPastSize, 0)},
      {"", kind(ErrorKind::BadName, 0)},
  };
  for (const auto& [file, expected] : refused)
    EXPECT_EQ(thrownBy([&] { platform::readWholeFile(file, qint64(1) << 30); }), expected) << file.toStdString();

  // With every permission removed, an unprivileged user's read fails with EACCES.
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(thrownBy([&] { platform::readWholeFile(path, 100); }), kind(ErrorKind::PermissionDenied, EACCES));
}

// A new file appears whole or not at all, and never in the place of one
// that is there.
TEST_F(WholeFile, ANewFileNeverReplacesOne) {
  EXPECT_EQ(failure(platform::createFile(path, "first")), "none");
  EXPECT_EQ(bytesOf(path), "first");
  EXPECT_EQ(failure(platform::createFile(path, "second")), kind(ErrorKind::Exists, EEXIST));
  EXPECT_EQ(bytesOf(path), "first");
  const QString link = dir.filePath("link.htm");
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), link));
  // A dangling link counts as an existing name: creation fails, and nothing appears where the link
  // points.
  EXPECT_EQ(failure(platform::createFile(link, "through")), kind(ErrorKind::Exists, EEXIST));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));

  // The next free name, where the caller asks for one.
  QString madeAs;
  // Maps a number to a candidate name: n gives page.htm followed by n.
  const auto next = [this](int n) { return path + QString::number(n); };
  EXPECT_EQ(failure(platform::createFile(path, "third", next, &madeAs)), "none");
  // page.htm1 was free, yet page.htm2 was made, so the numbering handed to next starts at 2.
  EXPECT_EQ(madeAs, path + "2");
  EXPECT_EQ(bytesOf(path + "2"), "third");

  const QString fresh = dir.filePath("fresh.htm");
  for (WriteStep step : {WriteStep::Create, WriteStep::Write, WriteStep::Commit}) {
    SCOPED_TRACE(int(step));
    platform::testing::failWriteStep("fresh.htm", step, ENOSPC);
    EXPECT_EQ(failure(platform::createFile(fresh, "new")), kind(ErrorKind::NoSpace, ENOSPC));
    // fresh.htm is absent after a fault at each step, so a failed new file leaves no trace.
    EXPECT_EQ(entries(dir.path()), (QStringList{"link.htm", "page.htm", "page.htm2"}));
  }
}

// Each real cause reaches the caller as itself, with nothing left behind.
TEST_F(WholeFile, ANewFileThatCannotBeMadeSaysWhy) {
  put(path, "there");
  EXPECT_EQ(failure(platform::createFile(path, "new")), kind(ErrorKind::Exists, EEXIST));

  const QString full = dir.filePath("full");
  ASSERT_TRUE(QDir(dir.path()).mkdir("full"));
  // onSmallDisk runs the check on a small disk. The check yields 0 only if creation fails as
  // NoSpace with ENOSPC and leaves full empty. An empty result means no such disk could be had,
  // and the test is skipped at its end.
  const std::optional<int> onFullDisk = onSmallDisk(full, [&] {
    const std::optional<platform::Error> error =
        platform::createFile(full + "/words.wdb.unsaved", QByteArray(64 * 1024, 'x'));
    return error && error->kind() == ErrorKind::NoSpace && error->systemError() == ENOSPC && entries(full).isEmpty()
               ? 0
               : 1;
  });
  if (onFullDisk)
    EXPECT_EQ(*onFullDisk, 0) << "a full disk is told as such and leaves nothing";

  setFolderMode(0555);
  {
    Unprivileged user;
    LOTWISE_REQUIRE_UNPRIVILEGED(user);
    EXPECT_EQ(failure(platform::createFile(dir.filePath("new.htm"), "new")), kind(ErrorKind::PermissionDenied, EACCES));
  }
  EXPECT_EQ(entries(dir.path()), (QStringList{"full", "page.htm"}));
  // The skip comes last, so the permission check above still runs where no small disk is
  // available.
  if (!onFullDisk)
    GTEST_SKIP() << "no small disk can be mounted here (needs root)";
}

// Two processes making a file under the same names at the same moment get
// one name each, and each file holds its own content.
TEST_F(WholeFile, TwoProcessesAtOnceNeverShareAName) {
  const auto next = [this](int n) { return path + QString::number(n); };
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // Every round starts from an empty folder, so both children compete for page.htm first.
    for (const QString& name : entries(dir.path()))
      QFile::remove(dir.filePath(name));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int who = 0; who < 2; ++who) {
      children[who] = fork();
      ASSERT_GE(children[who], 0);
      if (children[who] == 0) {
        // Each child closes its copy of the write end; otherwise the read below could never see
        // end of file and would block forever.
        close(start[1]);
        char go = 0;
        (void)!read(start[0], &go, 1);  // both wait until the pipe closes
        // A child exits with 1 if createFile reports an error, so the parent sees any failure in
        // the exit status.
        _exit(platform::createFile(path, who == 0 ? "first copy" : "second copy", next) ? 1 : 0);
      }
    }
    // Closing the parent's write end releases both children at once, since their reads then return
    // end of file.
    close(start[0]);
    close(start[1]);
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Exactly two files: one child got page.htm and the other got the next free name, page.htm2.
    ASSERT_EQ(entries(dir.path()), (QStringList{"page.htm", "page.htm2"}));
    QStringList contents{QString::fromStdString(bytesOf(path)), QString::fromStdString(bytesOf(path + "2"))};
    // Sorted because which child won the first name varies from round to round.
    contents.sort();
    EXPECT_EQ(contents, (QStringList{"first copy", "second copy"}));
  }
}

}  // namespace
