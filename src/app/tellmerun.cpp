// Every step of a run is guarded on its own: a step that fails is skipped
// without a message and the run goes on.
#include "tellmerun.h"

#include "app/enumerationoutput.h"
#include "app/frmcombination.h"
#include "app/meaningspage.h"
#include "data/datahome.h"
#include "data/failure.h"
#include "engine/grid.h"
#include "engine/odometer.h"
#include "engine/outcome.h"
#include "platform/error.h"
#include "platform/memory.h"
#include "platform/resumenext.h"
#include "platform/textfile.h"
#include "run/tellme.h"
#include "ui/dialogs.h"
#include "ui/textboxes.h"
#include "ui/yield.h"
#include "util/errors.h"
#include "util/gwords.h"
#include "util/numbers.h"
#include "util/randomdigits.h"
#include "util/splitfields.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <new>
#include <utility>

using platform::resumeNext;

namespace app {

namespace {

engine::Grid gridOf(const std::array<QLineEdit*, 16>& cells) {
  engine::Grid grid;
  for (size_t i = 0; i < cells.size(); ++i)
    grid[i] = cells[i]->text();
  return grid;
}

// Characters the results box will hold once every combination is listed,
// when that is a sensible amount to set aside beforehand.
qsizetype foreseenCharacters(qsizetype symbols, int length, qsizetype already) {
  constexpr double kMostToSetAside = 1 << 28;
  const double total = already + std::pow(double(symbols), length) * (length + 1);
  return total <= kMostToSetAside ? static_cast<qsizetype>(total) : 0;
}

// What the user is told when the text could take no more combinations.
QString cutShortMessage(const EnumerationOutput& output) {
  // The same fixed separators as every other number the program shows.
  QLocale locale = QLocale::c();
  locale.setNumberOptions({});
  const QString after =
      QStringLiteral("The run was cut short after %1 combinations: ").arg(locale.toString(output.listed()));
  switch (output.full()) {
    case EnumerationOutput::Full::Box:
      return after + QStringLiteral("the results box cannot hold more than %1 characters.")
                         .arg(locale.toString(static_cast<qint64>(output.limit())));
    case EnumerationOutput::Full::Memory:
      return after + QStringLiteral("there was no more memory to hold them.");
    case EnumerationOutput::Full::No:
      break;
  }
  return {};
}

}  // namespace

void TellMeRun::startOrStop() {
  if (w.cmdcalc->text() == run::kTellMe)
    start();
  else
    stop();
}

void TellMeRun::endNow() {
  m_ending = true;
  w.bStop = true;
}

void TellMeRun::stop() {
  // Only a request: the enumeration that delivered this click sees it before
  // its next step, and the interrupted run then completes.
  resumeNext([&] { w.bStop = true; });
  resumeNext([&] { w.txtChar->setEnabled(true); });
  resumeNext([&] { w.txtlength->setEnabled(true); });
  resumeNext([&] { w.cmdcalc->setText(run::kTellMe); });
  w.page->afterRun();
}

void TellMeRun::start() {
  m_ending = false;
  resumeNext([&] { w.txtResults->setText(QString()); });
  resumeNext([&] { w.txtResult2->setPlainText(QString()); });
  resumeNext([&] { w.lstWords->clear(); });
  resumeNext([&] { w.bStop = false; });
  resumeNext([&] { w.txtChar->setEnabled(false); });
  resumeNext([&] { w.txtlength->setEnabled(false); });
  resumeNext([&] { w.cmdcalc->setText(run::kStop); });

  for (QLineEdit* cell : w.txtSet) {
    resumeNext([&] {
      if (const std::optional<QString> bit = run::cellForDigit(util::RandomDigits(1)))
        cell->setText(*bit);
    });
  }

  resumeNext([&] {
    const quint8 length = util::toByte(w.txtlength->text());
    m_running = true;
    w.Engine(w.txtChar->text(), length);
  });
  m_running = false;
  if (m_ending) {
    // The program is going: leave the button idle and do nothing more.
    w.cmdcalc->setText(run::kTellMe);
    w.txtChar->setEnabled(true);
    w.txtlength->setEnabled(true);
    return;
  }

  resumeNext([&] {
    // The combinations can run to gigabytes; giving them back to the system
    // is left to a worker thread.
    QString listed = w.txtResults->text();
    w.txtResults->setText(run::kPairList);
    platform::releaseLater(std::move(listed));
  });
  resumeNext([&] { w.lblOutcomes->setText(run::countCaption(w.txtChar->text())); });
  resumeNext([&] { w.txtResult2->setPlainText(run::bitReport(w.txtResults->text(), gridOf(w.txtSet))); });
  resumeNext([&] { w.cmdcalc->setText(run::kTellMe); });
  resumeNext([&] { w.txtChar->setEnabled(true); });
  resumeNext([&] { w.txtlength->setEnabled(true); });
  closingSteps();
  if (!m_cutShort.isEmpty())
    ui::messageBox(&w, std::exchange(m_cutShort, QString()), "Lotwise", ui::Icon::Information);
}

void TellMeRun::closingSteps() {
  // The kings, the list and the meanings, from one reading of the files.
  const frmCombination::ReadingScope scope(&w);
  resumeNext([&] { util::gWords = util::SplitFields(w.txtResults->text().replace(' ', ','), ","); });

  qint32 pairs = 0;
  resumeNext([&] { pairs = util::toLong(util::Val(util::gWords.value(0))); });
  const engine::Grid grid = gridOf(w.txtSet);
  for (qint32 n = 1; n <= pairs; ++n) {
    const QString pair = util::gWords.value(n);
    if (pair.isEmpty())
      continue;
    const QChar first = pair.front(), last = pair.back();
    const QString word1 = w.GetWord(engine::columnCode(grid, first));
    const QString word2 = w.GetWord(engine::columnCode(grid, last));
    // A letter outside A..D names no king.
    resumeNext([&] { w.lblWord.at(engine::letterIndex(first))->setText(word1); });
    resumeNext([&] { w.lblWord.at(engine::letterIndex(last))->setText(word2); });
    resumeNext([&] { w.lstWords->addItem(run::listLine(n, util::toInteger(w.txtlength->text()), word1, word2)); });
  }
  w.page->afterRun();
}

void TellMeRun::inputChanged() {
  m_totalStale = true;
  checkReady();
}

void TellMeRun::checkReady() {
  if (w.txtChar->text().isEmpty()) {
    w.cmdcalc->setEnabled(false);
    return;
  }
  const QString length = w.txtlength->text();
  bool usable = false;
  // A length too large to read is no usable length.
  resumeNext([&] { usable = util::IsNumeric(length) && util::Val(length) > 0; });
  w.cmdcalc->setEnabled(usable);
}

const QString* TellMeRun::outcomeTotal() {
  if (m_totalStale) {
    m_totalStale = false;
    m_totalValid = resumeNext([&] { m_total = engine::outcomeTotal(w.txtChar->text(), w.txtlength->text()); });
  }
  return m_totalValid ? &m_total : nullptr;
}

void TellMeRun::enumerate(const QString& symbols, quint8 length) {
  m_cutShort.clear();
  engine::Odometer odometer(symbols, length);
  EnumerationOutput output(w.txtResults, w.lblOutcomes, platform::availableMemory);
  output.madeOf(symbols);
  output.reserve(foreseenCharacters(symbols.size(), length, w.txtResults->text().size()));
  ui::PacedYield yield;
  qint32 count = 0;

  try {
    while (!w.bStop) {
      // Paced on purpose: pending events are handled at the first step and
      // then once a millisecond has passed, not before every step. A click
      // still waits only about a millisecond, the stop takes effect before
      // the next step and the count matches the combinations listed, while
      // handling events at every step would make a Length 6 run some 30
      // times slower.
      yield();
      switch (odometer.step()) {
        case engine::Odometer::Step::Found: {
          // At its maximum the count stays; the combination is still shown.
          qint32 next = count;
          resumeNext([&] { next = util::addChecked(count, 1); });
          if (output.found(next, outcomeTotal(), odometer.current()))
            count = next;
          else
            w.bStop = true;  // the text can take no more: the run goes on as after a stop
          break;
        }
        case engine::Odometer::Step::Exhausted:
          w.bStop = true;
          break;
        case engine::Odometer::Step::Advanced:
        case engine::Odometer::Step::Idle:
          break;
      }
    }
  } catch (const std::bad_alloc&) {
    output.ranOutOfMemory();
    w.bStop = true;
  }
  m_cutShort = cutShortMessage(output);
}

void TellMeRun::saveResults() {
  const QString path = data::appFile("results.txt");
  // Confirmed only once the whole file is on disk; otherwise the user
  // learns where it should have gone and why it did not.
  std::optional<platform::Error> failure;
  const bool built = resumeNext([&] {
    QStringList lines{ui::multiLineText(w.txtResult2), QString(), QString()};
    for (int i = 0; i < w.lstWords->count(); ++i)
      lines << w.lstWords->item(i)->text();
    failure = data::writeFile(path, platform::encodeText(lines.join("\r\n") + "\r\n"));
  });
  if (!built)
    failure = platform::Error(util::OutOfMemory, "Out of memory");
  if (failure)
    ui::messageBox(
        &w, "The results could not be saved to \r\n" + data::shownPath(path) + "\r\n\r\n" + failure->description(),
        "Lotwise", ui::Icon::Critical);
  else
    ui::messageBox(&w, "The results has been saved to \r\n" + data::shownPath(path), "Lotwise", ui::Icon::None);
}

}  // namespace app
