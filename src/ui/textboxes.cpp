#include "textboxes.h"

#include <QListView>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace ui {

QString multiLineText(const QPlainTextEdit* box) {
  return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void showWholeRows(QListView* list) {
  // The height the list's delegate gives any line of text in the list's
  // font, asked of the style as the delegate asks it: the list may be empty.
  QStyleOptionViewItem line;
  line.initFrom(list);
  line.font = list->font();
  line.fontMetrics = QFontMetrics(line.font);
  line.features = QStyleOptionViewItem::HasDisplay;
  line.text = QStringLiteral("0");
  const int row = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &line, QSize(), list).height();
  const int view = list->contentsRect().height();
  if (row <= 0 || view < row)
    return;
  list->resize(list->width(), list->height() - view % row);
}

}  // namespace ui
