#pragma once
// A bank's CSV statement, read with libcsv (RFC 4180 quoting). The separator
// (comma, semicolon or tab) is the one that gives a header row within the
// first ten lines; the header names the columns: the date; the description
// (or payee, name, memo); the amount, or a debit and a credit column; the
// balance if there is one. Rows above the header (an account heading some
// banks write) are left aside.

#include <string_view>

#include "bank_statement/statement.h"

namespace statement {

// Fills statement (format, lines without their bank ids, problems, date
// order, header, closing balance) from the file's bytes. A Status error when
// no header is found or the quoting is broken: then no line is offered,
// since every row after a broken quote could be read wrongly.
core::Status readCsvStatement(std::string_view bytes, const ReadOptions& options,
                              Statement& statement);

}  // namespace statement
