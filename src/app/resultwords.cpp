#include "resultwords.h"
#include "util/errors.h"

#include "platform/error.h"

#include <algorithm>
#include <limits>

namespace app {
namespace {

struct Vouched {
  const QChar* data = nullptr;
  qsizetype size = 0;
  qsizetype separators = 0;
};

// The text is known by its buffer: the one that vouched holds that buffer
// unchanged until it withdraws, so no other text can stand at that address
// meanwhile.
Vouched vouched;

bool isSeparator(QChar c) { return c == u' ' || c == u','; }

}  // namespace

void vouchSeparators(const QString& text, qsizetype separators) {
  vouched = text.isEmpty() ? Vouched{} : Vouched{text.constData(), text.size(), separators};
}

void withdrawSeparators() { vouched = {}; }

QStringList resultWords(const QString& text, qint64 wanted) {
  const bool known = vouched.data && text.constData() == vouched.data && text.size() == vouched.size;
  const qsizetype separators = known ? vouched.separators : separatorsIn(text);
  // SplitFields counts the separators of the text with one more at each end
  // in 32 bits.
  if (separators > std::numeric_limits<qint32>::max() - 2)
    util::raiseOverflow();
  const qsizetype words = separators + 1;

  QStringList result;
  const qsizetype take = std::clamp<qint64>(wanted, 0, words);
  result.reserve(take + 1);
  result << QString::number(words);
  const QChar* const end = text.constEnd();
  const QChar* start = text.constBegin();
  for (qsizetype n = 0; n < take; ++n) {
    const QChar* stop = std::find_if(start, end, isSeparator);
    result << QString(start, stop - start);
    start = stop == end ? end : stop + 1;
  }
  return result;
}

}  // namespace app
