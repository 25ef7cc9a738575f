/*
 * Both yields come down to one processEvents call on the running application.
 */
#include "yield.h"

#include <QCoreApplication>

namespace ui {

void yield() { QCoreApplication::processEvents(); }

void PacedYield::yieldNow() { yield(); }

}  // namespace ui
