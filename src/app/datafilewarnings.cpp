#include "datafilewarnings.h"

#include "app/frmcombination.h"
#include "data/check.h"
#include "data/datahome.h"
#include "data/unsaved.h"
#include "engine/reading.h"
#include "ui/dialogs.h"

#include <QMessageBox>
#include <QTimer>

namespace app {

void DataFileWarnings::windowShown() {
  if (m_checked)
    return;
  m_checked = true;
  // After the window is on screen, so that the warning shows above it.
  QTimer::singleShot(0, &w, [this] {
    QStringList notices{data::readOnlyNotice(), data::unsavedNotice(data::unsavedFiles(data::appPath()))};
    notices.removeAll(QString());
    warn(notices.join(QStringLiteral("\n\n")));
  });
}

void DataFileWarnings::warnIfTroubled() {
  if (m_trouble)
    warn();
}

void DataFileWarnings::warn(const QString& startNotice) {
  m_trouble = false;
  // After a run, from the run's own reading.
  const frmCombination::ReadingScope scope(&w);
  QStringList parts{startNotice, data::dataFilesWarning(w.reading->files(), data::shippedFolder())};
  parts.removeAll(QString());
  if (parts.isEmpty())
    return;
  const QString warning = parts.join(QStringLiteral("\n\n"));
  if (m_box) {
    m_box->setText(warning);
    m_box->raise();
    return;
  }
  m_box = ui::showNotice(&w, warning, QStringLiteral("Lotwise"));
}

}  // namespace app
