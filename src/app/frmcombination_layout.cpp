// The layout. Form_Resize: the right-hand column follows the right edge of
// the window and the meanings area reaches down to the button bar; nothing
// is moved. The bars stay docked to the client area's edges, and the
// controls' widget grows past it only where they need room. The window's
// event filter runs these at every change of size, and passes the question
// bar's focus and clicks, and the list's keys, to their handlers.
#include "frmcombination.h"

#include "ui/htmlview.h"
#include "platform/resumenext.h"
#include "ui/textboxes.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <algorithm>

namespace {

constexpr double kRightMargin = 180;
constexpr double kBottomGap = 360;
constexpr double kWordGap = 75;
constexpr int kTopBarHeight = 615;
constexpr int kBottomBarHeight = 1335;
constexpr int kMeaningsGap = 360;  // between the meanings area and the button bar

// Differences are formed in double precision and stored as single.
float twips(double value) { return static_cast<float>(value); }
double left(const QWidget* w) { return ui::pixelsToTwips(w->x()); }
double top(const QWidget* w) { return ui::pixelsToTwips(w->y()); }

}  // namespace

void frmCombination::Form_Resize() {
  using platform::resumeNext;
  using ui::heightTwips;
  using ui::setHeightTwips;
  using ui::setWidthTwips;
  using ui::widthTwips;

  // Each rule reads what the rules before it applied; a refused size leaves
  // the control as it was and the next rule still runs.
  const auto W = [this] { return double(widthTwips(clientArea)); };
  const auto H = [this] { return double(heightTwips(clientArea)); };
  resumeNext([&] { setWidthTwips(lblOutcomes, twips(W() - left(lblOutcomes) - kRightMargin)); });
  resumeNext([&] { setWidthTwips(txtResults, twips(W() - left(txtResults) - kRightMargin)); });
  resumeNext([&] { setWidthTwips(txtResult2, widthTwips(txtResults)); });
  resumeNext([&] { setWidthTwips(txtWord, widthTwips(txtResults)); });
  resumeNext([&] { setWidthTwips(txtMeaning, widthTwips(txtResults)); });
  resumeNext([&] { setWidthTwips(txtMeanings, widthTwips(txtResults)); });
  resumeNext([&] { setHeightTwips(txtMeanings, twips(H() - top(txtMeanings) - heightTwips(Picture1) - kBottomGap)); });
  // The list shows whole rows only: it may end a little shorter.
  resumeNext([&] {
    setHeightTwips(lstWords, heightTwips(txtMeanings));
    ui::showWholeRows(lstWords);
  });
  resumeNext(
      [&] { setHeightTwips(txtMeaning, twips(double(heightTwips(txtMeanings)) - heightTwips(txtWord) - kWordGap)); });
}

bool frmCombination::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea && event->type() == QEvent::Resize) {
    dockBars();  // the rules read the bar's height
    Form_Resize();
    fitClient();
  } else if (watched == clientArea->viewport() && event->type() == QEvent::Resize) {
    fitClient();
  } else if (watched == client && event->type() == QEvent::Resize) {
    dockBars();
  } else if (watched == txtQuestion) {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus coming back with the window, after a message box, a menu,
      // the menu bar's keys or another program, is no new arrival: what the
      // user was typing stays.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason)
        txtQuestion_GotFocus();
      // A click that gives the focus also places the caret; the whole text
      // is selected again once the click is over.
      selectAfterClick = reason == Qt::MouseFocusReason;
    } else if (event->type() == QEvent::MouseButtonRelease && selectAfterClick) {
      selectAfterClick = false;
      txtQuestion->setSelection(0, static_cast<int>(txtQuestion->text().size()));
    }
  } else if (watched == lstWords) {
    if (event->type() == QEvent::KeyPress)
      listKeyPressed = true;
    else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
      listKeyPressed = false;
  } else if (watched == Text1 && event->type() == QEvent::FocusIn) {
    Text1_GotFocus();
  } else if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
    if (Label2->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
      Label2_Click();
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmCombination::dockBars() {
  const int width = client->width();
  Picture2->setGeometry(0, 0, width, ui::twipsToPixels(kTopBarHeight));
  const int bottom = ui::twipsToPixels(kBottomBarHeight);
  Picture1->setGeometry(0, client->height() - bottom, width, bottom);
}

void frmCombination::fitClient() {
  // Room for every control where the layout left it, and the button bar
  // beneath them all: nothing paints over anything, whatever the window.
  int right = 0, bottom = 0;
  const QList<QWidget*> children = client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QWidget* child : children) {
    if (child == Picture1 || child == Picture2) {
      const QList<QWidget*> inBars = child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (const QWidget* inBar : inBars)
        right = std::max(right, inBar->x() + inBar->width());
    } else {
      right = std::max(right, child->x() + child->width());
      bottom = std::max(bottom, child->y() + child->height());
    }
  }
  // The meanings area keeps its gap above the bar, as the layout gives it.
  bottom = std::max(bottom, txtMeanings->y() + txtMeanings->height() + ui::twipsToPixels(kMeaningsGap));
  const QSize needed(right, bottom + Picture1->height());
  const QSize size = needed.expandedTo(clientArea->viewport()->size());
  if (size != client->size())
    client->resize(size);
}
