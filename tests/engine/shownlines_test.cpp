// The page's lines as the view shows them: each bounded on its own, and a
// field with more formatting than a line may hold shown as plain text.
#include "engine/meanings.h"

#include <QString>
#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

using engine::kMaxShownElements;
using engine::shownHeadingLine;
using engine::shownMeaningLine;

QString repeated(const char* piece, qsizetype times) { return QString(piece).repeated(times); }

TEST(ShownLines, FormattedAsThePageWritesThem) {
  EXPECT_EQ(shownMeaningLine("A <b>small</b> warmth."), "A <b>small</b> warmth.<br><br>");
  EXPECT_EQ(shownHeadingLine("Bowl - Ember", false), "<b><i>Bowl - Ember</i></b><br>");
  // "</>" closes nothing, and the italics end with the bold, as Qt reads it.
  EXPECT_EQ(shownHeadingLine("Bowl - Bowl", true), "<b><i>Bowl - Bowl</i></b><br>");
}

// What a field leaves open ends with it, before the line's own breaks: the
// next line is in no list, and neither underlined nor a link. What it
// closes is only what it opened.
TEST(ShownLines, EachFieldBoundedOnItsOwn) {
  EXPECT_EQ(shownMeaningLine("<ol><li>one<li>two <u>under <a name=x>here"),
            "<ol><li>one</li><li>two <u>under <a name=\"x\">here</a></u></li></ol><br><br>");
  EXPECT_EQ(shownHeadingLine("<ul><li>Bowl", false), "<b><i><ul><li>Bowl</li></ul></i></b><br>");
  EXPECT_EQ(shownHeadingLine("Bowl</i></b> - Ember", true), "<b><i>Bowl - Ember</i></b><br>");
  EXPECT_EQ(shownMeaningLine("</b>A small warmth."), "A small warmth.<br><br>");
}

// Up to the limit the field keeps its formatting; one element more and it
// is shown as the meaning box shows it, its markup as text, entities and
// all. The line's own breaks and bold do not count.
TEST(ShownLines, FieldOverTheLimitShownAsPlainText) {
  const QString most = repeated("<i>x</i> ", kMaxShownElements);
  EXPECT_EQ(shownMeaningLine(most), most + "<br><br>");
  EXPECT_EQ(shownHeadingLine(most, false), "<b><i>" + most + "</i></b><br>");

  const QString over = "<ol>" + repeated("<li>x", kMaxShownElements) + " &amp; \"";
  const QString text = "&lt;ol&gt;" + repeated("&lt;li&gt;x", kMaxShownElements) + " &amp;amp; &quot;";
  EXPECT_EQ(shownMeaningLine(over), engine::harmlessMarkup(text) + "<br><br>");
  EXPECT_EQ(shownHeadingLine(over, true), "<b><i>" + engine::harmlessMarkup(text) + "</i></b><br>");
}

// The longest field of list items, paragraphs, line breaks or bold words is
// shown as text, which holds no element but the line's own.
TEST(ShownLines, LongestFieldsOfFormattingShownAsText) {
  for (const char* piece : {"<li>x", "<p>x", "<br>", "<b>x</b>"}) {
    const QString field = repeated(piece, 65536 / qstrlen(piece));
    EXPECT_TRUE(engine::harmlessMarkup(shownMeaningLine(field), 2)) << piece;
    EXPECT_TRUE(engine::harmlessMarkup(shownHeadingLine(field, false), 3)) << piece;
  }
}

}  // namespace
