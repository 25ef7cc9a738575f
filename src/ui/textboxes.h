// What text boxes and lists hold, and how much of it they show.
#pragma once

#include <QString>

class QListView;
class QPlainTextEdit;

namespace ui {

// The text of a multi-line box with its lines joined by CR LF, the line end
// of the program's files (the box itself keeps bare line breaks).
QString multiLineText(const QPlainTextEdit* box);

// Shortens a list of one-line text rows to its frame and the whole rows that
// fit its height, so that no row is cut by its lower edge. A list too low
// for one row keeps its height.
void showWholeRows(QListView* list);

}  // namespace ui
