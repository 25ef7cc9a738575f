// The window's first size and place from X11's -geometry:
// [=][W][xH][{+-}X{+-}Y]. Qt would apply it itself, but only once the window
// exists, where the window manager may still be framing it and the window's
// own fit to the screen then reads a passing position, and puts the design's
// size back. So the program takes the option from Qt and gives the window
// its size and place before the first show, as it does the design's.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace app {

struct FirstGeometry {
  std::optional<int> width;  // unset: the design's
  std::optional<int> height;
  // The offsets of the frame from the screen's left and top edges, or with
  // fromRight/fromBottom, of its right and bottom edges from the screen's.
  std::optional<QPoint> offset;
  bool fromRight = false;
  bool fromBottom = false;

  QSize sizeFrom(QSize design) const { return {width.value_or(design.width()), height.value_or(design.height())}; }
  // The top left corner of a window of size on screen; nothing without
  // offsets. The frame is not known yet: counted from the right or the
  // bottom, the window lands within a frame's width of that edge.
  std::optional<QPoint> placeOn(QRect screen, QSize size) const;
};

// nullopt when the text is no geometry X11 would take, or asks for a width
// or height of 0.
std::optional<FirstGeometry> readFirstGeometry(const QString& text);

// argv without -geometry and -qwindowgeometry and their values, for Qt.
std::vector<char*> withoutGeometry(int argc, char* argv[]);

}  // namespace app
