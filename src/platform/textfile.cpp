#include "textfile.h"

#include <QStringEncoder>

#include <array>

namespace platform {
namespace {

constexpr const char* kCodePage = "windows-1252";

// What the code page puts at 0x80 to 0x9F; every other byte is the Latin-1
// character of its value. Five bytes the code page leaves unused stand for
// the control characters of their value, as Qt's converter (ICU) reads them.
constexpr std::array<char16_t, 32> kFrom80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// Read by this table rather than by Qt's converter: the converter is ICU's,
// whose start costs about 1 MiB and a millisecond, and every start of the
// program reads both data files before its window first shows.
QString decodeText(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kFrom80[b - 0x80] : char16_t(b));
  }
  return text;
}

QByteArray encodeText(QStringView text) {
  QStringEncoder encoder(kCodePage);
  QByteArray bytes = encoder.encode(text);
  if (!encoder.hasError())
    return bytes;
  // The converter writes an unmappable character as the SUB control (0x1A),
  // one byte per code point; those bytes become "?".
  qsizetype b = 0;
  for (qsizetype i = 0; i < text.size() && b < bytes.size(); ++i, ++b) {
    char32_t cp = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (bytes[b] == '\x1a' && cp != 0x1a)
      bytes[b] = '?';
  }
  return bytes;
}

}  // namespace platform
