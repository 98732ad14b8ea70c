#pragma once
// Parsing the text a user hands to `budgdata import --json`: one JSON
// object, parsed by nlohmann-json, with the limits an import file of a data
// set never comes near, and errors that say where in the document they are.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/status.h"

namespace tools {

// Containers nest at most this deep (the data set needs three: the object,
// a table, a row of it).
inline constexpr int kJsonNestingLimit = 8;

// Parses text into document. Refused, with the place in jq's path form
// (".items[2].payment: ...") where there is one: text that is not JSON, a
// number too large for any number type, a name given twice in one object
// (which of the two was meant cannot be known), nesting deeper than the
// limit, and a document that is not one object.
core::Status parseJsonDocument(std::string_view text, nlohmann::json& document);

}  // namespace tools
