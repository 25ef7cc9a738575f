// The meanings report: the entry of each wanted word pair, from the codes of
// the grid columns its letters name, in the word and meaning boxes and on
// the page meanings_tmp.htm, which the view shows in "Show All Meanings"
// mode. The window owns one; the option boxes, a click on the word-pair
// list and the end of a run redraw it.
#pragma once

#include <QtGlobal>

class frmCombination;

namespace app {

class MeaningsPage {
public:
  explicit MeaningsPage(frmCombination& window) : w(window) {}

  // The entry of word pair wordNo, or of every pair when below 1.
  void show(qint32 wordNo);
  // Again, after an option has changed: every pair while the view shows.
  void refresh();
  // At the end of a run: every pair while the view shows, else the first.
  void afterRun();
  // The "Show All Meanings" box was clicked.
  void showAllChanged();
  // A pair was picked in the list.
  void pairPicked();

private:
  bool viewShown() const;

  frmCombination& w;
};

}  // namespace app
