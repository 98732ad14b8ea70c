#pragma once
// A bank's OFX statement (OFX 1.x SGML without closing tags, 2.x XML, and
// Quicken's QFX) read with libofx, the library of the free desktop finance
// programs.
//
// libofx reads a file by name, copies it into a temporary file of its own,
// prints its messages on standard error, and trusts what it parses: on a
// hostile file it has crashed before (it parses with OpenSP). So it never
// runs inside the program: the bytes already read through the core's checks
// go into a memory file, and a child process (core/child_run.h) hands that to
// libofx, with its temporary file in a private directory, its messages
// caught, and ten seconds to finish. The child hands back what libofx found;
// a crash, a time-out or any message of libofx refuses the whole file with
// libofx's own first message, since its values can no longer be trusted.

#include <string_view>

#include "bank_statement/statement.h"

namespace statement {

// Looks like OFX or QFX: an OFX header or an <OFX> element near the start.
bool looksLikeOfx(std::string_view bytes);

// Fills statement (format, lines with their FITID bank ids, problems,
// closing balance). A Status error when the file is refused whole.
core::Status readOfxStatement(std::string_view bytes, Statement& statement);

}  // namespace statement
