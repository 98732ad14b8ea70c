#pragma once
// `budgdata history [--months N] [--csv | --json] [FILE]`: the figures of the
// budget session's history page as text for scripts, from the session
// journal BUDGLOG.journal beside FILE (core/journal_history.h): for each item
// in use and each of the last N months (12 by default, the last the month
// of the journal's last transaction) its share, what was paid and what was
// spent; then each month's income, money paid out and checking at its end.
// paid + spent equals `hledger -f BUDGLOG.journal balance -M` of the item's
// expense account and its loan's principal. It writes nothing.

#include <ostream>
#include <string>
#include <vector>

#include "core/journal_history.h"

namespace tools {

enum class HistoryFormat { Text, Csv, Json };

// The table as the format writes it. A month without data for an item (or
// without a transaction, for the household) is "-" in the text, an empty
// field in CSV and null in JSON; checking is known from the journal's first
// transaction on.
void writeHistory(const core::HistoryTable& table, const std::vector<core::HistoryItem>& items,
                  HistoryFormat format, std::ostream& out);

// args are the words after "history". Exit status: 0 written, 1 the data
// file or the journal could not be read (a line of it named on err), 2 a
// wrong command line.
int runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
