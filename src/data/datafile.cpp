/*
 * Reads a word list or dictionary whole into a DataFile. A file is refused when it runs past its
 * byte limit or holds an overlong field. A failed read becomes a problem phrase, with flags for a
 * refused permission and for something other than a file in the file's place. DataFiles reads each
 * file on first request and keeps that reading, failures included.
 */
#include "datafile.h"

#include "failure.h"
#include "platform/error.h"
#include "platform/textfile.h"
#include "platform/wholefile.h"
#include "records.h"

#include <QFileInfo>
#include <QLocale>

namespace data {
namespace {

QLocale numbers() {
  QLocale c = QLocale::c();
  c.setNumberOptions(QLocale::DefaultNumberOptions);  // with its thousands separators
  return c;
}

// size: what the file system reports; a file that reads on past the limit
// may report less, even nothing.
QString tooLarge(qint64 size, qint64 maxBytes) {
  const QLocale c = numbers();
  const QString most = c.formattedDataSize(maxBytes, 0, QLocale::DataSizeTraditionalFormat);
  // A size at or under the limit means the reading ran past maxBytes although the file system
  // reported less, so no byte count is quoted.
  if (size <= maxBytes)
    return QStringLiteral("is too large to read: it reads on past %1, the most a sound one holds").arg(most);
  return QStringLiteral("is too large to read: %1 bytes (%2), where a sound one holds at most %3")
      .arg(c.toString(size), c.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat), most);
}

// The first record with a field longer than any sound one: such a field is
// never handed to a text box or the page's view.
std::optional<QString> oversizeRecord(const QString& text, int fields) {
  RecordReader reader(text);
  // Records are numbered from 1 and only the first overlong field is told; quote flaws are left to
  // the checks.
  for (int record = 1; !reader.atEnd(); ++record) {
    const QStringList values = reader.readRecord(fields);
    for (const QString& value : values)
      if (value.size() > kMaxFieldChars)
        return QStringLiteral(
                   "has a record too large to be sound: record %1 holds a field of %2 characters, where a sound "
                   "one holds at most %3")
            .arg(record)
            .arg(numbers().toString(value.size()), numbers().toString(kMaxFieldChars));
  }
  return std::nullopt;
}

DataFile readDataFile(const QString& path, qint64 maxBytes, int fields) {
  DataFile file;
  file.path = path;
  try {
    const std::optional<QByteArray> bytes = platform::readWholeFile(path, maxBytes);
    // No bytes means the file ran past maxBytes; the file system is asked for the size only to
    // word the message.
    if (!bytes) {
      file.problem = tooLarge(QFileInfo(path).size(), maxBytes);
    } else {
      file.text = platform::decodeText(*bytes);
      file.bytes = bytes;
      file.problem = oversizeRecord(file.text, fields);
    }
    // Inside the try only the two size checks set a problem. Dropping text and bytes keeps an
    // oversize field out of every box and leaves fingerprint() empty.
    file.tooLarge = file.problem.has_value();
    if (file.tooLarge) {
      file.text.clear();
      file.bytes.reset();
    }
  } catch (const platform::Error& failure) {
    // A missing path is told as missing even when entry words are found.
    const QString entry = entryWordsAt(path, failure);
    file.notAFile = !entry.isEmpty();
    // Kept apart from the problem so the advice can turn to permissions.
    file.refused = failure.kind() == platform::ErrorKind::PermissionDenied;
    if (failure.kind() == platform::ErrorKind::NotFound)
      file.problem = QStringLiteral("is missing");
    else if (file.notAFile)
      file.problem = QStringLiteral("is %1, not a file").arg(entry);
    else
      file.problem = QStringLiteral("cannot be read: %1").arg(causeOf(failure));
  } catch (const std::bad_alloc&) {
    file.problem = QStringLiteral("cannot be read: Out of memory");
  }
  return file;
}

}  // namespace

DataFile readWordListFile(const QString& path) { return readDataFile(path, kMaxWordListBytes, kWordFields); }

DataFile readDictionaryFile(const QString& path) { return readDataFile(path, kMaxDictionaryBytes, kDictionaryFields); }

QByteArray DataFile::fingerprint() const { return bytes ? fingerprintOf(*bytes) : QByteArray(); }

DataFiles::DataFiles(QString wordsPath, QString dictionaryPath)
    : m_wordsPath(std::move(wordsPath)), m_dictionaryPath(std::move(dictionaryPath)) {}

// A failed reading is kept too: a file mended later is seen only by a new DataFiles.
const DataFile& DataFiles::words() {
  if (!m_words)
    m_words = readWordListFile(m_wordsPath);
  return *m_words;
}

const DataFile& DataFiles::dictionary() {
  if (!m_dictionary)
    m_dictionary = readDictionaryFile(m_dictionaryPath);
  return *m_dictionary;
}

}  // namespace data
