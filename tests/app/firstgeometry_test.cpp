// -geometry as X11 reads it: what it sets of the first size, and what it
// refuses.
#include "app/firstgeometry.h"

#include <gtest/gtest.h>

namespace {

const QSize kDesign(934, 601);

TEST(FirstGeometry, SizeFromEveryForm) {
  struct Case {
    const char* text;
    QSize size;
  };
  const Case cases[] = {
      {"600x400+30+40", {600, 400}},
      {"600x400", {600, 400}},
      {"600X400-0-0", {600, 400}},
      {"=600x400+-5+-5", {600, 400}},
      {"+30+40", kDesign},  // the position alone keeps the design's size
      {"-30-40", kDesign},
      {"600", {600, 601}},  // X11 lets either length go alone
      {"x400+1+1", {934, 400}},
      {"5000x4000", {5000, 4000}},  // fitted to the screen later, as the design's size is
  };
  for (const Case& c : cases) {
    const auto geometry = app::readFirstGeometry(QString::fromLatin1(c.text));
    ASSERT_TRUE(geometry) << c.text;
    EXPECT_EQ(geometry->sizeFrom(kDesign), c.size) << c.text;
  }
}

TEST(FirstGeometry, RefusesWhatIsNoGeometry) {
  for (const char* text : {"", "=", "600x", "x", "600x400+30", "600x400+30+40+5", "600*400", "600x400 ", " 600x400",
                           "0x400", "600x0", "99999999999x400", "-600x400", "abc"}) {
    EXPECT_FALSE(app::readFirstGeometry(QString::fromLatin1(text))) << '"' << text << '"';
  }
  // Digits of other scripts are not X11's.
  EXPECT_FALSE(app::readFirstGeometry(QStringLiteral(u"\u0666\u0660\u0660x400")));
}

}  // namespace
