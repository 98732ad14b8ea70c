#pragma once
// The date of a household's first budget session, as its session journal
// BUDGLOG.journal holds it: the budget rules start there, so that each
// rule's period begins on a payday and hledger's budget report puts as many
// paydays against as many budget periods.

#include <filesystem>
#include <string>

namespace tools {

// The date ("YYYY-MM-DD") of the first transaction the budget session wrote
// (its code a step id) in the journal at path, read from its head only as
// far as that; empty when there is no journal, no such transaction, or the
// journal cannot be read.
std::string firstSessionDateOf(const std::filesystem::path& journal);

}  // namespace tools
