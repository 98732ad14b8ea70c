/*
 * Moves a journal that cannot be read out of the way, once the user has agreed on the screen.
 * offerNewJournal asks and, on Y, calls keepJournalAside, which tries numbered names until a
 * rename succeeds without replacing a file. No new journal is created here; that is left to the
 * next recorded step.
 */
#include "budget_session/unreadable_journal.h"

#include "budget_session/prompts.h"
#include "budget_session/session_journal.h"
#include "console/screen.h"
#include "core/colour_roles.h"
#include "core/file_rename.h"
#include "core/keys.h"
#include "core/program_stop.h"
#include "core/screen_text.h"

namespace budget {

namespace {

std::string keptNameOf(std::string_view date, int attempt) {
  return "BUDGLOG-" + std::string(date) + (attempt > 1 ? "-" + std::to_string(attempt) : "") +
         ".journal";
}

std::string clipped(std::string_view text) {
  return std::string(text.substr(0, static_cast<size_t>(console::kColumns)));
}

}  // namespace

core::Status keepJournalAside(const std::filesystem::path& dataDir, std::string_view date,
                              std::string& keptAs) {
  std::filesystem::path journal;
  if (core::Status status = journalPath(dataDir, journal); !status) return status;
  for (int attempt = 1; attempt < 1000; ++attempt) {
    // Built from the journal's own directory, which can differ from dataDir when the journal is
    // reached through a link.
    const std::filesystem::path kept = journal.parent_path() / keptNameOf(date, attempt);
    bool taken = false;
    if (core::Status status = core::renameWithoutReplacing(journal, kept, kJournalFileName, taken);
        !status)
      return status;
    // A name in use only moves on to the next number, while a real failure has already returned
    // above.
    if (taken) continue;
    std::error_code error;
    // With an error code the comparison does not throw; if it fails it gives false, and the full
    // path is reported.
    const bool beside = std::filesystem::equivalent(kept.parent_path(), dataDir, error);
    keptAs = beside ? kept.filename().string() : kept.string();
    return core::Status::Ok();
  }
  return core::Status::Error("BUDGLOG.journal: no free name to keep it under; nothing was changed");
}

bool offerNewJournal(core::Suite& suite, std::string_view problem) {
  // Worked out once, so the name in the question and the name used by the rename carry the same
  // date.
  const std::string date = journalDateOf(suite.session.sessionDate, todaysDate());
  core::useRole(suite, core::Role::Prompt);
  for (const int row : {22, 23, 24}) core::blankRow(suite, row);
  core::showAt(suite, 22, 1, clipped(problem));
  core::showAt(suite, 23, 1, "Budget records nothing into a journal it cannot read.");
  // Names the first choice only. If that is taken the file ends up as "-2" or later, which is why
  // the message after the rename shows keptAs.
  core::showAt(
      suite, 24, 1,
      clipped("Start a new journal, keeping this one as " + keptNameOf(date, 1) + "? (Y/N)"));
  for (;;) {
    const std::string key = core::upperCase(core::waitKey(suite));
    if (key == "N") {
      for (const int row : {22, 23}) core::blankRow(suite, row);
      tellAndWait(suite, "Nothing was recorded. Press any key to return to the menu.");
      return false;
    }
    if (key != "Y") continue;
    std::string keptAs;
    core::stopOnError(keepJournalAside(suite.dataDir, date, keptAs));
    for (const int row : {22, 23}) core::blankRow(suite, row);
    core::showAt(suite, 23, 1, clipped("BUDGLOG.journal is kept as " + keptAs + "."));
    tellAndWait(suite, "The next step starts a new journal. Press any key");
    core::blankRow(suite, 23);
    return true;
  }
}

}  // namespace budget
