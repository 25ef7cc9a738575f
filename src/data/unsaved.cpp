#include "unsaved.h"

#include "datahome.h"
#include "failure.h"
#include "platform/wholefile.h"
#include "records.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace data {

QString unsavedPath(const QString& path, int n) {
  return n <= 1 ? path + QStringLiteral(".unsaved") : path + QStringLiteral(".unsaved%1").arg(n);
}

std::optional<platform::Error> keepUnsaved(const QString& path, const QList<QStringList>& records, QString* writtenTo) {
  if (std::optional<platform::Error> refusal = writeRefusal())
    return refusal;
  // Made new, never over another: copies of the program ended together (a
  // logout) each get a name of their own.
  QString made;
  if (std::optional<platform::Error> failure = platform::createFile(
          unsavedPath(path), fileBytes(records), [&path](int n) { return unsavedPath(path, n); }, &made))
    return writeFailure(*failure, unsavedPath(path));
  if (writtenTo)
    *writtenTo = made;
  return std::nullopt;
}

namespace {

// "words.wdb.unsaved" or "dictionary.wdb.unsaved", either alone or with a
// number from 2 on, as unsavedPath names them. Compared by hand rather than
// by a regular expression: this runs at every start, before the window
// first shows, and compiling the expression was part of what that cost.
bool isUnsavedName(QStringView name) {
  for (const QStringView kept : {QStringView(u"words.wdb.unsaved"), QStringView(u"dictionary.wdb.unsaved")}) {
    if (!name.startsWith(kept))
      continue;
    const QStringView number = name.sliced(kept.size());
    if (number.isEmpty())
      return true;
    const bool digits = std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && number.front() != u'0' && number != u"1";
  }
  return false;
}

}  // namespace

QStringList unsavedFiles(const QString& folder) {
  QStringList files;
  if (folder.isEmpty())
    return files;  // QDir would take the current folder, which is not ours
  // Only what keepUnsaved makes: a file of its own with rows in it. A pipe,
  // a link or an empty file of that name holds no edits of ours.
  const QDir dir(folder);
  const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  for (const QFileInfo& entry : entries)
    if (isUnsavedName(entry.fileName()) && entry.size() > 0)
      files << entry.filePath();
  return files;
}

QString unsavedNotice(const QStringList& files) {
  QStringList lines;
  for (const QString& file : files) {
    const QString dataFile = QFileInfo(file).fileName().section(u'.', 0, 1);
    lines << QStringLiteral(
                 "%1 holds edits to %2 that were never saved: Lotwise was ended from outside (a logout, or a "
                 "signal such as SIGTERM) while they were unsaved in the editor.")
                 .arg(shownPath(file), dataFile);
  }
  if (lines.isEmpty())
    return QString();
  lines << QStringLiteral(
      "Copy what you need from it into the editor, or put it in the place of the file, then delete it. "
      "Lotwise never deletes it.");
  return lines.join(QStringLiteral("\n\n"));
}

}  // namespace data
