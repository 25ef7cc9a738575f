// Edits kept aside when the program is ended from outside: each under a name
// of its own, and only those names are ever named to the user.
#include "data/records.h"
#include "data/unsaved.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/files.h"
#include "support/printers.h"

namespace {

using namespace lotwise::test;

TEST(Unsaved, EachSetOfEditsGetsANameOfItsOwnAndOnlyThoseAreNamed) {
  QTemporaryDir dir;
  const QString dictionary = dir.filePath("dictionary.wdb");
  const QList<QStringList> rows{{"0000", "0000", "w - w", "kept"}};
  QString written;
  ASSERT_EQ(data::keepUnsaved(dictionary, rows, &written), std::nullopt);
  EXPECT_EQ(written, dictionary + ".unsaved");
  ASSERT_EQ(data::keepUnsaved(dictionary, rows, &written), std::nullopt);
  EXPECT_EQ(written, dictionary + ".unsaved2");
  EXPECT_EQ(bytesOf(written), data::fileBytes(rows).toStdString());

  // Look-alikes of the user's are never taken for kept edits.
  for (const char* name : {"words.wdb.unsaved.old", "words.wdb.unsaved\n", "words.wdb.unsaved0", "results.txt.unsaved",
                           "words.wdb.Unsaved", "words.wdb.unsaved1", "words.wdb.unsaved02", "words.wdb.unsaved+3",
                           "words.wdb.unsaved\xd9\xa3", "xwords.wdb.unsaved"})
    put(dir.filePath(QString::fromUtf8(name)), "the user's");
  put(dir.filePath("words.wdb.unsaved12"), "kept by an earlier copy");
  // Nor is what keepUnsaved never makes under such a name: a pipe, a link
  // (to nowhere, or to a file) or an empty file.
  ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("dictionary.wdb.unsaved3")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("words.wdb.unsaved")));
  ASSERT_TRUE(QFile::link(dictionary + ".unsaved", dir.filePath("words.wdb.unsaved4")));
  put(dir.filePath("words.wdb.unsaved5"), "");
  EXPECT_EQ(data::unsavedFiles(dir.path()),
            (QStringList{dictionary + ".unsaved", dictionary + ".unsaved2", dir.filePath("words.wdb.unsaved12")}));
  EXPECT_EQ(data::unsavedFiles(""), QStringList());  // never the current folder

  const QString notice = data::unsavedNotice(data::unsavedFiles(dir.path()));
  EXPECT_TRUE(notice.startsWith(QDir::toNativeSeparators(dictionary) +
                                ".unsaved holds edits to dictionary.wdb that were never saved"))
      << notice.toStdString();
  EXPECT_EQ(data::unsavedNotice({}), "");
}

// A logout ends every running copy at once: two copies keeping their edits
// to the same file at the same moment each get a file of their own.
TEST(Unsaved, TwoCopiesEndedTogetherKeepBothSetsOfEdits) {
  QTemporaryDir dir;
  const QString words = dir.filePath("words.wdb");
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    for (const QString& name : entries(dir.path()))
      QFile::remove(dir.filePath(name));
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t copies[2];
    for (int who = 0; who < 2; ++who) {
      copies[who] = fork();
      ASSERT_GE(copies[who], 0);
      if (copies[who] == 0) {
        close(start[1]);
        char go = 0;
        (void)!read(start[0], &go, 1);  // both go once the pipe closes
        _exit(data::keepUnsaved(words, {{"0000", who == 0 ? "first copy's" : "second copy's"}}) ? 1 : 0);
      }
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t copy : copies) {
      int status = 0;
      ASSERT_EQ(waitpid(copy, &status, 0), copy);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    ASSERT_EQ(entries(dir.path()), (QStringList{"words.wdb.unsaved", "words.wdb.unsaved2"}));
    QStringList kept{QString::fromStdString(bytesOf(words + ".unsaved")),
                     QString::fromStdString(bytesOf(words + ".unsaved2"))};
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"\"0000\",\"first copy's\"\r\n", "\"0000\",\"second copy's\"\r\n"}));
  }
}

}  // namespace
