/*
 * Converts design twips to device-independent pixels and back, and sizes or places widgets in
 * twips; every setter rounds through twipsToPixels.
 */
#include "twips.h"

#include "platform/error.h"

#include <QWidget>
#include <cmath>

namespace ui {

int twipsToPixels(double twips) {
  // Beyond this Qt clamps widget sizes anyway; clamping first keeps the
  // conversion defined for any value a rule can compute.
  constexpr double kMaxPixels = QWIDGETSIZE_MAX;
  // lround takes halves away from zero: 22 twips, 1.47 pixels, gives 1; 23 twips, 1.53, gives 2;
  // 7.5 twips gives 1.
  return static_cast<int>(std::lround(std::clamp(twips / kTwipsPerPixel, -kMaxPixels, kMaxPixels)));
}

float pixelsToTwips(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

float widthTwips(const QWidget* widget) { return pixelsToTwips(widget->width()); }

float heightTwips(const QWidget* widget) { return pixelsToTwips(widget->height()); }

void setWidthTwips(QWidget* widget, float twips) {
  // The negated test refuses NaN, which fails every comparison, as well as negative sizes.
  if (!(twips >= 0))
    throw platform::Error(platform::ErrorKind::InvalidValue);
  widget->resize(twipsToPixels(twips), widget->height());
}

void setHeightTwips(QWidget* widget, float twips) {
  if (!(twips >= 0))
    throw platform::Error(platform::ErrorKind::InvalidValue);
  widget->resize(widget->width(), twipsToPixels(twips));
}

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
  widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

}  // namespace ui
