// The whole way, run, meanings and the editor, in a program folder whose name
// holds wildcards, a bracket, a blank and a letter outside ASCII. All of them
// are legal in Linux folder names; none may hide the data files.
#include "app/frmcombination.h"
#include "boxes.h"
#include "editor/frmedit.h"
#include "data/datahome.h"
#include "support/appdir.h"
#include "support/fixtures.h"
#include "support/printers.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

using namespace lotwise::test;

// Fixture whose folder name holds '?', '*', '[', ']', a blank and 'ö'. Before each test it writes
// words.wdb and dictionary.wdb from the shared fixtures, so every test starts from the same known
// bytes.
class AwkwardFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder must really exist, or a later failure to find the files would wrongly be blamed
    // on the name.
    ASSERT_TRUE(QFileInfo(dir.path()).isDir());
    dir.write("words.wdb", wordsFile());
    dir.write("dictionary.wdb", dictionaryFile());
  }
  QString file(const QString& name) const { return dir.file(name); }
  QByteArray read(const QString& name) const { return dir.read(name); }

  AppDir dir{QString::fromUtf8("what? *[1] Bj\u00f6rk")};
};

TEST_F(AwkwardFolder, RunMeaningsAndEditorFindAndSaveTheFiles) {
  frmCombination window;
  window.show();
  window.cmdcalc_Click();

  // The grid is read down a column: columnCode(1) joins txtSet_1, txtSet_5, txtSet_9 and txtSet_13
  // into one four-character code.
  auto cell = [&](int i) { return window.findChild<QLineEdit*>(QString("txtSet_%1").arg(i))->text(); };
  auto columnCode = [&](int column) { return cell(column) + cell(column + 4) + cell(column + 8) + cell(column + 12); };
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(window.findChild<QLabel*>(QString("lblWord_%1").arg(k))->text(), wordOf(columnCode(k))) << k;
  const QString firstLine = window.findChild<QListWidget*>("lstWords")->item(0)->text();
  // The list line pairs column 3's word first and column 0's word second; the meaning below takes
  // the two codes the other way round.
  EXPECT_EQ(firstLine, QString(" 1: %1 - %2").arg(wordOf(columnCode(3)), wordOf(columnCode(0))));

  // The first pair, DA, with its codes exchanged by "Invert Pattern".
  ASSERT_TRUE(window.findChild<QCheckBox*>("chkInvert")->isChecked());
  const QString meaning = QString("m%1-%2").arg(columnCode(0), columnCode(3));
  EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtMeaning")->toPlainText(), meaning);
  // The page is written into the awkward folder. It is compared as bytes, hence toLatin1.
  EXPECT_TRUE(read("meanings_tmp.htm").contains(meaning.toLatin1()));
  auto* view = window.findChild<QTextBrowser*>("txtMeanings");
  // The view must load the page from its full local path, so the folder name has to survive being
  // turned into a URL.
  EXPECT_EQ(view->source(), QUrl::fromLocalFile(file("meanings_tmp.htm")));
  EXPECT_TRUE(view->toPlainText().contains(meaning));

  // A second window reads the same two files from the same folder, after the run has used them.
  frmEdit editor;
  editor.show();
  auto box = [&](const char* name) { return editor.findChild<QLineEdit*>(name); };
  EXPECT_EQ(box("txtCode_5")->text(), "0101");
  EXPECT_EQ(box("txtWord_5")->text(), "w0101");
  // Text3 is built from dictionary row 1's codes, both 0000, so it shows w0000 twice.
  EXPECT_EQ(box("Text3")->text(), "w0000 - w0000");
  EXPECT_EQ(editor.findChild<QPlainTextEdit*>("Text4")->toPlainText(), "m0000-0000");

  // Typing one character into a word box and into Code 2 marks both files as changed, so both
  // saves have something to write.
  QTest::keyClicks(box("txtWord_3"), "x");
  QTest::keyClicks(box("Text2"), "x");
  MessageBoxes boxes;
  editor.findChild<QPushButton*>("cmdSaveWords")->click();
  editor.findChild<QPushButton*>("cmdSaveDictionary")->click();
  EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.texts().join(" | ").toStdString();
  EXPECT_FALSE(editor.bWordsChanged);
  EXPECT_FALSE(editor.bDictChanged);
  // Each backup holds the bytes the file had before its save.
  EXPECT_EQ(read("words.wdb.bak"), wordsFile());
  EXPECT_EQ(read("dictionary.wdb.bak"), dictionaryFile());
  // Only row 3's word changed, so the new file differs from the old one in that single field.
  EXPECT_EQ(read("words.wdb"), wordsFile().replace("\"w0011\"", "\"w0011x\""));
  EXPECT_TRUE(read("dictionary.wdb").startsWith("\"0000\",\"0000x\",\"w0000 - w0000\",\"m0000-0000\"\r\n"));
}

}  // namespace
