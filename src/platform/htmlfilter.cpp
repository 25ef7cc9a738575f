#include "htmlfilter.h"

#include <QList>
#include <optional>

namespace platform {

namespace {

// Elements after which Qt starts a new line: a run of text ends there.
bool breaksLine(QLatin1StringView name) {
  for (const char* breaking : {"br", "li", "ol", "p", "ul"})
    if (name == QLatin1StringView(breaking))
      return true;
  return false;
}

// Qt's line breaker, given a run of text with no place to break that is
// wider than the line, measures the whole rest of the run for every line it
// fills: one word of 65,536 letters took seconds to lay out. Every run gets a
// zero-width space, a place to break that shows nothing, after each
// kLongestRun characters; no word a meaning needs is that long.
constexpr qsizetype kLongestRun = 64;
constexpr QChar kBreakHere(0x200B);
// Longer than any entity Qt reads, "&" and name: "&thetasym" and
// "&#1114111" have nine characters.
constexpr qsizetype kLongestEntity = 10;

constexpr int kNotKept = -1;

bool isSpace(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

class Filter {
public:
  Filter(QStringView page, const HtmlPolicy& policy, qsizetype maxElements)
      : m_in(page), m_policy(policy), m_flattened(qsizetype(policy.kept.size()), 0), m_maxElements(maxElements) {
    m_out.reserve(page.size() + page.size() / 8);
  }

  // The copy, or nothing as soon as it opens more than the elements allowed.
  std::optional<QString> run() {
    while (m_pos < m_in.size()) {
      if (overLimit())
        return std::nullopt;
      const qsizetype open = m_in.indexOf(u'<', m_pos);
      const qsizetype textEnd = open < 0 ? m_in.size() : open;
      text(m_in.mid(m_pos, textEnd - m_pos));
      m_pos = textEnd;
      if (m_pos < m_in.size())
        markup();
    }
    if (overLimit())
      return std::nullopt;
    while (!m_open.isEmpty())
      closeTop();
    return m_out;
  }

private:
  int keptIndex(QStringView name) const {
    for (int k = 0; k < int(m_policy.kept.size()); ++k)
      if (name.compare(m_policy.kept[k], Qt::CaseInsensitive) == 0)
        return k;
    return kNotKept;
  }

  bool overLimit() const { return m_maxElements >= 0 && m_elements > m_maxElements; }
  QChar at(qsizetype i) const { return i < m_in.size() ? m_in.at(i) : QChar(); }

  // Moves past the next match, or to the end when there is none.
  void skipPast(QStringView what) {
    const qsizetype found = m_in.indexOf(what, m_pos, Qt::CaseInsensitive);
    m_pos = found < 0 ? m_in.size() : found + what.size();
  }

  // At a "<".
  void markup() {
    const QChar next = at(m_pos + 1);
    if (next == u'!' && at(m_pos + 2) == u'-' && at(m_pos + 3) == u'-') {
      m_pos += 4;
      skipPast(u"-->");
    } else if (next == u'!' || next == u'?') {
      skipPast(u">");
    } else if (isAsciiLetter(next)) {
      ++m_pos;
      openTag();
    } else if (next == u'/' && (isAsciiLetter(at(m_pos + 2)) || at(m_pos + 2) == u'>')) {
      m_pos += 2;
      const QStringView name = tagName();
      skipPast(u">");
      closeTag(keptIndex(name));
    } else {
      // Qt would read a tag even after "< ": as text, it stays text.
      text(u"&lt;");
      ++m_pos;
    }
  }

  // Text into the copy, with a place to break in every long run. Where the
  // places fall depends only on the copy itself (its text and the tags it
  // keeps), so that the copy filtered again is the same copy; none falls
  // inside an entity, whose name would then read as text.
  void text(QStringView stretch) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < stretch.size(); ++i) {
      const QChar c = stretch.at(i);
      if (m_entity > 0) {
        const bool named = c == u'#' || isAsciiLetter(c) || (c >= u'0' && c <= u'9');
        if (c == u';' || (named && m_entity < kLongestEntity)) {
          m_entity = c == u';' ? 0 : m_entity + 1;
          continue;
        }
        m_entity = 0;
      }
      if (isSpace(c) || c == kBreakHere) {
        m_run = 0;
        continue;
      }
      if (m_run >= kLongestRun && !c.isLowSurrogate()) {
        m_out += stretch.mid(from, i - from);
        m_out += kBreakHere;
        from = i;
        m_run = 0;
      }
      ++m_run;
      if (c == u'&')
        m_entity = 1;
    }
    m_out += stretch.mid(from);
  }

  // A tag into the copy: no entity goes on past it, and a new line starts
  // a new run.
  void tag(int kept, bool closing, QStringView attributes = {}) {
    m_out += closing ? QLatin1StringView("</") : QLatin1StringView("<");
    m_out += m_policy.kept[kept];
    m_out += attributes;
    m_out += QLatin1Char('>');
    m_entity = 0;
    if (breaksLine(m_policy.kept[kept]))
      m_run = 0;
  }

  QStringView tagName() {
    const qsizetype start = m_pos;
    while (m_pos < m_in.size() && !isSpace(m_in.at(m_pos)) && m_in.at(m_pos) != u'>' && m_in.at(m_pos) != u'/')
      ++m_pos;
    return m_in.mid(start, m_pos - start);
  }

  void openTag() {
    const QStringView name = tagName();
    const int kept = keptIndex(name);
    QString attributes;
    bool selfClosed = false, ended = false;
    while (m_pos < m_in.size()) {
      const QChar c = m_in.at(m_pos);
      if (isSpace(c)) {
        ++m_pos;
      } else if (c == u'>') {
        ++m_pos;
        ended = true;
        break;
      } else if (c == u'/') {
        ++m_pos;
        selfClosed = at(m_pos) == u'>';
      } else {
        const qsizetype keyStart = m_pos;
        while (m_pos < m_in.size() && !isSpace(m_in.at(m_pos)) && m_in.at(m_pos) != u'>' && m_in.at(m_pos) != u'/' &&
               m_in.at(m_pos) != u'=')
          ++m_pos;
        const QStringView key = m_in.mid(keyStart, m_pos - keyStart);
        while (m_pos < m_in.size() && isSpace(m_in.at(m_pos)))
          ++m_pos;
        QStringView value;
        if (at(m_pos) == u'=') {
          ++m_pos;
          while (m_pos < m_in.size() && isSpace(m_in.at(m_pos)))
            ++m_pos;
          value = attributeValue();
        }
        if (kept != kNotKept && !key.isEmpty() && m_policy.keepAttribute(m_policy.kept[kept], key, value)) {
          attributes += QLatin1Char(' ') + key.toString().toLower() + QLatin1String("=\"");
          attributes += value;
          attributes += QLatin1Char('"');
        }
      }
    }
    // A tag left open at the end of the page takes the rest with it, as Qt
    // would take it.
    if (!ended)
      return;
    for (QLatin1StringView dropped : m_policy.droppedWithContent)
      if (name.compare(dropped, Qt::CaseInsensitive) == 0) {
        skipPast(QString(QLatin1String("</") + dropped));
        skipPast(u">");
        return;
      }
    if (kept != kNotKept)
      openKept(kept, attributes, selfClosed);
  }

  QStringView attributeValue() {
    const QChar quote = at(m_pos);
    if (quote == u'"' || quote == u'\'') {
      const qsizetype start = m_pos + 1;
      const qsizetype end = m_in.indexOf(quote, start);
      m_pos = end < 0 ? m_in.size() : end + 1;
      return m_in.mid(start, (end < 0 ? m_in.size() : end) - start);
    }
    const qsizetype start = m_pos;
    while (m_pos < m_in.size() && !isSpace(m_in.at(m_pos)) && m_in.at(m_pos) != u'>')
      ++m_pos;
    return m_in.mid(start, m_pos - start);
  }

  void openKept(int kept, const QString& attributes, bool selfClosed) {
    const QLatin1StringView name = m_policy.kept[kept];
    if (name == QLatin1StringView("br")) {
      tag(kept, false);
      ++m_elements;
      return;
    }
    if (m_open.size() >= kMaxHtmlDepth) {
      if (!selfClosed)
        ++m_flattened[kept];
      return;
    }
    // A new item or paragraph ends the one before, as in any browser.
    if (!m_open.isEmpty() && m_open.last() == kept &&
        (name == QLatin1StringView("li") || name == QLatin1StringView("p")))
      closeTop();
    tag(kept, false, attributes);
    ++m_elements;
    if (selfClosed)
      tag(kept, true);
    else
      m_open.append(kept);
  }

  // Closes the innermost open element of the kind, and all inside it. A
  // closing tag that matches no open element goes, "</>" among them: Qt
  // ignores those.
  void closeTag(int kept) {
    if (kept == kNotKept || m_policy.kept[kept] == QLatin1StringView("br"))
      return;
    if (m_flattened[kept] > 0) {
      --m_flattened[kept];
      return;
    }
    const qsizetype at = m_open.lastIndexOf(kept);
    if (at < 0)
      return;
    while (m_open.size() > at)
      closeTop();
  }

  void closeTop() {
    tag(m_open.last(), true);
    m_open.removeLast();
  }

  QStringView m_in;
  qsizetype m_pos = 0;
  QString m_out;
  const HtmlPolicy& m_policy;
  QList<int> m_open;             // the kept elements open, innermost last
  QList<qsizetype> m_flattened;  // of each kept element, opened past the depth and not yet closed
  qsizetype m_maxElements;       // none when below 0
  qsizetype m_elements = 0;
  qsizetype m_run = 0;     // characters since the last place to break, an entity counting as one
  qsizetype m_entity = 0;  // characters of an entity begun and not yet ended, "&" included
};

}  // namespace

// With no limit, the filter always gives its copy.
QString harmlessHtml(QStringView page, const HtmlPolicy& policy) {
  return Filter(page, policy, -1).run().value_or(QString());
}

std::optional<QString> harmlessHtml(QStringView page, const HtmlPolicy& policy, qsizetype maxElements) {
  return Filter(page, policy, maxElements).run();
}

}  // namespace platform
