#include "htmlview.h"

#include <QImage>
#include <QTextDocument>

namespace ui {

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // A scroll bar that comes with a long page narrows the view, and Qt lays
  // the whole page out again, more than once: a page of eight long meanings
  // took four times as long as the layout itself. Always there, it never
  // changes the width.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void HtmlView::showPage(const QString& path, const QString& text) {
  m_path = path;
  m_url = QUrl::fromLocalFile(path);
  m_text = text;
  // Loaded, an empty page is "no document" to Qt, which says so on standard
  // error; it is just an empty view.
  if (text.isEmpty()) {
    clear();
    return;
  }
  if (source() == m_url)
    reload();
  else
    setSource(m_url, QTextDocument::HtmlResource);
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource)
    return name == m_url ? QVariant(m_text) : QVariant(QByteArray());
  // The page's copy names no file; this stays as a second wall. Something
  // in place of each, never nothing: given nothing, or an image that is not
  // one, the document goes and reads the file itself. It keeps the first
  // answer for a name whatever kind it asked for, so a style sheet gets the
  // blank image too: an image named by an @import as well finds an image.
  QImage blank(1, 1, QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  return blank;
}

}  // namespace ui
