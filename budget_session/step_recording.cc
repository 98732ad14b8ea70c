#include "budget_session/step_recording.h"

#include "budget_session/journal_tail.h"
#include "budget_session/session_journal.h"
#include "budget_session/step_merge.h"
#include "core/amount_format.h"
#include "core/appended_file.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/escaped_text.h"
#include "core/file_owner.h"
#include "core/program_stop.h"
#include "core/record_file.h"
#include "core/save_target.h"
#include "core/saving.h"

namespace budget {

namespace {

constexpr std::string_view kNotRecorded = "; the step was not recorded";
constexpr std::string_view kAsidePrefix = "BUDGLOG.redo.set-aside-";

core::Status savedDataText(const std::filesystem::path& dataDir, std::string& text) {
  return core::readWholeFile(dataDir / core::kDataFileName, core::kDataFileName, text);
}

// A step stopped before anything of it was written.
[[noreturn]] void refuseStep(const core::Status& status) {
  core::stopProgram(status.message + std::string(kNotRecorded));
}

// The record of the step on the data set as it is now: BUDGDATA as it is on
// the disk, the new one formatted once (the save writes this same text), the
// journal text where the journal ends.
RedoRecord recordOf(const core::Suite& suite, const JournalTextFor& journalTextFor,
                    const core::AppendedFile& journal, const core::BudgetData& after) {
  RedoRecord record;
  record.stepId = newStepId();
  if (core::Status status = savedDataText(suite.dataDir, record.beforeText); !status)
    refuseStep(status);
  record.dataBefore = fileChecksumOf(record.beforeText);
  if (core::Status status = core::formatBudgetData(after, record.dataText, core::kDataFileName);
      !status)
    refuseStep(status);
  if (core::Status status = dataTargetOf(suite.dataDir, record.dataTarget); !status)
    refuseStep(status);
  record.journalOffset = journal.length();
  const std::string text = journalTextFor(record.stepId, journal.length() == 0, after);
  // The step starts on a fresh line after a blank one, whatever the journal's last lines are.
  record.journalText = text.empty() ? text : separatorBeforeAppendTo(journalEndOf(journal)) + text;
  return record;
}

// After a failure before BUDGDATA took the step: the step is taken out of
// the journal again, through the descriptor opened for the step (which a
// journal made read-only meanwhile leaves writable), and the record is
// removed for good, so that the step is in neither file and nothing replays
// it. What the message adds: that the step was not recorded, or, when the
// journal cannot be cut back, that the record finishes it at the next start.
std::string settleFailedStep(const core::Suite& suite, const RedoRecord& record,
                             core::AppendedFile& journal) {
  if (!journal.cutBack(record.journalOffset))
    return "; the step waits in BUDGLOG.redo, and the next start of budget records it";
  if (!removeRedoRecord(suite.dataDir, /*sync=*/true))
    return std::string(kNotRecorded) +
           ", but BUDGLOG.redo could not be removed: remove it before budget starts again, or "
           "that start records the step";
  return std::string(kNotRecorded);
}

// The data set another program saved holds the step when its envelopes are
// those the step left, to the cent (or, past what BUDGDATA keeps to the
// cent, the same once stored).
bool envelopesAgree(const core::BudgetData& saved, const core::BudgetData& afterStep) {
  if (core::listedItemCount(saved) != core::listedItemCount(afterStep)) return false;
  for (int i = 1; i <= core::listedItemCount(saved); ++i) {
    const float held = saved.items[static_cast<size_t>(i)].reserveHeld;
    const std::int64_t stepLeft =
        journalCentsOf(afterStep.items[static_cast<size_t>(i)].reserveHeld);
    if (journalCentsOf(held) != stepLeft && !core::sameOnceStored(stepLeft, held)) return false;
  }
  return true;
}

// Writes BUDGDATA from a text (and BUDGDATA.BAK when backupMode asks for it;
// a drive's copy needs the user and waits for the next save).
void writeDataFrom(const std::filesystem::path& dataDir, const std::string& text,
                   std::string_view source) {
  core::BudgetData data;
  core::stopOnError(core::parseBudgetData(text, data, source));
  core::stopOnError(
      core::writeFileAtomically(dataDir / core::kDataFileName, text, core::kDataFileName));
  if (core::backupTargetFor(data.backupMode) == core::BackupTarget::BakFile)
    core::stopOnError(core::writeBackupText(dataDir, text, core::BackupTarget::BakFile));
}

// The journal made to agree with a BUDGDATA another program saved, when the
// money does not tell whether that save holds the step: holding the step
// when BUDGDATA's envelopes hold it and not holding it when they do not.
// Only the journal's end is read.
void journalFollowsTheSave(const std::filesystem::path& dataDir, const RedoRecord& record,
                           const core::BudgetData& data) {
  core::BudgetData after;
  core::stopOnError(core::parseBudgetData(record.dataText, after, kRedoFileName));
  JournalTail tail;
  core::stopOnError(
      readJournalTail(dataDir, record.journalOffset, record.journalText.size() + 1, tail));
  // Only a journal that ends in the step (or in a piece of it) is changed.
  if (!tail.reachesOffset || !tail.endsThere ||
      !std::string_view(record.journalText).starts_with(tail.text))
    return;
  if (envelopesAgree(data, after))
    core::stopOnError(completeJournal(dataDir, record));
  else
    core::stopOnError(cutJournalBack(dataDir, record.journalOffset));
}

// Another program saved BUDGDATA after the kill. The step is a change: when
// that program's save does not hold it, it is applied to that save; the
// journal holds the step either way.
Recovery followOtherSave(const std::filesystem::path& dataDir, const RedoRecord& record,
                         const std::string& saved) {
  core::BudgetData data;
  core::stopOnError(core::parseBudgetData(saved, data, core::kDataFileName));
  if (!record.beforeText.empty()) {
    core::BudgetData before, after;
    core::stopOnError(core::parseBudgetData(record.beforeText, before, kRedoFileName));
    core::stopOnError(core::parseBudgetData(record.dataText, after, kRedoFileName));
    switch (stepInSave(before, after, data)) {
      case StepInSave::Held:
        core::stopOnError(completeJournal(dataDir, record));
        return Recovery::SavedElsewhere;
      case StepInSave::Missing: {
        applyStepChange(before, after, data);
        std::string text;
        core::stopOnError(core::formatBudgetData(data, text, core::kDataFileName));
        core::stopOnError(completeJournal(dataDir, record));
        writeDataFrom(dataDir, text, core::kDataFileName);
        return Recovery::Applied;
      }
      case StepInSave::Unknown:
        break;
    }
  }
  journalFollowsTheSave(dataDir, record, data);
  return Recovery::SavedElsewhere;
}

// A record that is not acted on goes out of the way under a name of its
// own, so that the session starts and its steps can be recorded.
Recovery setAside(const std::filesystem::path& dataDir, const std::string& why,
                  std::string& notice) {
  std::string aside;
  const core::Status moved =
      core::setFileAside(dataDir / kRedoFileName, kRedoFileName, kAsidePrefix, aside);
  if (!moved) {
    notice = std::string(kRedoFileName) + " " + why + ", and it cannot be moved away (" +
             moved.message + "): no step can be recorded while it is there; remove it";
    return Recovery::Waiting;
  }
  notice = std::string(kRedoFileName) + " " + why + ": it was not acted on, and was set aside as " +
           aside + "; nothing was changed";
  return Recovery::SetAside;
}

// The temporary files that killed saves of BUDGDATA or its copy (or an
// older build's record) left go at the start, not only at that file's next
// save, which for BUDGDATA.BAK may be far off.
void removeLeftoverTemporaries(const std::filesystem::path& dataDir) {
  for (const std::string_view name : {core::kDataFileName, core::kBackupFileName}) {
    std::filesystem::path target;
    if (core::resolveSaveTarget(dataDir / name, name, target)) core::removeStrayTemporaries(target);
  }
  core::removeStrayTemporaries(dataDir / kRedoFileName);
}

Recovery recover(const std::filesystem::path& dataDir, std::string& notice) {
  removeLeftoverTemporaries(dataDir);
  const std::filesystem::path path = dataDir / kRedoFileName;
  core::FileFacts facts;
  core::stopOnError(core::inspectFile(path, kRedoFileName, facts));
  if (!facts.exists) return Recovery::NoRecord;
  const core::TrustedOwners owners = core::trustedOwnersOf(dataDir);
  if (!owners.trusts(facts.owner)) {
    // Another user's file in a shared directory: the user cannot move it.
    notice = core::foreignOwnerText(kRedoFileName, facts.owner) +
             ": it was not acted on, and no step can be recorded while it is there. Have it "
             "removed (the directory's owner or root can), or keep the data set in a directory "
             "of your own";
    return Recovery::Waiting;
  }
  if (!facts.regular) return setAside(dataDir, "is not a plain file", notice);
  if (facts.size > kLargestRedoRecord)
    return setAside(dataDir,
                    "is larger than any step record (" + std::to_string(facts.size) + " bytes)",
                    notice);
  std::string text;
  core::stopOnError(core::readOwnedFile(path, kRedoFileName, owners, kLargestRedoRecord, text));
  RedoRecord record;
  if (!parseRedoRecord(text, record)) {
    // Not whole: the kill came while it was written, before either file was touched.
    core::stopOnError(removeRedoRecord(dataDir));
    return Recovery::Dropped;
  }
  std::string saved, target;
  core::stopOnError(savedDataText(dataDir, saved));
  core::stopOnError(dataTargetOf(dataDir, target));
  Recovery outcome = Recovery::Finished;
  // BUDGDATA's text tells what it holds, wherever the data directory is now.
  if (saved == record.dataText) {
    outcome = Recovery::AlreadySaved;
    core::stopOnError(completeJournal(dataDir, record));
  } else if (fileChecksumOf(saved) == record.dataBefore) {
    core::stopOnError(completeJournal(dataDir, record));
    writeDataFrom(dataDir, record.dataText, kRedoFileName);
  } else if (target != record.dataTarget) {
    return setAside(dataDir,
                    "holds a step recorded for " + core::escapeControlBytes(record.dataTarget) +
                        ", but BUDGDATA is now " + core::escapeControlBytes(target) +
                        ", which holds neither the data set of that step nor the step",
                    notice);
  } else {
    outcome = followOtherSave(dataDir, record, saved);
  }
  core::stopOnError(removeRedoRecord(dataDir));
  return outcome;
}

}  // namespace

void recordBudgetStep(core::Suite& suite, const BudgetStep& step, const RecordingSeam& reached) {
  if (!isRecordableStep(suite.data, step)) return;
  core::BudgetData after = suite.data;
  applyBudgetStep(after, step);
  const std::string date = journalDateOf(suite.session.sessionDate, todaysDate());
  recordDataChange(
      suite, std::move(after),
      [&](const std::string& stepId, bool journalIsNew, const core::BudgetData& changed) {
        return journalTextOf({suite.data, step, step.date.empty() ? date : step.date, stepId,
                              journalIsNew, &changed});
      },
      reached);
}

void recordBudgetSteps(core::Suite& suite, const std::vector<BudgetStep>& steps,
                       const RecordingSeam& reached) {
  std::vector<const BudgetStep*> recordable;
  core::BudgetData after = suite.data;
  for (const BudgetStep& step : steps) {
    if (!isRecordableStep(after, step)) continue;
    applyBudgetStep(after, step);
    recordable.push_back(&step);
  }
  if (recordable.empty()) return;
  const std::string sessionDate = journalDateOf(suite.session.sessionDate, todaysDate());
  recordDataChange(
      suite, std::move(after),
      [&](const std::string& recordId, bool journalIsNew, const core::BudgetData&) {
        // The first step goes under the record's id, which the recovery
        // looks for at the journal's end; each later one under its own.
        std::string text;
        core::BudgetData before = suite.data;
        for (size_t k = 0; k < recordable.size(); ++k) {
          const BudgetStep& step = *recordable[k];
          core::BudgetData changed = before;
          applyBudgetStep(changed, step);
          text += journalTextOf({before, step, step.date.empty() ? sessionDate : step.date,
                                 k == 0 ? recordId : newStepId(), journalIsNew && k == 0,
                                 &changed});
          before = std::move(changed);
        }
        return text;
      },
      reached);
}

void recordDataChange(core::Suite& suite, core::BudgetData after,
                      const JournalTextFor& journalTextFor, const RecordingSeam& reached) {
  // Opened first: a journal that cannot be written stops the step here.
  core::AppendedFile journal;
  if (core::Status opened = openJournal(suite.dataDir, journal); !opened) refuseStep(opened);
  const RedoRecord record = recordOf(suite, journalTextFor, journal, after);
  reached(RecordingPoint::Prepared);
  if (core::Status written = writeRedoRecord(suite.dataDir, record); !written) refuseStep(written);
  reached(RecordingPoint::RecordWritten);
  bool swapped = false, dataSaved = false;
  try {
    if (!record.journalText.empty()) core::stopOnError(journal.append(record.journalText));
    reached(RecordingPoint::JournalAppended);
    std::swap(suite.data, after);  // after is now the data set before the step
    swapped = true;
    // The record goes as soon as BUDGDATA holds the step: the disk prompts
    // of the copy and the print offer may wait long for the user, and no
    // record may outlive the step into another program's saves.
    core::saveAfterStep(suite, record.dataText, [&] {
      dataSaved = true;
      reached(RecordingPoint::DataSaved);
      core::stopOnError(removeRedoRecord(suite.dataDir));
    });
  } catch (const core::ProgramStop& stop) {
    if (dataSaved) throw;  // the step is in both files; only a copy or the record's removal failed
    if (swapped) std::swap(suite.data, after);
    core::stopProgram(stop.message + settleFailedStep(suite, record, journal));
  }
}

void recordBudgetStep(core::Suite& suite, const BudgetStep& step) {
  recordBudgetStep(suite, step, [](RecordingPoint) {});
}

Recovery recoverInterruptedStep(const std::filesystem::path& dataDir, std::string* notice) {
  std::string told;
  Recovery outcome = Recovery::Waiting;
  try {
    outcome = recover(dataDir, told);
  } catch (const core::ProgramStop& stop) {
    // Never a lockout: the session starts, and the user is told.
    told = "The step interrupted in the last session could not be finished (" + stop.message +
           "): it waits in BUDGLOG.redo, and no step can be recorded until it is finished. Put "
           "that right and start budget again";
  }
  if (notice) *notice = told;
  return outcome;
}

Recovery finishInterruptedStep(core::Suite& suite, std::string* notice) {
  const Recovery outcome = recoverInterruptedStep(suite.dataDir, notice);
  if (outcome == Recovery::Finished || outcome == Recovery::Applied) core::reloadBudgetData(suite);
  return outcome;
}

}  // namespace budget
