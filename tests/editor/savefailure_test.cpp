// The editor's failure message names the real cause of a failed save and
// the file it concerns, and the file and its backup keep every byte.
#include "editor/frmedit.h"
#include "support/appdir.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/modal.h"
#include "support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

#include "support/printers.h"

namespace {

using namespace lotwise::test;

// Each case sets up one cause of failure between loading the files and saving them, then checks
// the box shown and that nothing on disk changed.
TEST(EditorSaveFailure, EachCauseHasItsNumberAndDescription) {
  struct Case {
    const char* what;
    std::function<void(AppDir&)> before;
    QString title, text;
    bool unprivileged = false;
    // A limit of 64 bytes makes any longer write fail as a full disk would. Zero means no limit.
    rlim_t sizeLimit = 0;  // a file size limit in place of a full disk
  };
  const auto wordsPath = [](AppDir& dir) { return dir.file("words.wdb"); };
  const Case cases[] = {
      {"the file is gone", [](AppDir& dir) { QFile::remove(dir.file("words.wdb")); }, "Error 53",
       "File not found: %1 is missing, so it was not saved. Put the file back, then save again."},
      {"a file size limit", nullptr, "Error 75", "File too large: %1 was not saved. Nothing was changed.", false, 64},
      {"a folder the user may not write", [](AppDir& dir) { chmod(QFile::encodeName(dir.path()).constData(), 0555); },
       "Error 70",
       "Permission denied: %1 was not saved: its folder %2 may not be written, and Lotwise makes its lock file "
       "%1.lotwise-lock there while it saves.",
       true},
      {"a folder in the place of the backup", [](AppDir& dir) { QDir(dir.path()).mkdir("words.wdb.bak"); }, "Error 75",
       "Path/File access error: the backup %1.bak is a folder, not a file. Nothing was saved. Move it aside (rename or "
       "delete it), then save again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppDir dir;
    dir.write("words.wdb", wordsFile());
    dir.write("dictionary.wdb", dictionaryFile());
    frmEdit editor;
    editor.show();
    // Editing a word gives the save something to write and sets bWordsChanged.
    editor.findChild<QLineEdit*>("txtWord_0")->setText("edited");
    if (c.before)
      c.before(dir);
    // The bytes are taken after the case's setup, so the gone-file case compares against an empty
    // read.
    const QByteArray words = dir.read("words.wdb");

    SeenBox seen;
    {
      // The size limit and the dropped user live only inside this block, so the reads and checks
      // after it run without them.
      std::unique_ptr<FileSizeLimit> limit;
      if (c.sizeLimit)
        limit = std::make_unique<FileSizeLimit>(c.sizeLimit);
      std::optional<Unprivileged> user;
      if (c.unprivileged)
        user.emplace();
      if (user && !user->active()) {
        // The folder is made writable again before skipping, since the 0555 case would otherwise
        // leave it locked.
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
        continue;
      }
      // Set up before the click, because the box it answers opens during cmdSaveWords_Click.
      answerMessageBox(&seen);
      editor.cmdSaveWords_Click();
    }
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, c.title);
    // %1 is the full path of words.wdb and %2 the folder holding it.
    EXPECT_EQ(seen.text, c.text.arg(wordsPath(dir), dir.path()));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    // A failed save leaves the changed flag set, so the edit can still be saved. The file keeps
    // its bytes and no backup file is left behind.
    EXPECT_TRUE(editor.bWordsChanged);
    EXPECT_EQ(dir.read("words.wdb"), words);
    EXPECT_FALSE(QFileInfo(dir.file("words.wdb.bak")).isFile());
  }
}

}  // namespace
