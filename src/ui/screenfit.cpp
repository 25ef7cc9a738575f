#include "screenfit.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

// What a window manager's frame typically takes, in device-independent
// pixels, for a window not framed yet: a title bar and thin borders.
constexpr QMargins kTypicalFrame(4, 32, 4, 4);

QMargins frameOf(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

// Brings the window's size, and its frame's top left corner when place is
// set, within the available area of its screen.
void fit(QWidget* window, const QMargins& frame, bool place) {
  const QScreen* screen = window->screen();
  if (screen == nullptr)
    return;
  const QRect available = screen->availableGeometry();
  // At a fractional scale each edge is rounded to the screen's pixels on its
  // own: a pixel of slack keeps the rounded frame inside.
  const qreal ratio = screen->devicePixelRatio();
  const int slack = ratio == std::floor(ratio) ? 0 : 1;
  const QSize border(frame.left() + frame.right() + slack, frame.top() + frame.bottom() + slack);
  const QSize size = window->size().boundedTo(available.size() - border);
  if (size != window->size())
    window->resize(size);
  if (!place)
    return;
  const QSize outer = size + border;
  const QPoint inside(std::clamp(window->x(), available.left(), available.right() + 1 - outer.width()),
                      std::clamp(window->y(), available.top(), available.bottom() + 1 - outer.height()));
  if (inside != window->pos())
    window->move(inside);
}

// Fits the window again once its frame is known, and on every change of
// screen. A maximised, full-screen or minimised window is the window
// manager's to place.
class KeepOnScreen : public QObject {
public:
  // wanted: the size asked for before the typical frame was allowed for.
  KeepOnScreen(QWidget* window, QSize wanted) : QObject(window), m_window(window), m_wanted(wanted) {
    window->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
        if (!m_screenWatched && m_window->windowHandle()) {
          m_screenWatched = true;
          // Queued: the window manager may still be moving it there.
          connect(m_window->windowHandle(), &QWindow::screenChanged, this,
                  [this] { QTimer::singleShot(0, this, [this] { refit(false); }); });
        }
        [[fallthrough]];
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowActivate:
        if (!m_framed && m_window->isVisible() && !frameOf(m_window).isNull()) {
          m_framed = true;
          refit(true);
        }
        break;
      default:
        break;
    }
    return false;
  }

private:
  // regrow: back to the size first asked for, as the real frame may leave
  // more room than the typical one took (framed just after its first show,
  // the window still has the size it was given).
  void refit(bool regrow) {
    if (!m_window->isVisible() ||
        (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
      return;
    if (regrow)
      m_window->resize(m_wanted);
    fit(m_window, frameOf(m_window), true);
  }

  QWidget* m_window;
  QSize m_wanted;
  bool m_framed = false;
  bool m_screenWatched = false;
};

}  // namespace

void fitOnScreen(QWidget* window) {
  const QSize wanted = window->size();
  const bool placed = window->testAttribute(Qt::WA_Moved);
  fit(window, kTypicalFrame, placed);
  if (!placed && window->screen()) {
    const QRect available = window->screen()->availableGeometry();
    const QSize outer = window->size() + QSize(kTypicalFrame.left() + kTypicalFrame.right(),
                                               kTypicalFrame.top() + kTypicalFrame.bottom());
    window->move(available.topLeft() +
                 QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2));
  }
  new KeepOnScreen(window, wanted);
}

}  // namespace ui
