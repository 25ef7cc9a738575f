/*
 * Each item handed over is added to the wrapped list box as a new row.
 */
#include "listwidgetsink.h"

#include <QListWidget>

namespace app {

// The list box must outlive the sink, since the pointer is used unchecked.
void ListWidgetSink::AddItem(const QString& item) { m_list->addItem(item); }

}  // namespace app
