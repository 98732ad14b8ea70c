#pragma once
// Recording a budget step in BUDGDATA and BUDGLOG.journal as one unit, and
// finishing at the next start a step that a kill interrupted.
//
// A step, in this order: the journal is opened (one that cannot be written
// stops the step before anything is written); the redo record BUDGLOG.redo
// (budget_session/step_redo.h) is written and synced with its directory;
// the journal text is appended and synced; BUDGDATA is saved crash-safely
// (its temporary file synced, renamed, the directory synced); the record is
// removed. Those five syncs are what "both files or neither" needs after a
// crash of the machine as well: the record must be on the disk before the
// journal changes, the journal before the record can go, and BUDGDATA's own
// save is crash-safe. The removal is not synced: a record that comes back
// after a crash is one whose step both files already hold, and the next
// start finds it so.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "budget_session/money_steps.h"
#include "budget_session/step_redo.h"
#include "core/suite.h"

namespace budget {

// The whole step: applied to suite.data, then BUDGDATA (with its backup copy,
// through the suite's save with "Now Saving Data." and the print offer) and
// BUDGLOG.journal written as one unit. A file error stops the program with
// the step in neither file and no record left, and the message says the
// step was not recorded.
void recordBudgetStep(core::Suite& suite, const BudgetStep& step);

// recordBudgetStep with the seam called at each moment.
void recordBudgetStep(core::Suite& suite, const BudgetStep& step, const RecordingSeam& reached);

// Several steps recorded as one unit, the lines brought in from a bank's
// statement: applied one after another, BUDGDATA saved once, the journal
// given every step under its own id (each can be taken back on its own,
// the last first) in one append, with one redo record. A kill leaves all
// of them in both files, or none in either. A step that cannot be recorded
// is left out; nothing is recorded when none can be.
void recordBudgetSteps(core::Suite& suite, const std::vector<BudgetStep>& steps,
                       const RecordingSeam& reached);

// The journal text of a change for the step id it is recorded under, whether
// the journal is new (empty), and the data set after the change.
using JournalTextFor = std::function<std::string(const std::string& stepId, bool journalIsNew,
                                                 const core::BudgetData& after)>;

// Any change of the data set recorded as one step, as recordBudgetStep
// records a deposit, a payment or a spending: `after` is the whole data set
// after it (suite.data becomes it), the journal text is given for the
// step's id. Taking a step back is recorded so.
void recordDataChange(core::Suite& suite, core::BudgetData after,
                      const JournalTextFor& journalTextFor, const RecordingSeam& reached);

// What the next start did about a record.
enum class Recovery {
  NoRecord,
  Dropped,         // not whole: the step is in neither file
  Finished,        // BUDGDATA was written from the record: a warm start must read it again
  AlreadySaved,    // BUDGDATA held the step already; the journal was completed
  SavedElsewhere,  // another program saved BUDGDATA since, holding the step; the journal holds it
  Applied,         // another program saved BUDGDATA since, without the step: applied to its save
  SetAside,        // a record that is not acted on, renamed away; notice says why
  Waiting          // a record left where it is (not the user's, or a file that cannot be
                   // written now); no step can be recorded until it is gone; notice says why
};

// At start-up, before BUDGDATA is read: finishes or drops a step that a kill
// interrupted, so that BUDGDATA and BUDGLOG.journal agree again. Never stops
// the program: what it could not do is in notice, for the user at the start.
Recovery recoverInterruptedStep(const std::filesystem::path& dataDir,
                                std::string* notice = nullptr);

// The same for a running session, warm or cold: when BUDGDATA was written,
// suite.data is read from BUDGDATA again, so that a data set handed over
// from before the step is not saved over it.
Recovery finishInterruptedStep(core::Suite& suite, std::string* notice = nullptr);

}  // namespace budget
