// The meanings report: a pair of codes looked up in the dictionary, and the
// two lines of the meanings page for each entry found.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace engine {

struct DictionaryEntry {
  QString code1, code2, words, meaning;
};

// The first row whose Code 1 and Code 2 equal the codes, compared as read,
// in the dictionary's text.
std::optional<DictionaryEntry> findEntryIn(const QString& dictionaryText, const QString& code1, const QString& code2);

// The page's heading line. A row whose two codes are equal ends it with
// "</></b><br>", leaving the italics open: pages have always been written
// that way, and must keep looking the same.
QString headingLine(const QString& heading, bool equalCodes);
QString meaningLine(const QString& meaning);

// A copy of a heading, a meaning or a page that the view can show as it
// is: the formatting a meaning may use, nothing that names a file, nesting
// bounded, every element closed (see platform::harmlessHtml).
QString harmlessMarkup(QStringView text);
// The same copy, or nothing when it would open more than maxElements
// elements.
std::optional<QString> harmlessMarkup(QStringView text, qsizetype maxElements);

// The most elements (line breaks, list items, bold, ...) a heading or a
// meaning may hold as the view shows it. Qt's engine spends time on each, and on
// each list item time that grows with the items before it in its list: one
// meaning of 16,000 items took 9 s. Formatted meanings use a few dozen.
inline constexpr qsizetype kMaxShownElements = 256;

// The page's two lines as the view shows them. Each field is filtered on
// its own: what a heading or a meaning leaves open ends with it, before the
// line's own breaks, and what it closes is only what it opened. A field with
// more than kMaxShownElements elements is shown as plain text, as the
// meaning box shows it, markup and all.
QString shownHeadingLine(const QString& heading, bool equalCodes);
QString shownMeaningLine(const QString& meaning);

}  // namespace engine
