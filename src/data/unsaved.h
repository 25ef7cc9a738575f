// Edits that could not reach their file: kept beside it when the program is
// ended from outside with the editor's edits unsaved, and named to the user
// at the next start.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/error.h"

namespace data {

// The n-th name under which edits to the file at path that could not reach
// it are kept: path + ".unsaved", ".unsaved2", ".unsaved3", ...
QString unsavedPath(const QString& path, int n = 1);

// Writes records in the text form to a new file under the first of those
// names that is free, never over one that is there; the path written, or
// the failure.
std::optional<platform::Error> keepUnsaved(const QString& path, const QList<QStringList>& records,
                                           QString* writtenTo = nullptr);

// Every file of kept edits in folder ("dictionary.wdb.unsaved", ...), by
// full path, in name order. Nothing is done with them but naming them.
QStringList unsavedFiles(const QString& folder);

// The words that name them to the user; "" when there are none.
QString unsavedNotice(const QStringList& files);

}  // namespace data
