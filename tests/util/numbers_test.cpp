/*
 * Checks how util turns text into numbers and numbers into text by the classic runtime's rules:
 * how much of a text reads as a number, when a whole text counts as numeric, half-to-even rounding
 * into byte, 16-bit and 32-bit ranges, checked arithmetic, and fifteen-digit general formatting.
 * errorOf gives the util error code a call raised, or 0 when it raised none, so one table can mix
 * successes and failures.
 */
#include "util/numbers.h"
#include "util/errors.h"

#include "support/errorof.h"
#include "support/printers.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <gtest/gtest.h>

namespace {

using lotwise::test::errorOf;
using namespace util;

// Non-finite inputs, which the conversions and formatGeneral must refuse with util::Overflow.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Val reads as far as a number goes and gives 0 when no number starts the text. Blanks, tabs and
// line feeds are dropped even between a sign and its digits, but a carriage return stops it. A
// hexadecimal value up to &HFFFF is a signed 16-bit number, so &HFFFF (65535) is -1, while &H10000
// is read as a 32-bit value.
TEST(Val, ReadsTheLeadingNumber) {
  struct Case {
    const char* what;
    QString text;
    double expected;
  };
  const Case cases[] = {
      {"plain digit", "2", 2},
      {"leading blank, trailing junk", " 3x", 3},
      {"blank between digits is skipped", "1 2", 12},
      {"tabs and line feeds are skipped too", "\t\n-\t4 2", -42},
      {"a carriage return is not a blank", "\r5", 0},
      {"decimal point", "2.5", 2.5},
      {"leading point", ".5", 0.5},
      {"a second point ends the number", "1.2.3", 1.2},
      {"a comma ends the number", "1,000", 1},
      {"negative fraction", "-0.5", -0.5},
      {"plus sign", "+7", 7},
      {"exponent E", "1e1", 10},
      {"exponent D", "1D2", 100},
      {"negative exponent", "25E-1", 2.5},
      {"exponent without digits is ignored", "3e+x", 3},
      {"an exponent needs a mantissa", "e5", 0},
      {"hexadecimal", "&H10", 16},
      {"octal", "&O17", 15},
      {"lower-case prefix", "&hff", 255},
      {"up to &HFFFF a prefixed number is 16-bit", "&HFFFF", -1},
      {"above &HFFFF it is 32-bit", "&H10000", 65536},
      {"&HFFFFFFFF is the 32-bit -1", "&HFFFFFFFF", -1},
      {"prefix without digits", "&H", 0},
      {"no sign before a prefix", "-&H10", 0},
      {"no number", "abc", 0},
      {"sign alone", "-", 0},
      {"two signs", "--1", 0},
      {"empty text", "", 0},
      {"three hundred digits", "1" + QString(300, '0'), 1e300},
      {"below the smallest double reads as 0", "1e-999", 0},
      {"largest double", "1.7976931348623157e308", std::numeric_limits<double>::max()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Val(c.text), c.expected) << c.what;
}

// Beyond a double may mean the value, the exponent alone (1e followed by a thousand nines), or a
// prefixed value past 32 bits, as &H100000000 is 2^32.
TEST(Val, RaisesAnOverflowBeyondADouble) {
  // The classic runtime raises an overflow here rather than give infinity;
  // every caller already skips a statement that fails.
  for (const QString& text :
       {QString("1e999"), QString("-1e309"), QString(400, '9'), QString("&H100000000"), "1e" + QString(1000, '9')})
    EXPECT_EQ(errorOf([&] { Val(text); }), util::Overflow) << text.toStdString();
}

// Apart from the blanks around it, the whole text must be one number. A comma is a thousands
// separator only before the decimal point and never first, and a value past a double, or a
// prefixed value past 32 bits, is not numeric.
TEST(IsNumeric, WholeTextIsOneNumber) {
  struct Case {
    const char* what;
    QString text;
    bool expected;
  };
  const Case cases[] = {
      {"digit", "3", true},
      {"blanks around", " 3 ", true},
      {"tab and line feed around", "\t7\n", true},
      {"fraction", "0.5", true},
      {"exponent", "1e1", true},
      {"negative exponent D", "2D-3", true},
      {"hexadecimal", "&H10", true},
      {"lower-case octal", "&o17", true},
      {"thousands separator", "1,000", true},
      {"separator and decimals", "1,000.25", true},
      {"signed", "-2.5", true},
      {"sign and leading point", "+.5", true},
      {"trailing point", "5.", true},
      {"empty text", "", false},
      {"blanks only", " ", false},
      {"letters", "abc", false},
      {"blank inside", "1 2", false},
      {"trailing junk", "3x", false},
      {"point alone", ".", false},
      {"sign alone", "-", false},
      {"blank after the sign", "- 3", false},
      {"exponent without digits", "1e", false},
      {"exponent sign without digits", "1e+", false},
      {"second point", "1.2.3", false},
      {"comma after the point", "1.000,5", false},
      {"comma first", ",5", false},
      {"prefix without digits", "&H", false},
      {"not a hexadecimal digit", "&HG", false},
      {"beyond a double", "1e999", false},
      {"beyond 32 bits", "&H100000000", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsNumeric(c.text), c.expected) << c.what;
}

// Non-numeric text is a TypeMismatch, but a well-formed number too large for a double raises
// Overflow, even though IsNumeric says false for it.
TEST(NumberFromText, ReadsNumericTextAndRefusesTheRest) {
  // The comma is a thousands separator here, so this is 1000, where Val stops at the comma and
  // gives 1.
  EXPECT_EQ(numberFromText(u"1,000"), 1000);
  EXPECT_EQ(numberFromText(u" -2.5E1 "), -25);
  EXPECT_EQ(numberFromText(u"&HFFFF"), -1);
  EXPECT_EQ(errorOf([] { numberFromText(u"abc"); }), util::TypeMismatch);
  EXPECT_EQ(errorOf([] { numberFromText(u""); }), util::TypeMismatch);
  EXPECT_EQ(errorOf([] { numberFromText(u"3x"); }), util::TypeMismatch);
  EXPECT_EQ(errorOf([] { numberFromText(u"1e999"); }), util::Overflow);
}

// Rounding comes before the range check, and ties go to the even neighbour: -0.5 rounds to 0 and
// fits a byte, while -0.6 rounds to -1 and does not. 255.5 rounds to 256, one past a byte.
TEST(Conversions, RoundHalvesToEvenAndRefuseOutOfRange) {
  struct Case {
    const char* what;
    char type;  // B byte, I 16-bit, L 32-bit
    double value;
    double expected;  // ignored when an error is expected
    // 0 when the conversion must succeed, otherwise the util error code it must raise.
    int error;
  };
  const Case cases[] = {
      {"2.5 goes down to even", 'B', 2.5, 2, 0},
      {"3.5 goes up to even", 'B', 3.5, 4, 0},
      {"0.5 goes to 0", 'B', 0.5, 0, 0},
      {"-0.5 goes to 0", 'B', -0.5, 0, 0},
      {"-0.6 is below a byte", 'B', -0.6, 0, util::Overflow},
      {"255.4 is 255", 'B', 255.4, 255, 0},
      {"255.5 rounds to 256", 'B', 255.5, 0, util::Overflow},
      {"largest 16-bit", 'I', 32767.4, 32767, 0},
      {"32767.5 rounds to 32768", 'I', 32767.5, 0, util::Overflow},
      {"-32768.5 rounds to even -32768", 'I', -32768.5, -32768, 0},
      {"-32768.6 is below 16 bits", 'I', -32768.6, 0, util::Overflow},
      {"-2.5 goes to -2", 'I', -2.5, -2, 0},
      {"2147483646.5 goes to even", 'L', 2147483646.5, 2147483646, 0},
      {"2147483647.5 rounds to 2^31", 'L', 2147483647.5, 0, util::Overflow},
      {"-2147483648.5 goes to even", 'L', -2147483648.5, -2147483648.0, 0},
      {"infinity", 'L', kInf, 0, util::Overflow},
      {"not a number", 'L', kNaN, 0, util::Overflow},
  };
  for (const Case& c : cases) {
    double got = 0;
    const int error = errorOf([&] {
      // Each conversion's result is widened to double, so one expected field serves all three
      // types.
      got = c.type == 'B' ? toByte(c.value) : c.type == 'I' ? toInteger(c.value) : toLong(c.value);
    });
    EXPECT_EQ(error, c.error) << c.what;
    // After an error got keeps its 0, so the value is compared only for successes.
    if (c.error == 0) {
      EXPECT_EQ(got, c.expected) << c.what;
    }
  }
}

// A text is first read as a whole numeric text and then rounded like a number: 2.5 gives 2. 300 is
// numeric but past a byte, so it raises Overflow. 1 2 is not numeric, so it raises TypeMismatch.
TEST(Conversions, FromTextNeedANumericText) {
  EXPECT_EQ(toByte(u" 7 "), 7);
  EXPECT_EQ(toByte(u"2.5"), 2);
  EXPECT_EQ(toInteger(u"1,000"), 1000);
  EXPECT_EQ(toLong(u"&HFFFF"), -1);
  EXPECT_EQ(errorOf([] { toByte(u"300"); }), util::Overflow);
  EXPECT_EQ(errorOf([] { toByte(u"abc"); }), util::TypeMismatch);
  EXPECT_EQ(errorOf([] { toInteger(u""); }), util::TypeMismatch);
  EXPECT_EQ(errorOf([] { toLong(u"1 2"); }), util::TypeMismatch);
}

// addChecked works in 32 bits: -kMax - 1 is the lowest qint32, so taking one more from it
// overflows.
TEST(CheckedArithmetic, OverflowIsAnError) {
  constexpr qint32 kMax = std::numeric_limits<qint32>::max();
  EXPECT_EQ(addChecked(2, 3), 5);
  EXPECT_EQ(addChecked(kMax, -1), kMax - 1);
  EXPECT_EQ(errorOf([] { addChecked(kMax, 1); }), util::Overflow);
  EXPECT_EQ(errorOf([] { addChecked(-kMax - 1, -1); }), util::Overflow);

  EXPECT_EQ(power(-2, 3), -8);
  // 10 to the 400 is past a double. A negative base with a fractional exponent has no real result
  // and raises InvalidProcedureCall.
  EXPECT_EQ(errorOf([] { power(10, 400); }), util::Overflow);
  EXPECT_EQ(errorOf([] { power(-8, 1.0 / 3); }), util::InvalidProcedureCall);
}

// At most fifteen significant digits, with no trailing zeros and -0 written as 0. Values from
// 0.0001 to 999999999999999 are written plainly, others as a mantissa, E, a sign and an exponent
// of at least two digits. A value whose fifteen-digit rounding reaches 1E+15 takes the exponent
// form.
TEST(FormatGeneral, WritesFifteenSignificantDigits) {
  struct Case {
    const char* what;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"two symbols to the power 2.5", power(2, 2.5), "5.65685424949238"},
      {"whole number", 2, "2"},
      {"default total", 121, "121"},
      {"zero", 0, "0"},
      {"negative zero", -0.0, "0"},
      {"fraction has a leading zero", 0.1, "0.1"},
      {"negative", -2.5, "-2.5"},
      {"fifteen digits rounded", 1.0 / 3, "0.333333333333333"},
      {"last digit rounded up", 2.0 / 3, "0.666666666666667"},
      {"largest without exponent", 999999999999999, "999999999999999"},
      {"rounding reaches 1E+15", 999999999999999.9, "1E+15"},
      {"1E+15", 1e15, "1E+15"},
      {"mantissa with decimals", 1.5e20, "1.5E+20"},
      {"three-digit exponent", 1e300, "1E+300"},
      {"long mantissa", 123456789012345678.0, "1.23456789012346E+17"},
      {"negative exponent form", -1.5e20, "-1.5E+20"},
      {"0.0001 still plain", 0.0001, "0.0001"},
      {"below that in exponent form", 0.00001, "1E-05"},
      {"tiny", 1e-300, "1E-300"},
      {"smallest denormal", 5e-324, "4.94065645841247E-324"},
      {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E+308"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatGeneral(c.value), QString(c.expected)) << c.what;
  // Infinity and NaN have no text, so formatGeneral raises Overflow.
  EXPECT_EQ(errorOf([] { formatGeneral(kInf); }), util::Overflow);
  EXPECT_EQ(errorOf([] { formatGeneral(kNaN); }), util::Overflow);
}

TEST(FormatGeneral, ReadsBackThroughValAndIsStable) {
  // Fifteen digits survive text -> double -> text unchanged, whatever the
  // magnitude; a slip in the digit layout breaks this for some values.
  std::mt19937_64 bits(20240601);
  // Random 64-bit patterns reach every exponent, subnormals included, which a hand-made table
  // would not.
  for (int i = 0; i < 20000; ++i) {
    double value;
    const quint64 raw = bits();
    // The raw bits are copied into the double, so some patterns are infinities or NaNs, and those
    // are skipped below.
    std::memcpy(&value, &raw, sizeof value);
    // The top sliver below the largest double prints as a 15-digit text
    // just above it, which no longer reads back (so it always was).
    if (!std::isfinite(value) || std::abs(value) > 1.797693134862e308)
      continue;
    const QString text = formatGeneral(value);
    ASSERT_TRUE(IsNumeric(text)) << text.toStdString();
    const double back = Val(text);
    // Half a unit of the 15th digit, plus the rounding of the text to a double.
    EXPECT_LE(std::abs(back - value), std::abs(value) * (5e-15 + std::numeric_limits<double>::epsilon()))
        << text.toStdString();
    // Writing the read-back value again must give the same text: the fifteen-digit text is a fixed
    // point.
    EXPECT_EQ(formatGeneral(back), text);
  }
}

}  // namespace
