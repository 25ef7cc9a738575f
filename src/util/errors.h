// The failures the program tells the user about, numbered as in the classic
// BASIC runtime, so that a user who reads "Error 53" in a message box can
// look it up as before; and the failures the utility routines raise.
#pragma once

#include <cstdint>

namespace util {

enum ErrorNumber : std::uint8_t {
  InvalidProcedureCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  TypeMismatch = 13,
  BadFileName = 52,
  FileNotFound = 53,
  FileAlreadyExists = 58,
  DiskFull = 61,
  PermissionDenied = 70,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// Each throws platform::Error with its number and words.
[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseTypeMismatch();
[[noreturn]] void raiseInvalidCall();
[[noreturn]] void raiseSubscriptOutOfRange();

}  // namespace util
