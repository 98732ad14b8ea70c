#pragma once
// JSON values of the export and the import: strings written in ASCII only,
// amounts as numbers with the digits of the data file, and the way back from
// a parsed JSON value to what the data file holds.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// A quoted JSON string of Unicode characters: '"' and '\' escaped, control
// characters and everything outside ASCII as \u escapes (surrogate pairs
// beyond the basic plane).
std::string jsonString(std::u32string_view text);

// A PC text of the data file as a JSON string: each byte as the character
// the screen shows for it, except byte 0, which the screen shows as a blank
// like the space: it is written as \u0000, so that every byte comes back as
// itself (see pcTextOfJsonString).
std::string jsonPcText(std::string_view pcText);

// The PC text of a JSON string (UTF-8 as the parser gives it): the exact
// inverse of jsonPcText. Gives the reason instead when a character has no
// PC character ("holds U+20AC, which has no PC character"), and when the
// text holds a double quote or a line break, which the data file cannot
// store (the value would end early and shift every later one).
std::optional<std::string> pcTextOfJsonString(std::string_view utf8, std::string& pcText);

// The data file's amount form as a JSON number: a leading "0" where the form
// starts with its decimal point (".16" -> "0.16", "-.5" -> "-0.5"); every
// digit and the exponent kept ("1.5E+07"). None when the text is no number
// JSON can hold.
std::optional<std::string> jsonNumberOfAmountText(std::string_view amountText);

// An amount as a JSON number that reads back (amountOfJsonNumber) as exactly
// the same single-precision value: the digits of the data file where they
// do, which is every value read from a data file, else the shortest digits
// that do. null for a value that is not finite, which JSON cannot hold.
std::string jsonAmount(float value);

// A parsed JSON number as an amount, formed the way the data file's reader
// forms it (the decimal value in double, rounded once to single precision),
// so that digits read from the file and from JSON give the same value.
// None for a value that is not a number or lies outside single precision.
std::optional<float> amountOfJsonNumber(const nlohmann::json& number);

}  // namespace tools
