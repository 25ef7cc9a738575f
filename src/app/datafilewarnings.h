// The warning about the data files. Blank or wrong kings and meanings look
// like a real reading, so a word list or dictionary that falls short is
// named to the user, in a box that leaves the window free to use: once when
// the window first shows, and once more for each run or report whose
// lookups found a file gone or unreadable. The first also says why, if so,
// the run reads the shipped files and writes nothing, and names the edits
// kept aside when the program was last ended from outside.
#pragma once

#include <QPointer>
#include <QString>

class QMessageBox;
class frmCombination;

namespace app {

class DataFileWarnings {
public:
  explicit DataFileWarnings(frmCombination& window) : w(window) {}

  // The window is on screen; the first time, the files are checked.
  void windowShown();
  // Set by a lookup that found a file gone or unreadable.
  bool* trouble() { return &m_trouble; }
  // Warns if a lookup since the last warning set the trouble flag.
  void warnIfTroubled();

private:
  void warn(const QString& startNotice = QString());

  frmCombination& w;
  bool m_checked = false;
  bool m_trouble = false;
  QPointer<QMessageBox> m_box;  // one box at a time: one still open is brought up to date
};

}  // namespace app
