// Failures of the program's files in words for the user: the classic number
// and heading of each kind of failure, the system's own words for its cause,
// and paths as the user would type them.
#pragma once

#include "platform/error.h"

#include <QString>

namespace data {

// A path as the user would type it: a folder reached through a handle
// (platform::reachFolder) by its own name, and bytes that are not valid
// UTF-8 each as \xHH.
QString shownPath(const QString& path);
// The bytes of a name, shown the same way.
QString shownName(const QByteArray& name);

// A path as a shell takes it: as it stands where it holds only plain
// characters, else in single quotes, or, with bytes that are not valid
// UTF-8, as $'...' with those bytes as \xHH.
QString shellWord(const QString& path);

// The classic number a failure is told with ("Error 61").
int numberOf(const platform::Error& failure);
// Its heading, which begins the description: "Disk full", "Permission
// denied", "Read-only file system", "Path/File access error", ...
QString headingOf(const platform::Error& failure);
// What the cause is, in words that follow "it is" or "because": the
// system's words for its error ("No space left on device"), or what stands
// where a file belongs ("a pipe (FIFO)").
QString causeOf(const platform::Error& failure);
// What stands where a file belongs, for a failure of that kind ("a folder",
// "a symbolic link", "a pipe (FIFO)", "a device", "a socket"); "" for any
// other failure.
QString entryWords(const platform::Error& failure);
// The same for the entry at path that the failure met, reached through a
// link where path is one ("a link to a folder"); "" for any other failure.
QString entryWordsAt(const QString& path, const platform::Error& failure);

// The failure told: its number, and the description "<heading>: <sentence>".
// A failure told already is returned as it is.
platform::Error told(const platform::Error& failure, const QString& sentence);

// A file that could not be written, told: "<heading>: <path> could not be
// written (<cause>)." with what the caller adds after it.
platform::Error writeFailure(const platform::Error& failure, const QString& path, const QString& after = {});

}  // namespace data
