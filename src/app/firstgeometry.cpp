#include "firstgeometry.h"

#include <QRegularExpression>

namespace app {

std::optional<FirstGeometry> readFirstGeometry(const QString& text) {
  // XParseGeometry's grammar: the offsets come in pairs and may themselves
  // be negative (+-5); the window system, not this, works out where they put
  // the frame.
  static const QRegularExpression form(
      QStringLiteral(R"(^=?([0-9]+)?(?:[xX]([0-9]+))?(?:[+-][+-]?[0-9]+[+-][+-]?[0-9]+)?$)"));
  const QRegularExpressionMatch match = form.match(text);
  if (!match.hasMatch() || text.isEmpty() || text == QLatin1String("="))
    return std::nullopt;
  FirstGeometry geometry;
  const auto length = [&match](int group, std::optional<int>& into) {
    if (!match.hasCaptured(group))
      return true;
    bool ok = false;
    const int value = match.capturedView(group).toInt(&ok);
    if (!ok || value <= 0)
      return false;
    into = value;
    return true;
  };
  if (!length(1, geometry.width) || !length(2, geometry.height))
    return std::nullopt;
  return geometry;
}

}  // namespace app
