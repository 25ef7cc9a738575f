#include "firstgeometry.h"

#include <QRegularExpression>

#include <cstring>
#include <utility>

namespace app {

namespace {

// A length or an offset in the option's digits; nullopt past an int.
std::optional<int> numberIn(const QRegularExpressionMatch& match, int group) {
  bool ok = false;
  const int value = match.capturedView(group).toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

std::optional<QPoint> FirstGeometry::placeOn(QRect screen, QSize size) const {
  if (!offset)
    return std::nullopt;
  return QPoint(fromRight ? screen.right() + 1 - offset->x() - size.width() : screen.left() + offset->x(),
                fromBottom ? screen.bottom() + 1 - offset->y() - size.height() : screen.top() + offset->y());
}

std::optional<FirstGeometry> readFirstGeometry(const QString& text) {
  // XParseGeometry's grammar: the offsets come in pairs, and each may carry
  // a sign of its own after the one that says which edge it counts from.
  static const QRegularExpression form(
      QStringLiteral(R"(^=?([0-9]+)?(?:[xX]([0-9]+))?(?:([+-])([+-]?[0-9]+)([+-])([+-]?[0-9]+))?$)"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch() || text.isEmpty() || text == QLatin1String("="))
    return std::nullopt;
  FirstGeometry geometry;
  for (const auto& [group, length] : {std::pair{1, &geometry.width}, std::pair{2, &geometry.height}}) {
    if (!match.hasCaptured(group))
      continue;
    *length = numberIn(match, group);
    if (!*length || **length <= 0)
      return std::nullopt;
  }
  if (match.hasCaptured(3)) {
    const std::optional<int> x = numberIn(match, 4), y = numberIn(match, 6);
    if (!x || !y)
      return std::nullopt;
    geometry.offset = QPoint(*x, *y);
    geometry.fromRight = match.capturedView(3) == QLatin1String("-");
    geometry.fromBottom = match.capturedView(5) == QLatin1String("-");
  }
  return geometry;
}

std::vector<char*> withoutGeometry(int argc, char* argv[]) {
  std::vector<char*> kept;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    // Qt and the command line's reader both take one dash or two.
    const char* name = i > 0 && arg[0] == '-' ? arg + (arg[1] == '-' ? 2 : 1) : "";
    if (std::strcmp(name, "geometry") == 0 || std::strcmp(name, "qwindowgeometry") == 0) {
      ++i;  // and its value
      continue;
    }
    if (std::strncmp(name, "geometry=", 9) == 0 || std::strncmp(name, "qwindowgeometry=", 16) == 0)
      continue;
    kept.push_back(argv[i]);
  }
  kept.push_back(nullptr);
  return kept;
}

}  // namespace app
