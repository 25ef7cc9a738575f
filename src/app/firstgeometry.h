// The window's first size from X11's -geometry: [=][W][xH][{+-}X{+-}Y].
// Qt places the window at the offsets by itself, but the window's own fit to
// the screen would put the design's size back after the frame is known, so
// the size asked for has to become the size the window starts from.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

namespace app {

struct FirstGeometry {
  std::optional<int> width;  // unset: the design's
  std::optional<int> height;

  QSize sizeFrom(QSize design) const { return {width.value_or(design.width()), height.value_or(design.height())}; }
};

// nullopt when the text is no geometry X11 would take, or asks for a width
// or height of 0.
std::optional<FirstGeometry> readFirstGeometry(const QString& text);

}  // namespace app
