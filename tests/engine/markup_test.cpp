// The view's copy of a page: the formatting kept as written, everything that
// can name a file gone, nesting bounded, whatever the markup.
#include "engine/meanings.h"
#include "platform/htmlfilter.h"

#include <QString>
#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

using engine::harmlessMarkup;
using platform::kMaxHtmlDepth;

struct Case {
  const char* name;
  const char* page;
  const char* copy;
};

class Filtered : public ::testing::TestWithParam<Case> {};

// The view filters the page it is given again: the copy must come through
// as it is.
TEST_P(Filtered, Copy) {
  const QString copy = QString::fromUtf8(GetParam().copy);
  EXPECT_EQ(harmlessMarkup(QString::fromUtf8(GetParam().page)), copy);
  EXPECT_EQ(harmlessMarkup(copy), copy);
}

const Case kKept[] = {
    Case{"PlainText", "Nothing is held, and nothing asked.\r\n", "Nothing is held, and nothing asked.\r\n"},
    Case{"PageLines", "<b><i>Bowl - Ember</i></b><br>\r\nA small warmth.<br><br>\r\n",
         "<b><i>Bowl - Ember</i></b><br>\r\nA small warmth.<br><br>\r\n"},
    // "</>" closes nothing in Qt either: the italics end with the bold.
    Case{"HeadingOfEqualCodes", "<b><i>Bowl - Bowl</></b><br>\r\nx<br><br>\r\n",
         "<b><i>Bowl - Bowl</i></b><br>\r\nx<br><br>\r\n"},
    Case{"Emphasis", "<b>b</b> <i>i</i> <u>u</u> <s>s</s> <em>e</em> <strong>s</strong> x<sub>2</sub><sup>3</sup>",
         "<b>b</b> <i>i</i> <u>u</u> <s>s</s> <em>e</em> <strong>s</strong> x<sub>2</sub><sup>3</sup>"},
    Case{"CaseAndQuotes", "<B>x</B><FONT COLOR=Red SIZE=+1>y</FONT>",
         "<b>x</b><font color=\"Red\" size=\"+1\">y</font>"},
    Case{"FontColourAndSize", "<font color='#ff8000' size=\"2\">a</font><font color=#abc size=-1>b</font>",
         "<font color=\"#ff8000\" size=\"2\">a</font><font color=\"#abc\" size=\"-1\">b</font>"},
    Case{"Breaks", "a<br>b<BR/>c<br />d</br>e", "a<br>b<br>c<br>de"},
    Case{"Paragraphs", "<p align=center>a</p><p>b<p>c", "<p align=\"center\">a</p><p>b</p><p>c</p>"},
    Case{"Lists", "<ul><li>a<li>b</ul><ol><li>c</li></ol>", "<ul><li>a</li><li>b</li></ul><ol><li>c</li></ol>"},
    Case{"AnchorsOfThePage", "<a name=top>t</a> <a href='#top'>up</a>",
         "<a name=\"top\">t</a> <a href=\"#top\">up</a>"},
    Case{"Entities", "&lt;b&gt; &amp; &nbsp;&#60;&#x3c; & fish &unknown;",
         "&lt;b&gt; &amp; &nbsp;&#60;&#x3c; & fish &unknown;"},
};
INSTANTIATE_TEST_SUITE_P(Kept, Filtered, ::testing::ValuesIn(kKept),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of these can name a file, or carries a style that can.
const Case kDropped[] = {
    Case{"Image", "a<img src='/tmp/fifo'>b<IMG SRC=/dev/zero />c", "abc"},
    Case{"ImageWithQuotedBracket", "a<img alt=\"x>y\" src=/f>b", "ab"},
    Case{"StyleWithImport", "<style>@import url('/tmp/fifo'); b {}</style>after", "after"},
    Case{"StyleInAnyCase", "<STYLE type=text/css>p { background: url(/f) }</Style >after", "after"},
    Case{"Script", "<script>var x = '<b>';</script>x", "x"},
    Case{"Title", "<head><title>t</title></head>x", "x"},
    Case{"Link", "<link rel=stylesheet type=text/css href='/tmp/fifo'>x", "x"},
    Case{"HrefLeavingThePage", "<a href='/tmp/fifo'>f</a> <a href=\"file:///dev/zero\">z</a> <a href=#>e</a>",
         "<a>f</a> <a>z</a> <a>e</a>"},
    Case{"Background", "<body background='/f' bgcolor=red>x</body>", "x"},
    Case{"Table", "<table background=/f><tr><td background=/g>cell</td></tr></table>", "cell"},
    Case{"ObjectAndFrame", "<object data=/f>o</object><iframe src=/f>i</iframe><embed src=/f>", "oi"},
    Case{"StyleAttribute", "<b style=\"background-image: url('/f')\" class=c id=d>x</b>", "<b>x</b>"},
    Case{"FontFaceAndBadValues", "<font face=Arial color=\"url(/f)\" size=99>x</font><font color='&#35;fff'>y</font>",
         "<font>x</font><font>y</font>"},
    Case{"OtherElements", "<div><span>a</span></div><blockquote>b</blockquote><h1>c</h1><pre>d</pre>", "abcd"},
};
INSTANTIATE_TEST_SUITE_P(Dropped, Filtered, ::testing::ValuesIn(kDropped),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kMalformed[] = {
    Case{"BracketsInText", "a < b, c<3, <> and x<", "a &lt; b, c&lt;3, &lt;> and x&lt;"},
    Case{"EmptyClosingTag", "x</>y", "xy"},
    Case{"UnclosedAtTheEnd", "<b>bold <i>both", "<b>bold <i>both</i></b>"},
    Case{"StrayClosingTags", "</b>stray</i></font>", "stray"},
    Case{"Overlapping", "<b><i>x</b>y</i>", "<b><i>x</i></b>y"},
    Case{"Comment", "<!-- <img src=/f> -->x<!---->y", "xy"},
    Case{"CommentNeverClosed", "x<!-- <b>", "x"},
    Case{"Declarations", "<!DOCTYPE html><?xml version=1?>x", "x"},
    Case{"TagNeverClosed", "x<b", "x"},
    Case{"QuoteNeverClosed", "x<img src=\"/f>y<b>z", "x"},
    Case{"StyleNeverClosed", "x<style>b { } <b>y", "x"},
    Case{"SelfClosed", "<b/>x<p/>y", "<b></b>x<p></p>y"},
};
INSTANTIATE_TEST_SUITE_P(Malformed, Filtered, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

QString repeated(const char* piece, int times) { return QString(piece).repeated(times); }

TEST(Nesting, CappedAndFlattenedIntoText) {
  const QString deep = repeated("<b>", 40) + "x" + repeated("</b>", 40) + "<i>y</i>";
  EXPECT_EQ(harmlessMarkup(deep), repeated("<b>", kMaxHtmlDepth) + "x" + repeated("</b>", kMaxHtmlDepth) + "<i>y</i>");

  // The closing tags of what was flattened close nothing that was kept.
  const QString mixed = repeated("<b>", kMaxHtmlDepth) + "<i>x</i>" + "</b>y" + repeated("</b>", kMaxHtmlDepth);
  EXPECT_EQ(harmlessMarkup(mixed), repeated("<b>", kMaxHtmlDepth) + "x</b>y" + repeated("</b>", kMaxHtmlDepth - 1));
}

// The inputs that froze or crashed Qt's engine, and worse: the copy keeps
// the text and a bounded nest, and takes one pass over the page.
TEST(Nesting, HostileInputsGiveABoundedCopy) {
  const QString text = QString("w").repeated(10);
  EXPECT_EQ(harmlessMarkup(repeated("<b>", 1000000) + text),
            repeated("<b>", kMaxHtmlDepth) + text + repeated("</b>", kMaxHtmlDepth));
  EXPECT_EQ(harmlessMarkup(repeated("<table><tr><td>", 100000) + text + repeated("</td></tr></table>", 100000)), text);
  EXPECT_EQ(harmlessMarkup(repeated("<ul><li>", 100000) + text),
            repeated("<ul><li>", kMaxHtmlDepth / 2) + text + repeated("</li></ul>", kMaxHtmlDepth / 2));
  EXPECT_EQ(harmlessMarkup(repeated("<div>", 100000) + text + repeated("</div>", 100000)), text);

  // Markup that never ends, and text that is all brackets.
  EXPECT_EQ(harmlessMarkup(repeated("<a <a '", 300000)), QString());
  EXPECT_EQ(harmlessMarkup(repeated("</b", 300000)), QString());
  EXPECT_EQ(harmlessMarkup("x" + repeated("<!--", 300000)), "x");
  EXPECT_EQ(harmlessMarkup(repeated("<style>", 300000)), QString());
  QStringList brackets(1000000 / 64, repeated("&lt;", 64));
  EXPECT_EQ(harmlessMarkup(repeated("<", 1000000)), brackets.join(QChar(0x200B)));
  EXPECT_EQ(harmlessMarkup(repeated("<b/>", 300000)), repeated("<b></b>", 300000));
}

// Each element the copy opens counts, line breaks and self-closed ones
// too; what it drops or closes does not. One more than allowed, and there
// is no copy.
TEST(Elements, CountedAsTheCopyOpensThem) {
  const struct {
    QString page;
    qsizetype elements;
  } cases[] = {
      {"plain words &amp; more", 0},
      {"<ol><li>a<li>b</ol>x<br><b/>", 5},
      {"<div><table><tr><td>x</td></tr></table></div><img src=x>", 0},
      {"</b></i>x</p>", 0},
      {repeated("<b>", 40) + "x", kMaxHtmlDepth},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(harmlessMarkup(c.page, c.elements), harmlessMarkup(c.page)) << c.page.toStdString();
    if (c.elements > 0) {
      EXPECT_FALSE(harmlessMarkup(c.page, c.elements - 1).has_value()) << c.page.toStdString();
    }
  }
}

// A run of text with no place to break gets a zero-width space after every
// 64 characters; spaces and new lines start a new run, formatting within a
// line does not, and an entity is one character, never split.
TEST(LongRuns, GetAPlaceToBreakEvery64Characters) {
  const QString zwsp(QChar(0x200B));
  const QString w64 = repeated("w", 64);
  const struct {
    const char* name;
    QString page, copy;
  } cases[] = {
      {"ShortRunsAsTheyAre", repeated("w", 63) + " " + w64 + "\n" + w64, repeated("w", 63) + " " + w64 + "\n" + w64},
      {"LongRun", w64 + w64 + "ww", w64 + zwsp + w64 + zwsp + "ww"},
      {"LineBreaks", w64 + "<br>" + w64 + "<p>" + w64 + "</p>" + w64, w64 + "<br>" + w64 + "<p>" + w64 + "</p>" + w64},
      {"ListItems", "<ul><li>" + w64 + "<li>" + w64 + "</ul>", "<ul><li>" + w64 + "</li><li>" + w64 + "</li></ul>"},
      {"FormattingWithinTheRun", repeated("w", 40) + "<b>" + repeated("w", 40) + "</b>",
       repeated("w", 40) + "<b>" + repeated("w", 24) + zwsp + repeated("w", 16) + "</b>"},
      {"DroppedTagsJoinTheRun", repeated("w", 40) + "<div>" + repeated("w", 40),
       repeated("w", 64) + zwsp + repeated("w", 16)},
      {"Entities", repeated("&amp;", 65) + "&#60;", repeated("&amp;", 64) + zwsp + "&amp;&#60;"},
      {"BracketsAsText", repeated("<", 65), repeated("&lt;", 64) + zwsp + "&lt;"},
      {"EntityNeverSplit", repeated("w", 63) + "&nbsp;w", repeated("w", 63) + "&nbsp;" + zwsp + "w"},
      {"NotAnEntity", repeated("w", 63) + "&" + repeated("a", 11),
       repeated("w", 63) + "&" + repeated("a", 9) + zwsp + "aa"},
      {"ItsOwnBreaks", w64 + zwsp + w64 + zwsp + "w", w64 + zwsp + w64 + zwsp + "w"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(harmlessMarkup(c.page), c.copy) << c.name;
    EXPECT_EQ(harmlessMarkup(c.copy), c.copy) << c.name;
  }
}

}  // namespace
