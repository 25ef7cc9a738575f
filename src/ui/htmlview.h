// The embedded HTML view: renders the text it is given, and loads nothing.
// A page may name any file (a style sheet, an image, an @import, a link to
// a pipe or to /dev/zero) that would hang the window or fill the memory if
// fetched: the view fetches none, and a click on a link goes nowhere. What
// the text may hold is its caller's to decide: the meanings page gives it a
// filtered copy (engine/meanings.h).
#pragma once

#include <QTextBrowser>
#include <QUrl>

namespace ui {

class HtmlView : public QTextBrowser {
  Q_OBJECT
public:
  explicit HtmlView(QWidget* parent = nullptr);

  // Shows the text as the page at path, without reading the file: another
  // copy of the program may have written it since.
  void showPage(const QString& path, const QString& text);
  // The path last shown, "" before the first page.
  const QString& currentPath() const { return m_path; }

protected:
  QVariant loadResource(int type, const QUrl& name) override;

private:
  QString m_path;
  QUrl m_url;
  QString m_text;
};

}  // namespace ui
