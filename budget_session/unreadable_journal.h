#pragma once
// A journal with a line budget cannot read: budget records nothing into it
// (and so nothing into BUDGDATA either, which must agree with it). At the
// start the line is named, and the household is offered a way on: the
// journal kept aside under a dated name, beside where it was, and a new one
// begun by the next step with the data set's balances; or back to the menu,
// to mend the line first.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/status.h"
#include "core/suite.h"

namespace budget {

// Renames the journal (the file its link leads to, when it is a link of the
// user's) to "BUDGLOG-<date>.journal" beside it, or "-2", "-3"... after the
// date when that name is taken; keptAs is the new name (with its directory
// when that is not dataDir).
core::Status keepJournalAside(const std::filesystem::path& dataDir, std::string_view date,
                              std::string& keptAs);

// Rows 22 to 24: the problem, that nothing is recorded, and the question
// "Start a new journal, keeping this one as ...? (Y/N)". Y keeps the journal
// aside and returns true (the session goes on); N returns false (back to the
// suite's menu, nothing written).
[[nodiscard]] bool offerNewJournal(core::Suite& suite, std::string_view problem);

}  // namespace budget
