// Saving a whole file with its backup, and what a failure leaves on disk:
// after any failure both the file and its earlier backup keep every byte.
#include "data/records.h"
#include "util/errors.h"
#include "platform/error.h"
#include "platform/wholefile.h"
#include "support/filesizelimit.h"
#include "support/smalldisk.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/mount.h>
#include <gtest/gtest.h>
#include <latch>
#include <string>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"
#include "support/printers.h"

namespace {

using namespace std::string_literals;
using namespace lotwise::test;
using platform::WriteStep;

std::string failure(const std::optional<platform::Error>& error) { return error ? error->what() : "none"; }

QString code(int value) { return QString::number(value % 16, 2).rightJustified(4, u'0'); }

QList<QStringList> dictionary(int rows) {
  QList<QStringList> records;
  for (int r = 0; r < rows; ++r) {
    QString meaning = QStringLiteral("Meaning of row %1, long enough to fill a few buffers of the writer.").arg(r + 1);
    if (r % 3 == 0)
      meaning += QStringLiteral("\r\nA second line for row %1.").arg(r + 1);
    records << QStringList{code(r / 16), code(r), QStringLiteral("w%1 - w%2").arg(r / 16).arg(r % 16), meaning};
  }
  return records;
}

class SaveFile : public ::testing::Test {
protected:
  void TearDown() override {
    platform::testing::clearWriteFaults();
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
  }

  QTemporaryDir dir;
  const QString path = dir.filePath("dictionary.wdb");
  const QString backup = path + ".bak";
  // Stays after a save: nothing in it counts, only the kernel's lock on it.
  const QString lock = "dictionary.wdb.lotwise-lock";
  // Hand-made and untidy on purpose: the backup must keep it byte for byte.
  const std::string old = "0000,0000,old,\"kept\nas is\"\n\x81\x00 end"s;
};

TEST_F(SaveFile, WritesTheTextFormAndKeepsTheOldContentInTheBackup) {
  put(path, old);
  put(backup, "an earlier backup");
  EXPECT_EQ(failure(data::saveFile(path, {{" 0101 ", "caf\u00e9"}, {"", ""}})), "none");
  EXPECT_EQ(bytesOf(path), "\"0101\",\"caf\xe9\"\r\n\"\",\"\"\r\n");
  EXPECT_EQ(bytesOf(backup), old);
}

// Files the editor would not write itself: more records than it keeps, or
// fewer, still read back completely.
TEST_F(SaveFile, WholeFilesReadBackCompletely) {
  for (const auto& [fields, count] : {std::pair{2, 17}, std::pair{4, 200}}) {
    SCOPED_TRACE(count);
    QList<QStringList> records = dictionary(count);
    for (QStringList& record : records)
      record = record.mid(4 - fields);
    put(path, old);
    ASSERT_EQ(failure(data::saveFile(path, records)), "none");
    data::RecordReader reader(QString::fromLatin1(QByteArray::fromStdString(bytesOf(path))));
    QList<QStringList> read;
    while (!reader.atEnd() && read.size() <= count)
      read << reader.readRecord(fields);
    EXPECT_EQ(read, records);
  }
}

TEST_F(SaveFile, AMissingFileIsNotCreated) {
  EXPECT_EQ(failure(data::saveFile(path, dictionary(256))),
            "Error 53: File not found: " + path.toStdString() +
                " is missing, so it was not saved. Put the file back, then save again.");
  EXPECT_EQ(entries(dir.path()), QStringList());
}

// A backup that cannot be read, and so could not be put back should the
// save fail, stops the save, and the message names it.
TEST_F(SaveFile, ABackupThatCannotBeReadStopsTheSaveAndIsNamed) {
  const std::string named = "Error 75: Path/File access error: the backup " + backup.toStdString();
  const std::string after = " Nothing was saved. Move it aside (rename or delete it), then save again.";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  };
  const Case cases[] = {
      {"a folder", [&] { QDir(dir.path()).mkdir("dictionary.wdb.bak"); }, named + " is a folder, not a file." + after},
      {"a pipe", [&] { mkfifo(QFile::encodeName(backup).constData(), 0600); },
       named + " is a pipe (FIFO), not a file." + after},
      {"a link to a device", [&] { QFile::link("/dev/zero", backup); },
       named + " is a link to a device, not a file." + after},
      {"a link to nowhere", [&] { QFile::link("nowhere", backup); },
       named + " is a symbolic link that leads nowhere, not a file." + after},
      {"a loop of links", [&] { QFile::link("dictionary.wdb.bak", backup); },
       named + " is a loop of symbolic links, not a file." + after},
      {"larger than any data file", [&] { put(backup, "x"), QFile::resize(backup, qint64(17) << 20); },
       named + " is larger than any data file." + after},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(path, old);
    c.make();
    EXPECT_EQ(failure(data::saveFile(path, dictionary(256))), c.message);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"dictionary.wdb", "dictionary.wdb.bak", "dictionary.wdb.lotwise-lock"}));
    QFile::remove(backup);
    QDir(dir.path()).rmdir("dictionary.wdb.bak");
  }

  // Everything but the backup open to the user the test becomes.
  put(backup, "earlier");
  ASSERT_EQ(chmod(QFile::encodeName(backup).constData(), 0), 0);
  QFile::remove(dir.filePath(lock));
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(failure(data::saveFile(path, dictionary(256))),
            "Error 70: Permission denied: the backup " + backup.toStdString() + " could not be read." + after);
  EXPECT_EQ(bytesOf(path), old);
}

// A failure at each step of a save: writing the new content, each step of
// writing the backup, and the rename that puts the new content in place.
// With an earlier backup and without one, both files end as they began and
// nothing else is left in the folder.
TEST_F(SaveFile, AFailureAtAnyStepChangesNeitherFile) {
  struct Step {
    const char* what;
    QString file;
    WriteStep step;
  };
  const Step steps[] = {
      {"creating the new file", "dictionary.wdb", WriteStep::Create},
      {"writing the new content", "dictionary.wdb", WriteStep::Write},
      {"creating the backup", "dictionary.wdb.bak", WriteStep::Create},
      {"writing the backup", "dictionary.wdb.bak", WriteStep::Write},
      {"putting the backup in place", "dictionary.wdb.bak", WriteStep::Commit},
      {"putting the new file in place", "dictionary.wdb", WriteStep::Commit},
      {"keeping the earlier backup aside", "dictionary.wdb.bak", WriteStep::Aside},
  };
  for (bool earlierBackup : {true, false}) {
    for (const Step& s : steps) {
      if (s.step == WriteStep::Aside && !earlierBackup)
        continue;  // there is nothing to keep aside
      SCOPED_TRACE(std::string(s.what) + (earlierBackup ? ", with an earlier backup" : ", without a backup"));
      QFile::remove(backup);
      put(path, old);
      if (earlierBackup)
        put(backup, "the backup of an earlier save");
      platform::testing::failWriteStep(s.file, s.step, ENOSPC);
      const std::string message = failure(data::saveFile(path, dictionary(256)));
      EXPECT_EQ(message.substr(0, 20), "Error 61: Disk full:");
      // The file at fault is named.
      EXPECT_NE(message.find(" " + (dir.filePath(s.file) + " ").toStdString()), std::string::npos) << message;
      EXPECT_EQ(bytesOf(path), old);
      EXPECT_EQ(bytesOf(backup), earlierBackup ? "the backup of an earlier save" : "<missing>");
      EXPECT_EQ(entries(dir.path()), earlierBackup ? (QStringList{"dictionary.wdb", "dictionary.wdb.bak", lock})
                                                   : (QStringList{"dictionary.wdb", lock}));
    }
  }
}

// Real failures, each told by its own heading, with the file it concerns;
// after each the file and its earlier backup keep every byte. A full disk
// and a read-only file system are real ones, on a small disk of their own.
TEST_F(SaveFile, EachRealCauseIsToldAsItselfAndChangesNeitherFile) {
  const std::string earlier(45056, 'b');               // a whole backup, larger than the limit below
  const QList<QStringList> records = dictionary(256);  // about 30 KB
  const auto check = [&](const std::string& message, const std::string& expected) {
    EXPECT_EQ(message, expected);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(bytesOf(backup), earlier);
  };

  put(path, old);
  put(backup, earlier);
  {
    FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set());
    const std::string message = failure(data::saveFile(path, records));
    check(message, "Error 75: File too large: " + path.toStdString() + " was not saved. Nothing was changed.");
  }

  // Run in a child process, which reports each check that failed by its bit.
  const auto onDisk = [&](bool readOnly, const std::string& expected) {
    return onSmallDisk(dir.path(), [&] {
      put(path, old);
      put(backup, "earlier");
      if (readOnly &&
          mount(nullptr, QFile::encodeName(dir.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return 64;
      const std::string message = failure(data::saveFile(path, records));
      return (message == expected ? 0 : 1) | (bytesOf(path) == old ? 0 : 2) | (bytesOf(backup) == "earlier" ? 0 : 4);
    });
  };
  const std::optional<int> full = onDisk(false, "Error 61: Disk full: " + path.toStdString() +
                                                    " was not saved (No space left on device). Nothing was changed.");
  if (!full)
    GTEST_SKIP() << "no small disk can be mounted here (needs root)";
  EXPECT_EQ(*full, 0);
  EXPECT_EQ(onDisk(true, "Error 75: Read-only file system: " + path.toStdString() + " was not saved: its folder " +
                             dir.path().toStdString() + " may not be written, and Lotwise makes its lock file " +
                             path.toStdString() + ".lotwise-lock there while it saves."),
            0);
}

TEST_F(SaveFile, AFolderTheUserMayNotWriteIsPermissionDenied) {
  put(path, old);
  put(backup, "earlier");
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(failure(data::saveFile(path, dictionary(256))),
            "Error 70: Permission denied: " + path.toStdString() + " was not saved: its folder " +
                dir.path().toStdString() + " may not be written, and Lotwise makes its lock file " +
                path.toStdString() + ".lotwise-lock there while it saves.");
  EXPECT_EQ(bytesOf(path), old);
  EXPECT_EQ(bytesOf(backup), "earlier");
  EXPECT_EQ(entries(dir.path()), (QStringList{"dictionary.wdb", "dictionary.wdb.bak"}));
}

// The folder would let the file be replaced, but the file itself may not be
// written (read-only, or another user's): it is left as it is, and so is
// its backup.
TEST_F(SaveFile, AFileTheUserMayNotWriteIsLeftAsItIs) {
  put(path, old);
  put(backup, "earlier");
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
  ASSERT_EQ(chmod(QFile::encodeName(backup).constData(), 0666), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(failure(data::saveFile(path, dictionary(256))),
            "Error 70: Permission denied: " + path.toStdString() +
                " may not be written, so it was not saved. Nothing was changed.");
  EXPECT_EQ(bytesOf(path), old);
  EXPECT_EQ(bytesOf(backup), "earlier");
  EXPECT_TRUE((QFileInfo(path).permissions() & QFileDevice::WriteOwner) == 0);
}

TEST_F(SaveFile, LinksAreReplacedNotWrittenThrough) {
  const QString elsewhere = dir.filePath("elsewhere");
  put(elsewhere, "not ours");
  put(path, old);
  ASSERT_TRUE(QFile::link(elsewhere, backup));
  EXPECT_EQ(failure(data::saveFile(path, {{"0101", "abc"}})), "none");
  EXPECT_FALSE(QFileInfo(backup).isSymLink());
  EXPECT_EQ(bytesOf(backup), old);
  EXPECT_EQ(bytesOf(elsewhere), "not ours");
  EXPECT_EQ(entries(dir.path()), (QStringList{"dictionary.wdb", "dictionary.wdb.bak", lock, "elsewhere"}));
}

// A data file that is a link is the user's arrangement: the save writes the
// file it leads to, in its own folder, and the link stays.
TEST_F(SaveFile, ADataFileThatIsALinkIsWrittenThrough) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("shared"));
  const QString shared = dir.filePath("shared/dictionary.wdb");
  put(shared, old);
  ASSERT_TRUE(QFile::link("shared/dictionary.wdb", path));
  EXPECT_EQ(failure(data::saveFile(path, {{"0101", "abc"}})), "none");
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_EQ(bytesOf(shared), "\"0101\",\"abc\"\r\n");
  EXPECT_EQ(bytesOf(backup), old);
  EXPECT_EQ(entries(dir.filePath("shared")), QStringList{"dictionary.wdb"});

  // A failure in the file's own folder names the link and the file.
  platform::testing::failWriteStep("dictionary.wdb", WriteStep::Create, ENOSPC);
  EXPECT_EQ(failure(data::saveFile(path, {{"0110", "def"}})),
            "Error 61: Disk full: " + path.toStdString() + " (a link to " + shared.toStdString() +
                ") was not saved (No space left on device). Nothing was changed.");
  EXPECT_EQ(bytesOf(shared), "\"0101\",\"abc\"\r\n");
  EXPECT_EQ(bytesOf(backup), old);
}

// A save checks that the file still holds what the caller read; when it
// does not, it writes nothing at all and says what the file holds now.
TEST_F(SaveFile, AFileChangedSinceItWasReadIsNotOverwritten) {
  put(path, old);
  put(backup, "earlier");
  const QByteArray read = data::fingerprintOf(QByteArray::fromStdString(old));
  put(path, "saved by someone else");
  const data::SaveOutcome refused = data::saveFileIfUnchanged(path, dictionary(256), read);
  EXPECT_EQ(failure(refused.failure), "none");
  EXPECT_TRUE(refused.changedOnDisk);
  EXPECT_EQ(refused.found, data::fingerprintOf("saved by someone else"));
  EXPECT_EQ(bytesOf(path), "saved by someone else");
  EXPECT_EQ(bytesOf(backup), "earlier");

  const data::SaveOutcome saved = data::saveFileIfUnchanged(path, {{"0101", "abc"}}, refused.found);
  EXPECT_EQ(failure(saved.failure), "none");
  EXPECT_FALSE(saved.changedOnDisk);
  EXPECT_EQ(saved.written, data::fingerprintOf(QByteArray::fromStdString(bytesOf(path))));
  EXPECT_EQ(bytesOf(backup), "saved by someone else");
  EXPECT_EQ(entries(dir.path()), (QStringList{"dictionary.wdb", "dictionary.wdb.bak", lock}));
}

// Two copies of the program saving the same file at the same moment, each
// over the content both read: one save goes through, the other is told that
// the file changed, and neither fails or leaves anything behind.
TEST_F(SaveFile, SimultaneousSavesLoseNoEditUnannounced) {
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    const QByteArray base = data::fileBytes(dictionary(256));
    put(path, base);
    put(backup, "earlier");
    const QByteArray read = data::fingerprintOf(base);
    QList<QStringList> edits[2] = {dictionary(256), dictionary(256)};
    edits[0][4][3] = QStringLiteral("A's row 5, round %1").arg(round);
    edits[1][5][3] = QStringLiteral("B's row 6, round %1").arg(round);

    data::SaveOutcome outcomes[2];
    std::latch start(2);
    auto save = [&](int who) {
      start.arrive_and_wait();
      outcomes[who] = data::saveFileIfUnchanged(path, edits[who], read);
    };
    std::thread a(save, 0), b(save, 1);
    a.join();
    b.join();

    EXPECT_EQ(failure(outcomes[0].failure), "none");
    EXPECT_EQ(failure(outcomes[1].failure), "none");
    ASSERT_NE(outcomes[0].changedOnDisk, outcomes[1].changedOnDisk);
    const int winner = outcomes[0].changedOnDisk ? 1 : 0;
    const QByteArray written = data::fileBytes(edits[winner]);
    EXPECT_EQ(QByteArray::fromStdString(bytesOf(path)), written);
    EXPECT_EQ(outcomes[1 - winner].found, data::fingerprintOf(written));
    EXPECT_EQ(QByteArray::fromStdString(bytesOf(backup)), base);
    EXPECT_EQ(entries(dir.path()), (QStringList{"dictionary.wdb", "dictionary.wdb.bak", lock}));
  }
}

// A copy of the program stopped in the middle of a save (a debugger,
// Ctrl+Z) keeps its lock for as long as it is stopped: another copy's save
// fails after a short wait, says why, and changes nothing; the event loop
// turns meanwhile. Once the first copy goes on, its save completes whole,
// and the refused copy learns at its next save that the file changed.
TEST_F(SaveFile, ACopyStoppedInTheMiddleOfASaveKeepsItsLock) {
  const QByteArray base = data::fileBytes(dictionary(256));
  put(path, base);
  const QByteArray read = data::fingerprintOf(base);
  QList<QStringList> edits[2] = {dictionary(256), dictionary(256)};
  edits[0][4][3] = "the stopped copy's row 5";
  edits[1][5][3] = "the other copy's row 6";

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::testing::setStepHook([](const QString& name, WriteStep step) {
      if (name == "dictionary.wdb" && step == WriteStep::Write)
        raise(SIGSTOP);
    });
    const data::SaveOutcome outcome = data::saveFileIfUnchanged(path, edits[0], read);
    _exit(outcome.failure || outcome.changedOnDisk ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;

  bool turned = false;
  QTimer::singleShot(0, QCoreApplication::instance(), [&turned] { turned = true; });
  const data::SaveOutcome refused = data::saveFileIfUnchanged(path, edits[1], read);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->number(), util::PermissionDenied);
  EXPECT_EQ(refused.failure->description(), "Permission denied: another copy of Lotwise is saving " + path +
                                                ". Nothing was saved; try again once it has finished.");
  EXPECT_EQ(refused.failure->kind(), platform::ErrorKind::LockHeld);
  EXPECT_TRUE(turned);
  EXPECT_EQ(QByteArray::fromStdString(bytesOf(path)), data::fileBytes(edits[0]));
  EXPECT_EQ(QByteArray::fromStdString(bytesOf(backup)), base);
  EXPECT_TRUE(data::saveFileIfUnchanged(path, edits[1], read).changedOnDisk);
  EXPECT_EQ(entries(dir.path()), (QStringList{"dictionary.wdb", "dictionary.wdb.bak", lock}));
}

}  // namespace
