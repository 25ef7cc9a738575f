// The Tell Me run: one button starts a run and, while it reads "Stop",
// stops the enumeration; a run ends with the bit report, the kings, the
// numbered word pairs and the meaning of the first pair. The window owns one
// and hands it the clicks; it works on the window's controls.
#pragma once

#include <QString>

class frmCombination;

namespace app {

class TellMeRun {
public:
  explicit TellMeRun(frmCombination& window) : w(window) {}

  // "Tell Me" starts a run; "Stop" asks the enumeration under way to stop.
  void startOrStop();
  // Lists the combinations of the symbols, of the length, in the results
  // box, counting them in the outcome label, until they are all listed or
  // the window's stop request is set.
  void enumerate(const QString& symbols, quint8 length);
  // Enables "Tell Me" only when the symbols and the length can make a run.
  void checkReady();
  // The Symbols or Length text has changed.
  void inputChanged();
  // Saves the bit report and the word pairs in results.txt.
  void saveResults();

  bool running() const { return m_running; }
  // The program is going: a run under way stops where it is and does
  // nothing more.
  void endNow();

private:
  void start();
  void stop();
  void closingSteps();
  // The total of the outcome label, built again only after the Symbols or
  // Length text has changed; null while it cannot be built.
  const QString* outcomeTotal();

  frmCombination& w;
  bool m_running = false;  // an enumeration is under way
  bool m_ending = false;
  // Why the last enumeration was cut short, for the run to tell once it has
  // completed; empty when it was not.
  QString m_cutShort;
  QString m_total;
  bool m_totalValid = false;
  bool m_totalStale = true;
};

}  // namespace app
