// The design's geometry, in twips.
#pragma once

class QWidget;

namespace ui {

// Geometry of the design is in twips; 15 twips make one device-independent
// pixel, so high-DPI screens scale the design as a whole.
constexpr int kTwipsPerPixel = 15;
int twipsToPixels(double twips);
float pixelsToTwips(int pixels);

// Sizes in twips. A negative size is refused with platform::Error (of kind
// InvalidValue) and the widget keeps its size.
float widthTwips(const QWidget* widget);
float heightTwips(const QWidget* widget);
void setWidthTwips(QWidget* widget, float twips);
void setHeightTwips(QWidget* widget, float twips);
// Places a widget at its design rectangle (twips, relative to its parent).
void placeTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace ui
