#pragma once
// JSON values for the export: strings written in ASCII only, amounts as
// numbers with the digits of the data file.

#include <optional>
#include <string>
#include <string_view>

namespace tools {

// A quoted JSON string of Unicode characters: '"' and '\' escaped, control
// characters and everything outside ASCII as \u escapes (surrogate pairs
// beyond the basic plane).
std::string jsonString(std::u32string_view text);

// The data file's amount form as a JSON number: a leading "0" where the form
// starts with its decimal point (".16" -> "0.16", "-.5" -> "-0.5"); every
// digit and the exponent kept ("1.5E+07"). None when the text is no number
// JSON can hold.
std::optional<std::string> jsonNumberOfAmountText(std::string_view amountText);

// An amount as the data file holds it, as a JSON number; null for a value
// that is not finite, which JSON cannot hold.
std::string jsonAmount(float value);

}  // namespace tools
