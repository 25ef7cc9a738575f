// -geometry as X11 reads it: what it sets of the first size and place, what
// it refuses, and that Qt no longer sees it.
#include "app/firstgeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

const QSize kDesign(934, 601);
const QRect kScreen(0, 0, 1280, 1024);

TEST(FirstGeometry, SizeAndPlaceFromEveryForm) {
  struct Case {
    const char* text;
    QSize size;
    std::optional<QPoint> place;  // of a window of that size on kScreen
  };
  const Case cases[] = {
      {"600x400+30+40", {600, 400}, QPoint(30, 40)},
      {"600x400", {600, 400}, std::nullopt},
      {"+30+40", kDesign, QPoint(30, 40)},            // the place alone keeps the design's size
      {"600X400-0-0", {600, 400}, QPoint(680, 624)},  // from the right and bottom edges
      {"600x400-30+40", {600, 400}, QPoint(650, 40)},
      {"=600x400+-5+-5", {600, 400}, QPoint(-5, -5)},  // offsets of their own sign
      {"600", {600, 601}, std::nullopt},               // X11 lets either length go alone
      {"x400+1+1", {934, 400}, QPoint(1, 1)},
      {"5000x4000+0+0", {5000, 4000}, QPoint(0, 0)},  // fitted to the screen later, as the design's size is
  };
  for (const Case& c : cases) {
    const auto geometry = app::readFirstGeometry(QString::fromLatin1(c.text));
    ASSERT_TRUE(geometry) << c.text;
    const QSize size = geometry->sizeFrom(kDesign);
    EXPECT_EQ(size, c.size) << c.text;
    EXPECT_EQ(geometry->placeOn(kScreen, size), c.place) << c.text;
  }
  // With a screen left of the first, the offsets count from the display's left edge.
  EXPECT_EQ(app::readFirstGeometry(QStringLiteral("+30+40"))->placeOn(QRect(-1280, 0, 2560, 1024), kDesign),
            QPoint(-1250, 40));
}

TEST(FirstGeometry, RefusesWhatIsNoGeometry) {
  for (const char* text : {"", "=", "600x", "x", "600x400+30", "600x400+30+40+5", "600*400", "600x400 ", " 600x400",
                           "0x400", "600x0", "99999999999x400", "+99999999999+0", "-600x400", "abc"}) {
    EXPECT_FALSE(app::readFirstGeometry(QString::fromLatin1(text))) << '"' << text << '"';
  }
  // Digits of other scripts are not X11's.
  EXPECT_FALSE(app::readFirstGeometry(QStringLiteral(u"\u0666\u0660\u0660x400")));
}

TEST(FirstGeometry, QtIsGivenEverythingButTheGeometry) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {{"lotwise", "-geometry", "600x400", "-style", "Windows"}, {"lotwise", "-style", "Windows"}},
      {{"lotwise", "--geometry", "+3+4", "-qwindowgeometry", "10x10"}, {"lotwise"}},
      {{"lotwise", "-geometry=600x400", "--qwindowgeometry=1x1", "-platform", "xcb"}, {"lotwise", "-platform", "xcb"}},
      // The program's own name is never taken for the option.
      {{"-geometry", "-style", "-geometry"}, {"-geometry", "-style"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = c.in;
    std::vector<char*> argv;
    for (std::string& arg : storage)
      argv.push_back(arg.data());
    const std::vector<char*> kept = app::withoutGeometry(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), nullptr);  // as argv ends
    const std::vector<std::string> shown(kept.begin(), kept.end() - 1);
    EXPECT_EQ(shown, c.out);
  }
}

}  // namespace
