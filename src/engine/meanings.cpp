#include "meanings.h"

#include "data/records.h"
#include "platform/htmlfilter.h"

#include <array>

namespace engine {

std::optional<DictionaryEntry> findEntryIn(const QString& dictionaryText, const QString& code1, const QString& code2) {
  data::RecordReader reader(dictionaryText);
  while (!reader.atEnd()) {
    const QStringList row = reader.readRecord(data::kDictionaryFields);
    if (row.value(0) == code1 && row.value(1) == code2)
      return DictionaryEntry{row.value(0), row.value(1), row.value(2), row.value(3)};
  }
  return std::nullopt;
}

QString headingLine(const QString& heading, bool equalCodes) {
  return QLatin1String("<b><i>") + heading +
         (equalCodes ? QLatin1String("</></b><br>") : QLatin1String("</i></b><br>"));
}

QString meaningLine(const QString& meaning) { return meaning + QLatin1String("<br><br>"); }

namespace {

// The formatting a meaning may use, and what the page's own lines use: bold
// and italic headings, line breaks. Anything else is dropped and its text
// kept, most of it because Qt's engine either opens a file for it or lets it
// nest without bound:
// - img, link, object, embed, iframe, input: name a file (an image, a style
//   sheet) that the engine opens, a pipe included, and then waits on;
// - table, tr, td, div, blockquote, dl, pre, h1 to h6, span, center, body,
//   html, head: nest without bound; deep tables crash the layout outright,
//   and body and table carry a background image;
// - every other tag: nothing a meaning needs, and one more thing to trust.
// Lists and the kept formatting stay, but only platform::kMaxHtmlDepth
// deep.
constexpr std::array kKept{
    QLatin1StringView("a"),      QLatin1StringView("b"),    QLatin1StringView("big"), QLatin1StringView("br"),
    QLatin1StringView("em"),     QLatin1StringView("font"), QLatin1StringView("i"),   QLatin1StringView("li"),
    QLatin1StringView("ol"),     QLatin1StringView("p"),    QLatin1StringView("s"),   QLatin1StringView("small"),
    QLatin1StringView("strong"), QLatin1StringView("sub"),  QLatin1StringView("sup"), QLatin1StringView("u"),
    QLatin1StringView("ul"),
};

// Dropped with everything up to their closing tag: a style sheet's @import
// and url() name files, and the content of script and title was never
// meant to be read as text.
constexpr std::array kDroppedWithContent{QLatin1StringView("style"), QLatin1StringView("script"),
                                         QLatin1StringView("title")};

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

bool allOf(QStringView text, bool (*test)(QChar)) {
  for (QChar c : text)
    if (!test(c))
      return false;
  return true;
}

// A colour as Qt reads it: "#" and hex digits, or a name.
bool isColour(QStringView value) {
  if (value.startsWith(u'#'))
    return value.size() >= 4 && value.size() <= 13 && allOf(value.mid(1), isHexDigit);
  return !value.isEmpty() && value.size() <= 32 && allOf(value, isAsciiLetter);
}

// 1 to 7, or a step up or down from the base size.
bool isFontSize(QStringView value) {
  if (value.startsWith(u'+') || value.startsWith(u'-'))
    value = value.mid(1);
  return value.size() == 1 && value.at(0) >= u'0' && value.at(0) <= u'9';
}

bool isAnchorName(QStringView value) {
  return !value.isEmpty() && value.size() <= 64 && allOf(value, [](QChar c) {
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.' || c == u':';
  });
}

bool isAlignment(QStringView value) {
  for (const char* kind : {"left", "right", "center", "justify"})
    if (value.compare(QLatin1StringView(kind), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// Only attributes that cannot name a file: src, background, style (url()),
// and any href that leaves the page never get through.
bool keepAttribute(QLatin1StringView element, QStringView key, QStringView value) {
  if (element == QLatin1StringView("font")) {
    if (key.compare(QLatin1StringView("color"), Qt::CaseInsensitive) == 0)
      return isColour(value);
    if (key.compare(QLatin1StringView("size"), Qt::CaseInsensitive) == 0)
      return isFontSize(value);
  } else if (element == QLatin1StringView("p")) {
    if (key.compare(QLatin1StringView("align"), Qt::CaseInsensitive) == 0)
      return isAlignment(value);
  } else if (element == QLatin1StringView("a")) {
    if (key.compare(QLatin1StringView("name"), Qt::CaseInsensitive) == 0)
      return isAnchorName(value);
    if (key.compare(QLatin1StringView("href"), Qt::CaseInsensitive) == 0)
      return value.startsWith(u'#') && isAnchorName(value.mid(1));
  }
  return false;
}

constexpr platform::HtmlPolicy kMeaningMarkup{kKept, kDroppedWithContent, keepAttribute};

// The field's copy, closed at its end; as plain text when the field holds
// more elements than a field may.
QString shownField(const QString& field) {
  const std::optional<QString> copy = harmlessMarkup(field, kMaxShownElements);
  return copy ? *copy : harmlessMarkup(field.toHtmlEscaped());
}

}  // namespace

QString harmlessMarkup(QStringView text) { return platform::harmlessHtml(text, kMeaningMarkup); }

std::optional<QString> harmlessMarkup(QStringView text, qsizetype maxElements) {
  return platform::harmlessHtml(text, kMeaningMarkup, maxElements);
}

QString shownHeadingLine(const QString& heading, bool equalCodes) {
  // The heading line's "</>" matches no element: Qt ignores it, and so
  // does the copy.
  return harmlessMarkup(headingLine(shownField(heading), equalCodes));
}

QString shownMeaningLine(const QString& meaning) { return meaningLine(shownField(meaning)); }

}  // namespace engine
