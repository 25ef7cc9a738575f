// The folder that holds the running program, and folders whose names Qt
// cannot hold.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The folder of the executable, by what the kernel says the process runs
// (/proc/self/exe), or "" when it cannot tell; reached as reachFolder does.
QString programPath();

// A folder by the bytes of its name, as a path Qt can use: the name itself
// when it survives Qt's decoding unchanged, else (a name that is not valid
// UTF-8, which Qt would turn into one that names nothing on disk) a handle
// kept open for the life of the process, "/proc/self/fd/N", which names the
// same folder. "" when the folder cannot be reached that way either.
QString reachFolder(const QByteArray& name);

// The bytes of the name a path truly has: a path that begins with a handle
// of reachFolder begins with the folder's own name instead.
QByteArray trueName(const QString& path);

}  // namespace platform
