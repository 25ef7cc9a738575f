// The list box as the utility module's list sink: SplitFields fills it with
// the fields it finds, in order, after what it held.
#include "app/listwidgetsink.h"
#include "util/splitfields.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include "support/printers.h"

namespace {

QStringList rows(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i)
    texts << list.item(i)->text();
  return texts;
}

TEST(ListWidgetSink, SplitFieldsFillsTheListBox) {
  QListWidget list;
  list.addItem("there before");
  app::ListWidgetSink sink(&list);
  const QStringList fields = util::SplitFields("DA,DC,'C,B'", ",", &sink, true);
  EXPECT_EQ(rows(list), (QStringList{"there before", "DA", "DC", "C,B"}));
  EXPECT_EQ(fields.mid(1, fields.at(0).toInt()), rows(list).mid(1));
}

}  // namespace
