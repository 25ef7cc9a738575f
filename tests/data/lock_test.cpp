// The lock of a save is the kernel's: whatever stands in the lock file's
// place, or whatever it holds, a save either goes through at once, or is
// refused at once with a message that names the lock file and says what it
// is, or, only while another process really holds the lock, is refused
// after the short wait. Nothing else is changed, and once the odd file is
// moved aside or the holder ends, the save goes through.
#include "data/records.h"
#include "platform/wholefile.h"
#include "support/unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"
#include "support/printers.h"

namespace {

using namespace lotwise::test;

// What a lock file holds, or is: its kind and, for a file, its size and
// first bytes. A save must change none of it.
std::string stateOf(const QString& path) {
  struct stat status = {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
    return "missing";
  if (!S_ISREG(status.st_mode))
    return "mode " + std::to_string(status.st_mode);
  QFile file(path);
  const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray("<unreadable>");
  return "file of " + std::to_string(status.st_size) + " bytes: " + start.toStdString();
}

// A process that sits still until it is ended: a running copy of the
// program, idle or stopped in the middle of a save (stopAt is called where
// it stops).
class OtherCopy {
public:
  explicit OtherCopy(const std::function<void()>& work) {
    m_pid = fork();
    if (m_pid == 0) {
      work();
      pause();
      _exit(0);
    }
  }
  ~OtherCopy() { end(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;
  pid_t pid() const { return m_pid; }
  void end() {
    if (m_pid <= 0)
      return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

private:
  pid_t m_pid = -1;
};

class LockFile : public ::testing::Test {
protected:
  void SetUp() override {
    put(path, old);
    put(backup, "earlier backup");
  }
  void TearDown() override { platform::testing::setStepHook({}); }

  // Saves, and tells whether the save turned the event loop meanwhile:
  // only a save that waits for the lock does.
  std::optional<platform::Error> save(bool* waited) {
    bool turned = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&turned] { turned = true; });
    std::optional<platform::Error> failure = data::saveFile(path, records);
    *waited = turned;
    QCoreApplication::processEvents();  // a timer left over must not fire later
    return failure;
  }

  QTemporaryDir dir;
  const QString path = dir.filePath("dictionary.wdb");
  const QString backup = path + ".bak";
  const QString lock = path + ".lotwise-lock";
  const QString aside = path + ".lotwise-lock.aside";
  const std::string old = "\"0000\",\"0000\",\"w - w\",\"old meaning\"\r\n";
  const QList<QStringList> records{{"0000", "0000", "w - w", "new meaning"}};
};

TEST_F(LockFile, WhatItHoldsMeansNothing) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"an empty file, as a kill between making and writing it leaves", [&] { put(lock, ""); }},
      {"a sparse file of 1 GB", [&] { put(lock, ""), QFile::resize(lock, qint64(1) << 30); }},
      {"a dead process on another host", [&] { put(lock, "4242\nlotwise\nsome-other-host\n"); }},
      {"the live process id of another program",
       [&] { put(lock, QByteArray::number(qint64(getppid())) + "\nlotwise\n" + QByteArray(64, 'h') + "\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::string before = stateOf(lock);
    bool waited = true;
    EXPECT_EQ(save(&waited), std::nullopt);
    EXPECT_FALSE(waited);
    EXPECT_EQ(bytesOf(path), data::fileBytes(records).toStdString());
    EXPECT_EQ(stateOf(lock), before);
    put(path, old);
    QFile::remove(lock);
  }
}

TEST_F(LockFile, AnIdleRunningCopyHoldsNoLock) {
  // Saved once, and sits there with the lock file it made open no more.
  OtherCopy idle([&] { (void)data::saveFile(path, records); });
  // Wait until its save is over: its content is there.
  const std::string saved = data::fileBytes(records).toStdString();
  for (int i = 0; i < 6000 && bytesOf(path) != saved; ++i)
    usleep(10000);
  ASSERT_EQ(bytesOf(path), saved);
  put(path, old);
  bool waited = true;
  EXPECT_EQ(save(&waited), std::nullopt);
  EXPECT_FALSE(waited);
  EXPECT_EQ(bytesOf(path), saved);
}

// Anything but a regular file in the lock file's place refuses the save at
// once, with words that say what it is; it is left as it was.
TEST_F(LockFile, WhatIsNoFileIsRefusedAtOnceAndNamed) {
  const std::string refused = "Error 75: Path/File access error: " + lock.toStdString() +
                              ", where Lotwise takes its lock while it saves " + path.toStdString() + ", is ";
  const std::string after = ", not a file. Nothing was saved. Move it aside (rename or delete it), then save again.";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* is;
  };
  const Case cases[] = {
      {"a folder", [&] { QDir().mkdir(lock); }, "a folder"},
      {"a pipe", [&] { mkfifo(QFile::encodeName(lock).constData(), 0644); }, "a pipe (FIFO)"},
      {"a link to /dev/zero", [&] { QFile::link("/dev/zero", lock); }, "a symbolic link"},
      {"a link to nowhere", [&] { QFile::link(dir.filePath("nowhere"), lock); }, "a symbolic link"},
      {"a link to itself", [&] { QFile::link(lock, lock); }, "a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const std::string before = stateOf(lock);
    bool waited = true;
    const std::optional<platform::Error> failure = save(&waited);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->what(), refused + c.is + after);
    EXPECT_FALSE(waited);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(bytesOf(backup), "earlier backup");
    EXPECT_EQ(stateOf(lock), before);
    EXPECT_EQ(entries(dir.path()),
              (QStringList{"dictionary.wdb", "dictionary.wdb.bak", "dictionary.wdb.lotwise-lock"}));

    // Moved aside as the message says, it no longer stands in the way.
    ASSERT_EQ(::rename(QFile::encodeName(lock).constData(), QFile::encodeName(aside).constData()), 0);
    EXPECT_EQ(save(&waited), std::nullopt);
    EXPECT_EQ(bytesOf(path), data::fileBytes(records).toStdString());
    EXPECT_EQ(stateOf(aside), before);
    QFile::remove(aside);
    QDir().rmdir(aside);
    QFile::remove(lock);
    put(path, old);
    put(backup, "earlier backup");
  }
}

TEST_F(LockFile, AnUnreadableLockIsRefusedAtOnceAndNamed) {
  put(lock, "");
  ASSERT_EQ(chmod(QFile::encodeName(lock).constData(), 0), 0);
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
  ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0666), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  bool waited = true;
  const std::optional<platform::Error> failure = save(&waited);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->what(), "Error 70: Permission denied: Lotwise could not open its lock file " + lock.toStdString() +
                                 ". Nothing was saved. Move it aside (rename or delete it), then save again.");
  EXPECT_FALSE(waited);
  EXPECT_EQ(bytesOf(path), old);
  ASSERT_EQ(::rename(QFile::encodeName(lock).constData(), QFile::encodeName(aside).constData()), 0);
  EXPECT_EQ(save(&waited), std::nullopt);
  EXPECT_EQ(bytesOf(path), data::fileBytes(records).toStdString());
}

// Only a lock another process holds makes a save wait, and only for the
// short while; once the holder ends, however it ends, the lock is free.
TEST_F(LockFile, OnlyAHeldLockMakesASaveWait) {
  int stopped[2];
  ASSERT_EQ(pipe(stopped), 0);
  OtherCopy holder([&] {
    platform::testing::setStepHook([&](const QString&, platform::WriteStep step) {
      if (step == platform::WriteStep::Write) {
        (void)!write(stopped[1], "s", 1);
        raise(SIGSTOP);
      }
    });
    (void)data::saveFile(path, {{"0000", "0000", "w - w", "the stopped copy's"}});
  });
  char byte = 0;
  ASSERT_EQ(read(stopped[0], &byte, 1), 1);
  close(stopped[0]);
  close(stopped[1]);

  bool waited = false;
  const std::optional<platform::Error> failure = save(&waited);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind(), platform::ErrorKind::LockHeld);
  EXPECT_EQ(failure->what(), "Error 70: Permission denied: another copy of Lotwise is saving " + path.toStdString() +
                                 ". Nothing was saved; try again once it has finished.");
  EXPECT_TRUE(waited);
  EXPECT_EQ(bytesOf(path), old);

  holder.end();  // killed in the middle of its save
  EXPECT_EQ(save(&waited), std::nullopt);
  EXPECT_FALSE(waited);
  EXPECT_EQ(bytesOf(path), data::fileBytes(records).toStdString());
}

// A folder whose path is near the system's limit has room for the data
// file's name, not for its lock's: the save says so, not "Disk full".
TEST(LongFolder, ALockNameTooLongIsToldAsSuch) {
  QTemporaryDir dir;
  QString folder = dir.path();
  while (folder.size() < 4075)
    folder += "/" + QString(std::min<qsizetype>(200, 4075 - folder.size() - 1), u'f');
  ASSERT_EQ(folder.size(), 4075);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/dictionary.wdb";
  put(path, "old");
  const std::optional<platform::Error> failure = data::saveFile(path, {{"0000", "0000", "w - w", "new"}});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->what(), "Error 75: File name too long: Lotwise could not make its lock file " +
                                 path.toStdString() + ".lotwise-lock. Nothing was saved.");
  EXPECT_EQ(bytesOf(path), "old");
}

}  // namespace
