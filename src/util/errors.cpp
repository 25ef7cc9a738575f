/*
 * Each raiser throws platform::Error with its ErrorNumber from errors.h and a fixed English
 * message; none returns, as the noreturn declarations promise.
 */
#include "errors.h"

#include "platform/error.h"

namespace util {

void raiseOverflow() { throw platform::Error(Overflow, QStringLiteral("Overflow")); }
void raiseTypeMismatch() { throw platform::Error(TypeMismatch, QStringLiteral("Type mismatch")); }
void raiseInvalidCall() {
  throw platform::Error(InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
}
void raiseSubscriptOutOfRange() {
  throw platform::Error(SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

}  // namespace util
