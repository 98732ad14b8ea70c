// Recording a budget step in BUDGDATA and BUDGLOG.journal as one unit, and
// finishing at the next start a step that a kill interrupted.
#include <sys/stat.h>

#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "budget_session/step_redo.h"
#include "core/atomic_file.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "core/saving.h"

namespace budget {

namespace {

// BUDGDATA as it is on the disk; empty when it cannot be read.
std::string savedDataText(const std::filesystem::path& dataDir) {
  std::string text;
  if (!core::readWholeFile(dataDir / core::kDataFileName, core::kDataFileName, text)) text.clear();
  return text;
}

// The record of the step on the data set as it is now.
RedoRecord recordOf(const core::Suite& suite, const BudgetStep& step,
                    const core::BudgetData& after) {
  RedoRecord record;
  record.stepId = newStepId();
  core::stopOnError(core::formatBudgetData(after, record.dataText, core::kDataFileName));
  core::stopOnError(dataTargetOf(suite.dataDir, record.dataTarget));
  record.dataBefore = fileChecksumOf(savedDataText(suite.dataDir));
  JournalEnd end;
  core::stopOnError(journalEndOf(suite.dataDir, end));
  record.journalOffset = end.length;
  const std::string text =
      journalTextOf({suite.data, step, journalDateOf(suite.session.sessionDate, todaysDate()),
                     record.stepId, end.length == 0});
  // A journal someone left without its last line end gets one first.
  record.journalText = (!end.endsWithLineEnd && !text.empty() ? "\n" : "") + text;
  return record;
}

// After a failure that stops the program: a step BUDGDATA did not take is
// taken out of the journal again, so that it is in neither file; the record
// is dropped once the two agree. If the journal cannot be cut back, the
// record stays and the next start finishes the step instead.
void settleFailedStep(const core::Suite& suite, const RedoRecord& record) {
  const bool dataTookIt = savedDataText(suite.dataDir) == record.dataText;
  if (!dataTookIt && !cutJournalBack(suite.dataDir, record.journalOffset)) return;
  static_cast<void>(removeRedoRecord(suite.dataDir));
}

void noSeam(RecordingPoint) {}

bool isPlainFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Writes the record's BUDGDATA text (and BUDGDATA.BAK when backupMode asks
// for it; a drive's copy needs the user and waits for the next save).
void writeDataFrom(const std::filesystem::path& dataDir, const RedoRecord& record) {
  core::BudgetData data;
  core::stopOnError(core::parseBudgetData(record.dataText, data, kRedoFileName));
  core::stopOnError(core::writeFileAtomically(dataDir / core::kDataFileName, record.dataText,
                                              core::kDataFileName));
  if (core::backupTargetFor(data.backupMode) == core::BackupTarget::BakFile)
    core::stopOnError(core::writeBackupCopy(dataDir, data, core::BackupTarget::BakFile));
}

// Another program saved BUDGDATA after the kill, from the file as it was
// then: BUDGDATA is kept as that program left it, and the journal is made
// to agree with it, holding the step when BUDGDATA's envelopes hold it and
// not holding it when they do not.
void followOtherSave(const std::filesystem::path& dataDir, const RedoRecord& record,
                     const std::string& saved) {
  core::BudgetData data;
  core::stopOnError(core::parseBudgetData(saved, data, core::kDataFileName));
  std::string journal;
  core::stopOnError(readJournal(dataDir, journal));
  if (journal.size() < record.journalOffset) return;
  const std::string before = journal.substr(0, record.journalOffset);
  const std::string_view tail = std::string_view(journal).substr(record.journalOffset);
  // Only a journal that ends in the step (or in a piece of it) is changed.
  if (!std::string_view(record.journalText).starts_with(tail)) return;
  if (journalAgreesWith(data, before + record.journalText))
    core::stopOnError(completeJournal(dataDir, record));
  else
    core::stopOnError(cutJournalBack(dataDir, record.journalOffset));
}

}  // namespace

void recordBudgetStep(core::Suite& suite, const BudgetStep& step, const RecordingSeam& reached) {
  if (!isRecordableStep(suite.data, step)) return;
  core::BudgetData after = suite.data;
  applyBudgetStep(after, step);
  const RedoRecord record = recordOf(suite, step, after);
  reached(RecordingPoint::Prepared);
  core::stopOnError(writeRedoRecord(suite.dataDir, record));
  reached(RecordingPoint::RecordWritten);
  try {
    if (!record.journalText.empty())
      core::stopOnError(appendToJournal(suite.dataDir, record.journalText));
    reached(RecordingPoint::JournalAppended);
    suite.data = std::move(after);
    // The record goes as soon as BUDGDATA holds the step: the disk prompts
    // of the copy and the print offer may wait long for the user, and no
    // record may outlive the step into another program's saves.
    core::saveAfterStep(suite, [&] {
      reached(RecordingPoint::DataSaved);
      core::stopOnError(removeRedoRecord(suite.dataDir));
    });
  } catch (const core::ProgramStop&) {
    settleFailedStep(suite, record);
    throw;
  }
}

void recordBudgetStep(core::Suite& suite, const BudgetStep& step) {
  recordBudgetStep(suite, step, noSeam);
}

Recovery recoverInterruptedStep(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kRedoFileName;
  // Only a record this program wrote is acted on; anything else under its
  // name is left alone.
  if (!isPlainFile(path)) return Recovery::NoRecord;
  std::string text;
  core::stopOnError(core::readWholeFile(path, kRedoFileName, text));
  RedoRecord record;
  if (!parseRedoRecord(text, record)) {
    // Not whole: the kill came while it was written, before either file was touched.
    core::stopOnError(removeRedoRecord(dataDir));
    return Recovery::Dropped;
  }
  std::string target;
  core::stopOnError(dataTargetOf(dataDir, target));
  if (target != record.dataTarget)
    core::stopProgram("BUDGLOG.redo: an interrupted step was recorded for " + record.dataTarget +
                      ", but BUDGDATA is now " + target + "; nothing was changed");
  const std::string saved = savedDataText(dataDir);
  Recovery outcome = Recovery::Finished;
  if (saved == record.dataText) {
    outcome = Recovery::AlreadySaved;
    core::stopOnError(completeJournal(dataDir, record));
  } else if (fileChecksumOf(saved) == record.dataBefore) {
    core::stopOnError(completeJournal(dataDir, record));
    writeDataFrom(dataDir, record);
  } else {
    outcome = Recovery::SavedElsewhere;
    followOtherSave(dataDir, record, saved);
  }
  core::stopOnError(removeRedoRecord(dataDir));
  return outcome;
}

void finishInterruptedStep(const std::filesystem::path& dataDir) {
  recoverInterruptedStep(dataDir);
}

void finishInterruptedStep(core::Suite& suite) {
  if (recoverInterruptedStep(suite.dataDir) == Recovery::Finished) core::reloadBudgetData(suite);
}

}  // namespace budget
