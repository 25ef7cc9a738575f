// A copy of a page of HTML that Qt's text engine can show safely. Qt opens
// the files that markup names and nests as deep as it is told, until it
// freezes or overflows its stack. The copy keeps only what a policy allows,
// nests a few levels deep at most, closes every element it opens and breaks
// long runs of text. Which elements and attributes are allowed is the
// caller's to say: this is the mechanism only.
#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <optional>
#include <span>

namespace platform {

// Formatting nested deeper than this is flattened into its text.
inline constexpr int kMaxHtmlDepth = 32;

struct HtmlPolicy {
  // The elements kept, in lower case; any other is dropped and its text
  // kept. Of these, "br" stands alone, and a new "li" or "p" ends the one
  // before, as in any browser.
  std::span<const QLatin1StringView> kept;
  // Dropped with everything up to their closing tag.
  std::span<const QLatin1StringView> droppedWithContent;
  // Whether an attribute of a kept element stays, as key="value".
  bool (*keepAttribute)(QLatin1StringView element, QStringView key, QStringView value);
};

// The page with only the formatting the policy keeps, each element closed,
// and every "<" that starts no tag written as "&lt;". Text and entities stay
// as they are, but for a zero-width space, which shows nothing, after every
// 64 characters of a run with no space or line break. The copy filtered
// again is the same copy. Takes time in proportion to the page's length,
// whatever it holds.
QString harmlessHtml(QStringView page, const HtmlPolicy& policy);
// The same copy, or nothing when it would open more than maxElements
// elements, line breaks among them: what Qt's engine spends its time on,
// besides the text. Stops as soon as it would.
std::optional<QString> harmlessHtml(QStringView page, const HtmlPolicy& policy, qsizetype maxElements);

}  // namespace platform
