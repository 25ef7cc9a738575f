// Top-level windows kept within their screen.
#pragma once

class QWidget;

namespace ui {

// Keeps a top-level window, its frame included, within the available area
// of its screen. Before the first show it allows for a typical frame, and a
// window nobody placed is placed in the middle of the area, so that a box
// shown over it at once is centred over where it will be. Once the window
// manager has framed it, and whenever it moves to another screen, its size
// and place are brought within the area again where they do not fit. A
// window that fits is left as it is.
void fitOnScreen(QWidget* window);

}  // namespace ui
