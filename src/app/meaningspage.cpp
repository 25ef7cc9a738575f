#include "meaningspage.h"

#include "app/datafilewarnings.h"
#include "app/frmcombination.h"
#include "app/resultwords.h"
#include "data/datahome.h"
#include "engine/grid.h"
#include "engine/meanings.h"
#include "engine/reading.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "ui/htmlview.h"
#include "util/gwords.h"
#include "util/numbers.h"
#include "util/splitfields.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <optional>

using platform::resumeNext;

namespace app {

namespace {

// A grayed box does not count as checked.
bool checked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

// Text as the page's code page keeps it.
QString asWritten(const QString& text) { return platform::decodeText(platform::encodeText(text)); }

// Qt's line breaker measures a word wider than the box to its end for every
// line it fills before it breaks the word anywhere: one word of 65,536
// letters held the window a quarter of a second. A meaning with a word that
// long is broken anywhere from the start, as that word is anyway; every
// other meaning keeps its words whole.
constexpr qsizetype kLongestWord = 64;

QTextOption::WrapMode wrapFor(QStringView meaning) {
  qsizetype run = 0;
  for (QChar c : meaning) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongestWord)
      return QTextOption::WrapAnywhere;
  }
  return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

}  // namespace

bool MeaningsPage::viewShown() const { return w.txtMeanings->isVisibleTo(w.client); }

void MeaningsPage::show(qint32 wordNo) {
  const frmCombination::ReadingScope scope(&w);
  resumeNext(
      [&] { util::gWords = app::resultWords(w.txtResults->text(), wordNo >= 1 ? wordNo : w.lstWords->count()); });

  // The page is made in memory and written whole at the end, so that the
  // view never finds half a page. The view is given a copy of its own, made
  // line by line from what the file holds.
  const QString pagePath = data::appFile("meanings_tmp.htm");
  QString page, shown;

  const qint32 first = wordNo >= 1 ? wordNo : 1;
  const qint32 last = wordNo >= 1 ? wordNo : w.lstWords->count();
  engine::Grid grid;
  for (int i = 0; i < 16; ++i)
    grid[i] = w.txtSet[i]->text();

  // The boxes show the last word's entry; they are filled once, at the end,
  // so that Qt lays out one meaning rather than each in turn.
  std::optional<QString> lastHeading, lastMeaning;
  for (qint32 k = first; k <= last; ++k) {
    if (k >= util::gWords.size())
      continue;
    const QString& word = util::gWords.at(k);
    QString code1 = word.isEmpty() ? QString() : engine::columnCode(grid, word.front());
    QString code2 = word.isEmpty() ? QString() : engine::columnCode(grid, word.back());
    if (checked(w.chkInvert))
      util::SwapValues(code1, code2);
    QString word1 = w.GetWord(code1), word2 = w.GetWord(code2);
    if (checked(w.chkInvertWords))
      util::SwapValues(word1, word2);

    lastMeaning = QString();
    const std::optional<engine::DictionaryEntry> entry = w.reading->entry(code1, code2, w.warnings->trouble());
    if (!entry)
      continue;
    const QString heading = checked(w.chkListWords) ? word1 + "-" + word2 : entry->words;
    const bool equalCodes = entry->code1 == entry->code2;
    page += engine::headingLine(heading, equalCodes) + QLatin1String("\r\n");
    shown += engine::shownHeadingLine(asWritten(heading), equalCodes) + QLatin1String("\r\n");
    page += engine::meaningLine(entry->meaning) + QLatin1String("\r\n");
    shown += engine::shownMeaningLine(asWritten(entry->meaning)) + QLatin1String("\r\n");
    lastHeading = heading;
    lastMeaning = entry->meaning;
  }
  if (lastHeading)
    w.txtWord->setText(*lastHeading);
  if (lastMeaning) {
    w.txtMeaning->setWordWrapMode(wrapFor(*lastMeaning));
    w.txtMeaning->setPlainText(*lastMeaning);
  }

  // A page that cannot be written is skipped without a message. The view is
  // given its copy rather than the file: another copy of the program may
  // write the same file meanwhile.
  resumeNext([&] { data::writeFile(pagePath, platform::encodeText(page)); });
  w.txtMeanings->showPage(pagePath, shown);
  w.txtMeanings->setVisible(checked(w.chkShowAll));
  w.warnings->warnIfTroubled();
}

void MeaningsPage::refresh() { w.ShowMeanings(viewShown() || checked(w.chkShowAll) ? 0 : w.nCurWord); }

void MeaningsPage::afterRun() {
  if (checked(w.chkShowAll) || viewShown()) {
    w.ShowMeanings(0);
  } else {
    w.nCurWord = 1;
    w.ShowMeanings(w.nCurWord);
  }
}

void MeaningsPage::showAllChanged() {
  if (checked(w.chkShowAll)) {
    w.txtMeanings->show();
    w.ShowMeanings(0);
  } else {
    w.txtMeanings->hide();
    w.ShowMeanings(w.nCurWord);
  }
}

void MeaningsPage::pairPicked() {
  const QListWidgetItem* selected = w.lstWords->currentItem();
  resumeNext([&] { w.nCurWord = util::toLong(util::Val(selected ? selected->text() : QString())); });
  if (!viewShown())
    w.ShowMeanings(w.nCurWord);
}

}  // namespace app
