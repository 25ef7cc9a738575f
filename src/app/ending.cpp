#include "ending.h"

#include "editor/frmedit.h"
#include "frmcombination.h"
#include "platform/quitsignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>

namespace app {
namespace {

frmEdit* openEditor(frmCombination& window) {
  const QList<frmEdit*> editors = window.findChildren<frmEdit*>();
  for (frmEdit* editor : editors)
    if (editor->isVisible())
      return editor;
  return nullptr;
}

// Keeps the open editor's unsaved edits beside their files; those that
// could not be kept, each named on standard error. The editor, if any.
frmEdit* keepEditsAside(frmCombination& window, const char* onLoss, QStringList& lost) {
  frmEdit* editor = openEditor(window);
  if (!editor)
    return nullptr;
  const frmEdit::Unkept unkept = editor->keepUnsavedAside();
  lost = unkept.lost;
  for (const QString& why : unkept.lost)
    std::fprintf(stderr, "lotwise: %s%s %s\n", qPrintable(why), why.endsWith(u'.') ? "" : ".", onLoss);
  for (const QString& why : unkept.refused)
    std::fprintf(stderr, "lotwise: %s.\n", qPrintable(why));
  return editor;
}

}  // namespace

void endOnRequest(frmCombination& window) {
  platform::onQuitSignals(&window, [&window] { endFromOutside(window); });
  // Quitting here would end the program at a mere checkpoint too, and at a
  // logout that another program calls off.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager& manager) {
    const bool interactive = manager.allowsInteraction();
    if (!keepForSession(window, interactive))
      manager.cancel();
    if (interactive)
      manager.release();
  });
}

bool keepForSession(frmCombination& window, bool interactive) {
  QStringList lost;
  frmEdit* editor =
      keepEditsAside(window, interactive ? "The logout is called off so that they can be saved." : "", lost);
  if (lost.isEmpty() || !interactive)
    return true;
  // Once the session has its answer: the question is the one the editor's
  // Close button asks.
  QTimer::singleShot(0, editor, [editor] { editor->closeAsking(); });
  return false;
}

bool endFromOutside(frmCombination& window) {
  QStringList lost;
  frmEdit* editor = keepEditsAside(window, "Lotwise goes on running so that they can be saved.", lost);
  // The closing question; once it is answered and the editor has closed,
  // the request to end stands.
  if (!lost.isEmpty() && !editor->closeAsking())
    return false;
  window.mnuExit_Click();
  return true;
}

}  // namespace app
