// Failures in words: each kind has its own number and heading, so that a
// read-only file system, a name too long and a full disk are each told as
// themselves; paths are shown and quoted as a user would type them.
#include "data/failure.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

using platform::ErrorKind;

TEST(Failure, EachKindIsToldWithItsOwnNumberAndHeading) {
  struct Case {
    int systemError;
    QString told;
  };
  const Case cases[] = {
      {ENOENT, "53 File not found: x (No such file or directory)"},
      {ENOTDIR, "76 Path not found: x (Not a directory)"},
      {EEXIST, "58 File already exists: x (File exists)"},
      {EACCES, "70 Permission denied: x"},
      {EROFS, "75 Read-only file system: x"},
      {ENAMETOOLONG, "75 File name too long: x"},
      {ENOSPC, "61 Disk full: x (No space left on device)"},
      {EDQUOT, "61 Disk full: x (Disk quota exceeded)"},
      {EFBIG, "75 File too large: x"},
      {EISDIR, "75 Path/File access error: x (it is a folder, not a file)"},
      {ELOOP, "75 Path/File access error: x (it is a symbolic link, not a file)"},
      {EIO, "75 Path/File access error: x (Input/output error)"},
  };
  for (const Case& c : cases) {
    const platform::Error failure = platform::systemFailure(c.systemError);
    const QString cause = data::causeOf(failure);
    const platform::Error told = data::told(
        failure, cause == data::headingOf(failure) ? QStringLiteral("x") : QStringLiteral("x (%1)").arg(cause));
    EXPECT_EQ(QStringLiteral("%1 %2").arg(told.number()).arg(told.description()), c.told);
    EXPECT_EQ(told.kind(), failure.kind());
    EXPECT_EQ(told.systemError(), c.systemError);
  }
  // Told once: telling it again changes nothing.
  const platform::Error once = data::told(platform::systemFailure(ENOSPC), "once");
  EXPECT_EQ(data::told(once, "twice").description(), "Disk full: once");
}

TEST(Failure, PathsAreShownAndQuotedAsTheUserTypesThem) {
  struct Case {
    QByteArray name;
    QString shown, shell;
  };
  const Case cases[] = {
      {"/home/ann/words.wdb", "/home/ann/words.wdb", "/home/ann/words.wdb"},
      {"/home/ann/my words.wdb", "/home/ann/my words.wdb", "'/home/ann/my words.wdb'"},
      {"/home/ann's/w.wdb", "/home/ann's/w.wdb", "'/home/ann'\\''s/w.wdb'"},
      {"/home/\xc3\xa5sa/w.wdb", "/home/\u00e5sa/w.wdb", "/home/\u00e5sa/w.wdb"},
      {"/home/b\xe5/it's\\/w.wdb", "/home/b\\xe5/it's\\/w.wdb", "$'/home/b\\xe5/it\\'s\\\\/w.wdb'"},
      {"/x/\xc3(\xff", "/x/\\xc3(\\xff", "$'/x/\\xc3(\\xff'"},
  };
  for (const Case& c : cases) {
    const QString path = QFile::decodeName(c.name);
    if (QFile::encodeName(path) != c.name)
      continue;  // Qt cannot hold it; shown through its folder's handle instead (check_test)
    EXPECT_EQ(data::shownPath(path), c.shown);
    EXPECT_EQ(data::shellWord(path), c.shell);
  }
  // The bytes themselves, as a name Qt cannot hold is shown.
  EXPECT_EQ(data::shownName("/home/b\xe5/it's\\/w.wdb"), "/home/b\\xe5/it's\\/w.wdb");
  EXPECT_EQ(data::shownName("/x/\xc3(\xff"), "/x/\\xc3(\\xff");
}

}  // namespace
