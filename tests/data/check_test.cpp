// The check of the data files: each way a file can fall short, and the one
// warning that names it.
#include "data/check.h"
#include "platform/programpath.h"
#include "support/files.h"
#include "support/fixtures.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

#include "support/printers.h"

namespace {

using namespace lotwise::test;

// Folder that holds the data files the program ships with, given to the build through
// LOTWISE_DATA_DIR; the first test checks the copies found there.
const QString kDataDir = QStringLiteral(LOTWISE_DATA_DIR);

// An absent problem reads as "none", so a sound file and a broken one compare as plain strings in
// EXPECT_EQ, and a failure prints the text that was found.
QString problem(const std::optional<QString>& found) { return found ? *found : QStringLiteral("none"); }

// The checks and the warning, each from one reading of the files at hand.
std::optional<QString> wordListProblem(const QString& path) {
  return data::wordListProblem(data::readWordListFile(path));
}
std::optional<QString> dictionaryProblem(const QString& path) {
  return data::dictionaryProblem(data::readDictionaryFile(path));
}
QString dataFilesWarning(const QString& words, const QString& dictionary, const QString& shipped) {
  // An empty shipped folder stands for a portable copy, so the warning offers no remedy that
  // copies in the installed file; the last test passes QString() for its portable cases.
  data::DataFiles files(words, dictionary);
  return data::dataFilesWarning(files, shipped);
}

// The generator is seeded with 7, so the bytes are the same on every run and so is the expected
// "record 1" message. Each byte keeps the low 8 bits of a 32-bit draw.
QByteArray randomBytes(qsizetype size) {
  std::mt19937 random(7);
  QByteArray bytes(size, ' ');
  for (char& c : bytes)
    c = char(random());
  return bytes;
}

// The records of the shared word list, as lines.
QList<QByteArray> wordLines() { return wordsFile().split('\n').mid(0, 16); }

// Puts '\n' after every line, the last one too. Lines from wordLines keep their '\r', so the
// joined file ends each record with CRLF, as wordsFile does.
QByteArray joined(const QList<QByteArray>& lines) {
  QByteArray bytes;
  for (const QByteArray& line : lines)
    bytes += line + '\n';
  return bytes;
}

// Each test gets a fresh temporary folder. words and dictionary are paths in it that no file fills
// until a test writes one.
class DataCheck : public ::testing::Test {
protected:
  // Tests chmod the folder to 0755, 0600 or 0700 and chown it. Giving the owner rwx again lets
  // QTemporaryDir go in and remove what the test left.
  void TearDown() override { chmod(QFile::encodeName(dir.path()).constData(), 0700); }
  // The name may hold a subfolder, as in "locked/words.wdb"; that folder has to exist already.
  void put(const QString& name, const QByteArray& bytes) { lotwise::test::put(dir.filePath(name), bytes); }

  QTemporaryDir dir;
  // Set up after dir, which is declared first, so filePath works on the folder that was just
  // created.
  const QString words = dir.filePath("words.wdb");
  const QString dictionary = dir.filePath("dictionary.wdb");
};

// One broken file and the problem it must be reported with.
struct Case {
  // Labels the case in a failure message.
  const char* what;
  QByteArray bytes;
  // The problem text the check must return, or "none" for a file that serves.
  QString expected;
};

// Checks both the installed copies and the fixture's copies. With all files sound, the warning is
// empty even when a shipped folder is named.
TEST_F(DataCheck, ShippedAndWholeFilesServe) {
  EXPECT_EQ(problem(wordListProblem(kDataDir + "/words.wdb")), "none");
  EXPECT_EQ(problem(dictionaryProblem(kDataDir + "/dictionary.wdb")), "none");
  put("words.wdb", wordsFile());
  put("dictionary.wdb", dictionaryFile());
  EXPECT_EQ(problem(wordListProblem(words)), "none");
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "none");
  EXPECT_EQ(dataFilesWarning(words, dictionary, "/usr/lib/lotwise"), "");
}

TEST_F(DataCheck, EachWayAWordListFallsShort) {
  // Record 7 gets code 0101, which record 6 already holds, so 0110 is gone and 0101 appears twice.
  // One check names both faults.
  QList<QByteArray> changedCode = wordLines();
  changedCode[6] = "\"0101\",\"w0110\"\r";
  // Record 3 loses its closing quote. The quote that opens record 4 then lands inside what is
  // still record 3's field.
  QList<QByteArray> lostQuote = wordLines();
  lostQuote[2] = "\"0010\",\"w0010\r";
  // Same fault in the last record: no quote comes after it, so the quote stays open to the end of
  // the file.
  QList<QByteArray> unclosed = wordLines();
  unclosed[15] = "\"1111\",\"w1111\r";
  // The last record keeps only its code. With chopped(1) the file ends right after the closing
  // quote, with no line end.
  QList<QByteArray> cutShort = wordLines();
  cutShort[15] = "\"1111\"";
  // Every case starts from wordsFile or its lines, so each one breaks the list in exactly one way.
  // The last case shows that spaces around a code are accepted here.
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"blank lines only", "\r\n  \r\n", "holds no records, only spaces and line ends"},
      {"random bytes", randomBytes(4096),
       "has a record that cannot be read: record 1 does not begin with a code of four 0s and 1s"},
      {"an unterminated quote", joined(unclosed),
       "has a record that cannot be read: record 16 opens a quote that is never closed"},
      {"a quote lost in the middle", joined(lostQuote),
       "has a record that cannot be read: record 3 has a quote out of place"},
      {"the last record cut short", joined(cutShort).chopped(1),
       "has a record that cannot be read: record 16 is cut short by the end of the file"},
      {"a line that is no record", wordsFile() + "end of the list\r\n",
       "has a record that cannot be read: record 17 does not begin with a code of four 0s and 1s"},
      {"three records", joined(wordLines().mid(0, 3)), "lacks 13 codes, the first 0011"},
      {"a missing code", wordsFile(5), "lacks code 0101"},
      {"a code twice", wordsFile() + "\"0000\",\"again\"\r\n", "has code 0000 more than once"},
      {"a code written as another", joined(changedCode), "lacks code 0110, and has code 0101 more than once"},
      {"spaces around the code are the lookup's to drop", wordsFile().replace("\"0101\"", " \" 0101 \" "), "none"},
  };
  // Each case overwrites the same words.wdb, so no case depends on the one before it.
  for (const Case& c : cases) {
    put("words.wdb", c.bytes);
    EXPECT_EQ(problem(wordListProblem(words)), c.expected) << c.what;
  }
}

TEST_F(DataCheck, EachWayADictionaryFallsShort) {
  // Rows run in code order, 16 by 16, 256 in all. The row for 0000 and 0101 is the 6th: 0000 pairs
  // with 0000, 0001, 0010, 0011, 0100 and then 0101.
  const QByteArray whole = dictionaryFile();
  const QByteArray row = entryRow("0000", "0101", "m0000-0101");
  // Cutting before the 0000/0011 row leaves 3 of 256 rows, so 253 are missing. Unlike the word
  // list, a space inside a code is refused outright.
  const Case cases[] = {
      {"empty", "", "is empty"},
      {"three rows", whole.left(whole.indexOf("\"0000\",\"0011\"")),
       "lacks 253 rows, the first for codes 0000 and 0011"},
      {"a missing row", QByteArray(whole).replace(row, ""), "lacks the row for codes 0000 and 0101"},
      {"a row twice", whole + entryRow("1111", "1111", "again"), "has the row for codes 1111 and 1111 more than once"},
      // The meanings report compares codes as read: this row is never found.
      {"a code with a space", QByteArray(whole).replace("\"0000\",\"0101\"", "\"0000\",\" 0101\""),
       "has a record that cannot be read: record 6 does not begin with two codes of four 0s and 1s"},
      {"an unterminated quote", QByteArray(whole).replace("m1111-1111\"", "m1111-1111"),
       "has a record that cannot be read: record 256 opens a quote that is never closed"},
      {"a quote lost in the middle", QByteArray(whole).replace("m0000-0101\"", "m0000-0101"),
       "has a record that cannot be read: record 6 has a quote out of place"},
  };
  // Same pattern as the word list: one file, rewritten for each case.
  for (const Case& c : cases) {
    put("dictionary.wdb", c.bytes);
    EXPECT_EQ(problem(dictionaryProblem(dictionary)), c.expected) << c.what;
  }
}

// Each kind of non-file takes the same path in turn and is removed before the next one is made.
TEST_F(DataCheck, FilesThatCannotBeReadAtAll) {
  // Nothing has been written yet, so the word list is simply missing.
  EXPECT_EQ(problem(wordListProblem(words)), "is missing");
  // A link is there, whatever it leads to: never "missing", whose remedy
  // (copy the file in again) passes over a link.
  ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dictionary));
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "is a symbolic link that leads nowhere, not a file");
  ASSERT_TRUE(QFile::remove(dictionary));
  // A relative target that names the link itself, so resolving it comes back to the same link.
  ASSERT_TRUE(QFile::link("dictionary.wdb", dictionary));
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "is a loop of symbolic links, not a file");
  ASSERT_TRUE(QFile::remove(dictionary));

  // A folder in the file's place is named as such, not as "missing" or unreadable.
  ASSERT_TRUE(QDir(dir.path()).mkdir("words.wdb"));
  EXPECT_EQ(problem(wordListProblem(words)), "is a folder, not a file");
  ASSERT_TRUE(QDir(dir.path()).rmdir("words.wdb"));

  // Read, a pipe would wait for a writer that never comes; a device is
  // not even opened.
  ASSERT_EQ(mkfifo(QFile::encodeName(dictionary).constData(), 0644), 0);
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "is a pipe (FIFO), not a file");
  ASSERT_TRUE(QFile::remove(dictionary));
  // A link to a device is reported without the device being opened.
  ASSERT_TRUE(QFile::link("/dev/tty", dictionary));
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "is a link to a device, not a file");

  put("words.wdb", wordsFile());
  // The file has mode 0, while the folder is 0755 so it can still be searched. Root reads any
  // file, so the read runs as an ordinary user.
  ASSERT_EQ(chmod(QFile::encodeName(words).constData(), 0), 0);
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  Unprivileged user;
  LOTWISE_REQUIRE_UNPRIVILEGED(user);
  EXPECT_EQ(problem(wordListProblem(words)), "cannot be read: Permission denied");
}

// A folder whose name is not valid UTF-8 is reached through a handle; the
// warning shows its true name, each odd byte as \xHH, and the command it
// gives works as it stands when typed into a shell.
TEST_F(DataCheck, AFolderNameThatIsNotUtf8IsShownAsItIsAndQuotedForTheShell) {
  // The name contains an apostrophe and the bytes 0xff 0xfe, which are not valid UTF-8, so it is
  // built and created as bytes, not through QString.
  const QByteArray odd = QFile::encodeName(dir.path()) + "/it's \xff\xfe here";
  ASSERT_EQ(mkdir(odd.constData(), 0755), 0);
  // The folder is reached through a descriptor path under /proc/self/fd, which the next line
  // checks, so the files can be written despite the name.
  const QString folder = platform::reachFolder(odd);
  ASSERT_TRUE(folder.startsWith("/proc/self/fd/")) << folder.toStdString();
  lotwise::test::put(folder + "/words.wdb", wordsFile());
  lotwise::test::put(folder + "/dictionary.wdb", dictionaryFile());
  // Write-only for the owner, so reading fails with "Permission denied".
  ASSERT_EQ(chmod(QFile::encodeName(folder + "/words.wdb").constData(), 0200), 0);
  // The user's own file, which chmod may change.
  ASSERT_EQ(chown((odd + "/words.wdb").constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
  QString warning;
  {
    Unprivileged user;
    LOTWISE_REQUIRE_UNPRIVILEGED(user);
    // The warning is built while the ordinary user is active, so the read really is refused.
    warning = dataFilesWarning(folder + "/words.wdb", folder + "/dictionary.wdb", "");
  }
  // The path is expected as its raw bytes, with each odd byte written as \xHH text and the
  // apostrophe left as it is.
  const QString shown = dir.path() + "/it's \\xff\\xfe here/words.wdb";
  // Bash $'...' quoting: \' gives the apostrophe and \xff, \xfe give the raw bytes, so the line
  // names the real folder as it stands.
  const QString command = "chmod u+rw $'" + dir.path() + "/it\\'s \\xff\\xfe here/words.wdb'";
  EXPECT_TRUE(warning.contains("The word list " + shown + " cannot be read: Permission denied."))
      << warning.toStdString();
  ASSERT_TRUE(warning.endsWith("\n" + command)) << warning.toStdString();

  // Runs the advised command in bash after the unprivileged scope has ended. It passes only if the
  // quoting reaches the real file and sets the owner's read and write bits.
  QProcess shell;
  shell.start("bash", {"-c", command});
  ASSERT_TRUE(shell.waitForFinished(60000));
  EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
  struct stat status = {};
  ASSERT_EQ(stat((odd + "/words.wdb").constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0600, 0600u);
}

// A link into a folder that refuses a look inside: the advice names that
// folder, not the link's own, which the user may search already.
TEST_F(DataCheck, ALinkIntoAClosedFolderNamesThatFolder) {
  // The real word list sits in "locked"; words.wdb in the test folder is only a link to it.
  const QString locked = dir.filePath("locked");
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
  put("locked/words.wdb", wordsFile());
  put("dictionary.wdb", dictionaryFile());
  ASSERT_TRUE(QFile::link(locked + "/words.wdb", words));
  const QByteArray lockedPath = QFile::encodeName(locked);
  ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  // Sets the owner and mode of the locked folder, then returns only the advice paragraph, the
  // second block between blank lines. It returns empty when privileges cannot be dropped.
  const auto adviceFor = [&](uid_t owner, mode_t mode) {
    EXPECT_EQ(chown(lockedPath.constData(), owner, owner), 0);
    EXPECT_EQ(chmod(lockedPath.constData(), mode), 0);
    const Unprivileged user;
    return user.active() ? dataFilesWarning(words, dictionary, "").section("\n\n", 1, 1) : QString();
  };
  // Owned by the ordinary user but 0600, so there is no search bit, and a chmod by that user can
  // mend it.
  const QString yours = adviceFor(Unprivileged::kNobody, 0600);
  // Owned by uid 0 with mode 0700, so the ordinary user can neither search it nor change it.
  const QString others = adviceFor(0, 0700);
  // Reopens the folder so its contents can be removed after the test.
  ASSERT_EQ(chmod(lockedPath.constData(), 0755), 0);
  if (yours.isEmpty())
    GTEST_SKIP() << "cannot check permissions as an ordinary user here";
  const QString start = "The word list " + words + " cannot be read: Permission denied. ";
  EXPECT_EQ(yours, start + "Lotwise has no permission to look into the folder its link leads into, " + locked +
                       ". To mend it, give yourself that permission with the command:\nchmod u+rwx " + locked);
  EXPECT_EQ(others, start + "Lotwise has no permission to look into the folder its link leads into, " + locked +
                        ", which belongs to another user. To mend it, ask them for that permission, or move the link "
                        "out of the way (rename it), then reinstall Lotwise.");
}

// A file larger than any sound one is named with its size and not read: a
// byte over the limit is enough, and a sparse file costs no disk.
TEST_F(DataCheck, FilesTooLargeAreNotRead) {
  // check points to one of the two helpers above, so one loop covers both files.
  struct Size {
    QString path;
    qint64 bytes;
    std::optional<QString> (*check)(const QString&);
    QString expected;
  };
  // The limit itself passes and one byte over fails. For example, 1,048,577 is 1 MB plus 1 byte,
  // shown as "1.0 MB".
  const Size cases[] = {
      {words, data::kMaxWordListBytes, wordListProblem, "none"},
      {words, data::kMaxWordListBytes + 1, wordListProblem,
       "is too large to read: 1,048,577 bytes (1.0 MB), where a sound one holds at most 1 MB"},
      {dictionary, data::kMaxDictionaryBytes + 1, dictionaryProblem,
       "is too large to read: 16,777,217 bytes (16.0 MB), where a sound one holds at most 16 MB"},
  };
  for (const Size& c : cases) {
    // Sound records first, then blanks up to the size.
    put(QFileInfo(c.path).fileName(), c.path == words ? wordsFile() : dictionaryFile());
    QFile file(c.path);
    ASSERT_TRUE(file.resize(c.bytes));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 start = c.path == words ? wordsFile().size() : dictionaryFile().size();
    ASSERT_TRUE(file.seek(start));
    // The write must cover the whole tail, or the file would still hold zero bytes.
    ASSERT_EQ(file.write(QByteArray(c.bytes - start, ' ')), c.bytes - start);
    file.close();
    EXPECT_EQ(problem(c.check(c.path)), c.expected) << c.bytes;
  }
}

// A field longer than any sound word or meaning refuses its file as a size
// does; a file that reads on without end past the size it reports is
// refused at once: neither may reach a text box or freeze the reading.
TEST_F(DataCheck, InsaneSizesAreRefusedWithTheRecordOrTheLimit) {
  const QByteArray row = entryRow("0000", "0101", "m0000-0101");
  // One meaning of 1,000,000 characters replaces the sixth row's meaning. That puts it far over
  // the field limit of 65,536 while the file stays under the size limit.
  put("dictionary.wdb", QByteArray(dictionaryFile()).replace(row, entryRow("0000", "0101", QByteArray(1000000, 'm'))));
  EXPECT_EQ(problem(dictionaryProblem(dictionary)),
            "has a record too large to be sound: record 6 holds a field of 1,000,000 characters, where a sound one "
            "holds at most 65,536");
  // 65,537 characters is one over the field limit, so record 17 is refused for its size.
  put("words.wdb", wordsFile() + "\"0000\",\"" + QByteArray(65537, 'w') + "\"\r\n");
  EXPECT_EQ(problem(wordListProblem(words)),
            "has a record too large to be sound: record 17 holds a field of 65,537 characters, where a sound one "
            "holds at most 65,536");
  // Exactly 65,536 characters passes the size check, so the check goes on and finds the duplicate
  // code 0000 instead.
  put("words.wdb", wordsFile() + "\"0000\",\"" + QByteArray(65536, 'w') + "\"\r\n");
  EXPECT_EQ(problem(wordListProblem(words)), "has code 0000 more than once");

  // /proc/self/pagemap reports a size of 0 and reads on for gigabytes.
  for (const QString& path : {words, dictionary}) {
    // The files from the cases above are replaced by links to the pagemap file.
    QFile::remove(path);
    ASSERT_TRUE(QFile::link("/proc/self/pagemap", path));
  }
  // Both files are refused by the same guard, through the same link target.
  EXPECT_EQ(problem(wordListProblem(words)), "cannot be read: it reads on past the size it reports");
  EXPECT_EQ(problem(dictionaryProblem(dictionary)), "cannot be read: it reads on past the size it reports");
}

TEST_F(DataCheck, OneWarningNamesEveryFileAndWhatToDo) {
  // Only the word list falls short, so the heading says "one of its data files". The file holds
  // text, so the advice to keep it comes first; with no shipped folder, reinstalling is the one
  // remedy.
  put("words.wdb", wordsFile(5));
  put("dictionary.wdb", dictionaryFile());
  EXPECT_EQ(dataFilesWarning(words, dictionary, ""),
            "Lotwise cannot use one of its data files: the words and meanings it shows would be blank or wrong.\n\n"
            "The word list " +
                words +
                " lacks code 0101. It may hold edits of your own: rename it first to keep them, rather than delete or "
                "replace it. To mend it, reinstall Lotwise.");

  // Each file with its own remedies: the word list's backup is sound, the
  // dictionary has none and is gone.
  put("words.wdb", "");
  put("words.wdb.bak", wordsFile());
  // An empty backup of the dictionary is not sound, so the dictionary paragraph does not offer it.
  put("dictionary.wdb.bak", "");
  ASSERT_TRUE(QFile::remove(dictionary));
  // With the shipped folder given, both paragraphs can name the shipped copies. Both files fall
  // short, so the heading says "its data files".
  ASSERT_TRUE(QDir(dir.path()).mkdir("shipped"));
  const QString shipped = dir.filePath("shipped");
  put("shipped/words.wdb", wordsFile());
  put("shipped/dictionary.wdb", dictionaryFile());
  EXPECT_EQ(dataFilesWarning(words, dictionary, shipped),
            "Lotwise cannot use its data files: the words and meanings it shows would be blank or wrong.\n\n"
            "The word list " +
                words +
                " is empty. To mend it, put its backup words.wdb.bak, from the same folder, in its place, or rename "
                "it (or delete it) and start Lotwise again, which then copies in the word list it was installed "
                "with, from " +
                shipped +
                ".\n\n"
                "The dictionary " +
                dictionary +
                " is missing. To mend it, start Lotwise again, which then copies in the dictionary it was installed "
                "with, from " +
                shipped + ".");
}

// The remedies offered for a word list that falls short, from the cause
// and the copies that exist: its backup, and, installed, the copy shipped
// with the program. Whatever would replace a file that holds text comes
// after the advice to keep it; a refused permission is mended in place.
TEST_F(DataCheck, TheAdviceFitsTheCauseAndOffersOnlyRemediesThatExist) {
  const QString keep =
      "It may hold edits of your own: rename it first to keep them, rather than delete or replace it. ";
  const QString shipped = dir.filePath("shipped");
  const QString fromShipped = ", which then copies in the word list it was installed with, from " + shipped;
  const QString backup = "put its backup words.wdb.bak, from the same folder, in its place";
  const QString restart = "rename it (or delete it) and start Lotwise again";
  const QString moveAway = "To mend it, move the folder out of the way (rename it), then ";
  const QByteArray folder = "a folder";  // stands for a folder in the file's place
  const QByteArray pipe = "a pipe";      // for a pipe there
  const QByteArray device = "a device";  // for a link to a device there
  const QString moveItAway = "To mend it, move it out of the way (rename it), then ";
  // The user's own file or folder refuses the permission, or another user's.
  enum class Refused { Nothing, File, Folder, OthersFile, OthersFolder };
  // An absent file, backup or shipped copy is std::nullopt. installed decides whether the warning
  // is given the shipped folder.
  struct Advice {
    const char* what;
    std::optional<QByteArray> file, backup;
    bool installed;
    std::optional<QByteArray> shipped;
    QString expected;  // what follows the problem
    Refused refused = Refused::Nothing;
  };
  // Remedies are offered only for copies that exist and are sound. A backup or shipped copy that
  // falls short is left out, or named with its own problem.
  const Advice cases[] = {
      {"portable, no backup", wordsFile(5), std::nullopt, false, std::nullopt, keep + "To mend it, reinstall Lotwise."},
      {"portable, sound backup", wordsFile(5), wordsFile(), false, std::nullopt,
       keep + "To mend it, " + backup + ", or reinstall Lotwise."},
      {"portable, a backup that falls short is not offered", wordsFile(5), QByteArray(""), false, std::nullopt,
       keep + "To mend it, reinstall Lotwise."},
      {"portable, an empty file holds nothing to keep", QByteArray(""), std::nullopt, false, std::nullopt,
       "To mend it, reinstall Lotwise."},
      {"installed, sound shipped copy", wordsFile(5), std::nullopt, true, wordsFile(),
       keep + "To mend it, " + restart + fromShipped + "."},
      {"installed, the file gone", std::nullopt, std::nullopt, true, wordsFile(),
       "To mend it, start Lotwise again" + fromShipped + "."},
      {"installed, sound backup and shipped copy", wordsFile(5), wordsFile(), true, wordsFile(),
       keep + "To mend it, " + backup + ", or " + restart + fromShipped + "."},
      {"installed, shipped copy falls short", wordsFile(5), std::nullopt, true, QByteArray(""),
       keep + "To mend it, reinstall Lotwise, then " + restart + " (the word list it was installed with, " + shipped +
           "/words.wdb, is empty)."},
      {"installed, shipped copy gone, sound backup", wordsFile(3), wordsFile(), true, std::nullopt,
       keep + "To mend it, " + backup + ", or reinstall Lotwise, then " + restart +
           " (the word list it was installed with, " + shipped + "/words.wdb, is missing)."},
      {"portable, a folder in its place", folder, std::nullopt, false, std::nullopt, moveAway + "reinstall Lotwise."},
      {"portable, a folder in its place, sound backup", folder, wordsFile(), false, std::nullopt,
       moveAway + backup + ", or reinstall Lotwise."},
      {"installed, a folder in its place", folder, std::nullopt, true, wordsFile(),
       moveAway + "start Lotwise again" + fromShipped + "."},
      // Copied over, a pipe would block and a device be written through.
      {"portable, a pipe in its place", pipe, std::nullopt, false, std::nullopt, moveItAway + "reinstall Lotwise."},
      {"installed, a link to a device in its place", device, std::nullopt, true, wordsFile(),
       moveItAway + "start Lotwise again" + fromShipped + "."},
      {"portable, the file may not be read", wordsFile(), wordsFile(), false, std::nullopt,
       "Lotwise has no permission to read it. To mend it, give yourself permission to read and write it with the "
       "command:\nchmod u+rw " +
           words,
       Refused::File},
      {"installed, the file may not be read", wordsFile(), std::nullopt, true, wordsFile(),
       "Lotwise has no permission to read it. To mend it, give yourself permission to read and write it with the "
       "command:\nchmod u+rw " +
           words,
       Refused::File},
      {"installed, its folder may not be searched", wordsFile(), std::nullopt, true, wordsFile(),
       "Lotwise has no permission to look into its folder. To mend it, give yourself that permission with the "
       "command:\nchmod u+rwx " +
           dir.path(),
       Refused::Folder},
      // chmod would fail there: the owner grants it, or the file goes.
      {"portable, another user's file may not be read, sound backup", wordsFile(), wordsFile(), false, std::nullopt,
       "Lotwise has no permission to read it, and it belongs to another user. To mend it, ask them for that "
       "permission, or move it out of the way (rename it), then " +
           backup + ", or reinstall Lotwise.",
       Refused::OthersFile},
      {"installed, another user's file may not be read", wordsFile(), std::nullopt, true, wordsFile(),
       "Lotwise has no permission to read it, and it belongs to another user. To mend it, ask them for that "
       "permission, or move it out of the way (rename it), then start Lotwise again" +
           fromShipped + ".",
       Refused::OthersFile},
      {"installed, another user's folder may not be searched", wordsFile(), std::nullopt, true, wordsFile(),
       "Lotwise has no permission to look into its folder, which belongs to another user. To mend it, ask them for "
       "that permission.",
       Refused::OthersFolder},
  };
  // The dictionary is sound both in place and shipped, so the second paragraph of the warning is
  // always the word list's.
  ASSERT_TRUE(QDir(dir.path()).mkdir("shipped"));
  put("dictionary.wdb", dictionaryFile());
  put("shipped/dictionary.wdb", dictionaryFile());
  const QByteArray folderPath = QFile::encodeName(dir.path());
  QStringList skipped;
  for (const Advice& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears a folder left at words.wdb by an earlier case, which QFile::remove below would not
    // delete.
    QDir(words).removeRecursively();
    for (const auto& [name, bytes] :
         {std::pair{QString("words.wdb"), c.file}, std::pair{QString("words.wdb.bak"), c.backup},
          std::pair{QString("shipped/words.wdb"), c.shipped}}) {
      QFile::remove(dir.filePath(name));
      // The marker values are checked before plain contents, so "a folder", "a pipe" and "a
      // device" are never written as text. nullopt leaves the path empty.
      if (bytes == folder) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(name));
      } else if (bytes == pipe) {
        ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0644), 0);
      } else if (bytes == device) {
        ASSERT_TRUE(QFile::link("/dev/null", dir.filePath(name)));
      } else if (bytes) {
        put(name, *bytes);
      }
    }
    const QByteArray wordsPath = QFile::encodeName(words);
    // Write-only, for both the user's own file and another user's.
    if (c.refused == Refused::File || c.refused == Refused::OthersFile)
      ASSERT_EQ(chmod(wordsPath.constData(), 0200), 0);
    // Only the user's own file goes to kNobody. In the other case the file keeps its first owner,
    // so chmod is out of the user's reach.
    if (c.refused == Refused::File)
      ASSERT_EQ(chown(wordsPath.constData(), Unprivileged::kNobody, Unprivileged::kNobody), 0);
    // For Folder, the folder belongs to kNobody with mode 0600. For OthersFolder it belongs to uid
    // 0 with mode 0700. Otherwise it is 0755, which anyone may search.
    const uid_t folderOwner = c.refused == Refused::Folder ? Unprivileged::kNobody : 0;
    ASSERT_EQ(chown(folderPath.constData(), folderOwner, folderOwner), 0);
    // Closed to its owner, the user (no search permission), or to all but root.
    const mode_t folderMode = c.refused == Refused::Folder ? 0600 : c.refused == Refused::OthersFolder ? 0700 : 0755;
    ASSERT_EQ(chmod(folderPath.constData(), folderMode), 0);
    QString warning, found;
    {
      Unprivileged user;
      // Cases that need a refused permission cannot be checked if privileges cannot be dropped.
      // They are listed and passed over.
      if (c.refused != Refused::Nothing && !user.active()) {
        skipped << c.what;
        continue;
      }
      // The warning and the bare problem are read as the same user, so the expected paragraph can
      // be built from found.
      warning = dataFilesWarning(words, dictionary, c.installed ? shipped : QString());
      found = problem(wordListProblem(words));
    }
    // Opens the folder again and gives it back to uid 0 before the next case sets it up.
    ASSERT_EQ(chmod(folderPath.constData(), 0755), 0);
    ASSERT_EQ(chown(folderPath.constData(), 0, 0), 0);
    // For example, for "portable, no backup" this expects "The word list <path> lacks code 0101. "
    // followed by the keep advice and "To mend it, reinstall Lotwise.".
    EXPECT_EQ(warning.section("\n\n", 1, 1), "The word list " + words + " " + found + ". " + c.expected);
  }
  // The skip is reported after every other case has been checked, naming the ones passed over.
  if (!skipped.isEmpty())
    GTEST_SKIP() << "cannot check permissions as an ordinary user here: " << skipped.join(", ").toStdString();
}

}  // namespace
