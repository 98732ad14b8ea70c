// The hand-over text: what one program of the suite passes to the next on a
// program switch. The data set travels in the data file's own layout, so
// that the same strict reader checks it; the session values follow, one per
// line. The data file holds amounts to 7 significant digits, which not every
// single-precision value survives; the amounts section carries their exact
// bit patterns, and must agree with the data set's text. Layout:
//
//   HOUSEHOLD-BUDGET-HAND-OVER 1        magic and version
//   from TALLYSET                       the sending program
//   cycle W                             the cycle letter of the data set
//   data <bytes>\n<data file text>
//   amounts <bytes>\n<bit patterns>      every amount of the data set exactly
//   session <bytes>\n<session lines>
//   checksum <16 hex digits>            FNV-1a 64 of everything before this line
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/checksum.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "core/program_switch.h"

namespace core {

namespace {

constexpr std::string_view kMagic = "HOUSEHOLD-BUDGET-HAND-OVER";
constexpr std::string_view kVersion = "1";
constexpr size_t kLargestSection = 1 << 20;  // far above any data set

// Every amount of the data set, in one fixed order, for the amounts section.
template <typename Data, typename Visit>
void forEachAmount(Data& data, Visit visit) {
  for (size_t i = 1; i <= kItemSlots; ++i) {
    auto& item = data.items[i];
    for (auto* amount : {&item.interestRate, &item.escrow, &item.payment, &item.budgetFigure,
                         &item.reserveHeld, &item.itemSpare, &item.balance, &item.arrears})
      visit(*amount);
  }
  for (size_t k = 1; k <= 6; ++k) visit(data.spareItemRow[k]);
  for (size_t j = 1; j <= kIncomeSources; ++j) {
    visit(data.incomes[j].incomeExtra1);
    visit(data.incomes[j].incomeExtra2);
    visit(data.incomes[j].incomeFigure);
  }
  for (size_t k = 1; k <= kReserveAccounts; ++k) visit(data.reserves[k].reserveAmount);
  for (auto* amount : {&data.checkingBalance, &data.checkingChange, &data.checkingStartBalance,
                       &data.totalSavings, &data.totalReserves, &data.freeSavings, &data.auxAmount})
    visit(*amount);
}

// Each amount as the eight lower-case hex digits of its bit pattern and a
// comma; the last comma becomes the line end. Written digit by digit: a
// formatted print of each of the 340 amounts took a tenth of a millisecond
// of every switch.
std::string formatAmounts(const BudgetData& data) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(9 * 400);
  forEachAmount(data, [&out](const float& amount) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(amount);
    char text[9];
    for (int digit = 0; digit < 8; ++digit) text[digit] = kDigits[(bits >> (28 - 4 * digit)) & 0xF];
    text[8] = ',';
    out.append(text, sizeof text);
  });
  out.back() = '\n';
  return out;
}

std::string floatText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void addNumber(std::string& out, std::string_view name, int value) {
  out += name;
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

std::string formatSession(const SessionState& session) {
  std::string out;
  addNumber(out, "handOverFlag", session.handOverFlag);
  out += "colours";
  for (size_t i = 1; i <= 24; ++i)
    out += (i == 1 ? " " : ",") + std::to_string(session.colours.value[i]);
  out += '\n';
  out += "sessionDate " + session.sessionDate + '\n';
  addNumber(out, "sessionMonth", session.sessionMonth);
  addNumber(out, "weekOfMonth", session.weekOfMonth);
  addNumber(out, "paydayNumber", session.paydayNumber);
  addNumber(out, "menuPreselect", static_cast<int>(session.menuPreselect));
  addNumber(out, "printEnabled", session.printEnabled);
  addNumber(out, "pageCounter", session.pageCounter);
  addNumber(out, "keepRightPanel", session.keepRightPanel);
  for (size_t i = 1; i <= kItemSlots; ++i) {
    out += "workTable " + std::to_string(i);
    for (size_t k = 1; k <= 3; ++k)
      out += (k == 1 ? " " : ",") + floatText(session.workTable[i][k]);
    out += '\n';
  }
  return out;
}

// Reads the hand-over text line by line; every failure names what was wrong.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> line() {
    const size_t end = rest_.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view result = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    return result;
  }

  // A line "<name> <value>"; the value without the name.
  std::optional<std::string_view> field(std::string_view name) {
    const auto text = line();
    if (!text || text->size() <= name.size() || !text->starts_with(name) ||
        (*text)[name.size()] != ' ')
      return std::nullopt;
    return text->substr(name.size() + 1);
  }

  std::optional<std::string_view> bytes(size_t count) {
    if (rest_.size() < count) return std::nullopt;
    std::string_view result = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return result;
  }

  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
  Number value{};
  if (text.empty() || text.front() == '+') return std::nullopt;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

Status fail(std::string_view what) {
  return Status::Error("hand-over: " + std::string(what));
}

// The value of "<name> <int16>" within [low, high].
Status readSmall(Reader& reader, std::string_view name, int low, int high, std::int16_t& value) {
  const auto text = reader.field(name);
  const auto number = text ? numberOf<int>(*text) : std::nullopt;
  if (!number) return fail("session value " + std::string(name) + " missing or not a number");
  if (*number < low || *number > high)
    return fail("session value " + std::string(name) + " out of range");
  value = static_cast<std::int16_t>(*number);
  return Status::Ok();
}

// The menu's pre-selection, one of the MenuPreselect values.
Status readPreselect(Reader& reader, MenuPreselect& preselect) {
  std::int16_t value = 0;
  const Status status = readSmall(reader, "menuPreselect", static_cast<int>(MenuPreselect::None),
                                  static_cast<int>(MenuPreselect::LoadBudget), value);
  if (status) preselect = static_cast<MenuPreselect>(value);
  return status;
}

// Splits "a,b,c" into exactly `count` parts.
bool splitValues(std::string_view text, size_t count, std::string_view* parts) {
  for (size_t i = 0; i < count; ++i) {
    const size_t comma = text.find(',');
    if ((comma == std::string_view::npos) != (i + 1 == count)) return false;
    parts[i] = text.substr(0, comma);
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  return true;
}

Status readColours(Reader& reader, ColourSettings& colours) {
  const auto text = reader.field("colours");
  std::string_view parts[24];
  if (!text || !splitValues(*text, 24, parts)) return fail("session colours missing or incomplete");
  for (size_t i = 0; i < 24; ++i) {
    const auto number = numberOf<std::int16_t>(parts[i]);
    if (!number) return fail("session colour " + std::to_string(i + 1) + " is not a number");
    colours.value[i + 1] = *number;
  }
  return Status::Ok();
}

Status readSessionDate(Reader& reader, std::string& date) {
  const auto line = reader.line();
  constexpr std::string_view name = "sessionDate ";
  if (!line || !line->starts_with(name)) return fail("session date missing");
  const std::string_view text = line->substr(name.size());
  if (text.size() > 80) return fail("session date too long");
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) < 32 || ch == '"')
      return fail("session date holds a control character");
  date = std::string(text);
  return Status::Ok();
}

Status readWorkTable(Reader& reader, SessionState& session) {
  for (size_t i = 1; i <= kItemSlots; ++i) {
    const auto text = reader.field("workTable");
    const size_t space = text ? text->find(' ') : std::string_view::npos;
    std::string_view parts[3];
    if (space == std::string_view::npos || numberOf<size_t>(text->substr(0, space)) != i ||
        !splitValues(text->substr(space + 1), 3, parts))
      return fail("session work table row " + std::to_string(i) + " missing or damaged");
    for (size_t k = 0; k < 3; ++k) {
      const auto value = numberOf<float>(parts[k]);
      if (!value || !std::isfinite(*value))
        return fail("session work table row " + std::to_string(i) +
                    " holds a value that is not a number");
      session.workTable[i][k + 1] = *value;
    }
  }
  return Status::Ok();
}

Status parseSession(std::string_view text, SessionState& session) {
  Reader reader(text);
  Status status = readSmall(reader, "handOverFlag", -32768, 32767, session.handOverFlag);
  if (status) status = readColours(reader, session.colours);
  if (status) status = readSessionDate(reader, session.sessionDate);
  if (status) status = readSmall(reader, "sessionMonth", 0, 12, session.sessionMonth);
  if (status) status = readSmall(reader, "weekOfMonth", 0, 5, session.weekOfMonth);
  if (status) status = readSmall(reader, "paydayNumber", 0, 5, session.paydayNumber);
  if (status) status = readPreselect(reader, session.menuPreselect);
  if (status) status = readSmall(reader, "printEnabled", -32768, 32767, session.printEnabled);
  if (status) status = readSmall(reader, "pageCounter", 0, 1, session.pageCounter);
  if (status) status = readSmall(reader, "keepRightPanel", 0, 1, session.keepRightPanel);
  if (status) status = readWorkTable(reader, session);
  if (status && !reader.atEnd()) return fail("unexpected text after the session values");
  return status;
}

std::optional<std::string_view> section(Reader& reader, std::string_view name) {
  const auto length = reader.field(name);
  const auto count = length ? numberOf<size_t>(*length) : std::nullopt;
  if (!count || *count > kLargestSection) return std::nullopt;
  return reader.bytes(*count);
}

bool isSender(std::string_view name) {
  return name == "TALLYSET" || name == "PURSEREP" || name == "BUDGET";
}

// Splits off the checksum line and checks it against the bytes before it.
Status checkChecksum(std::string_view text, std::string_view& body) {
  constexpr std::string_view name = "checksum ";
  const size_t lineStart =
      text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
  if (text.empty() || text.back() != '\n' || lineStart == std::string_view::npos ||
      !text.substr(lineStart + 1).starts_with(name))
    return fail("incomplete (the checksum line is missing)");
  body = text.substr(0, lineStart + 1);
  const std::string_view stated = text.substr(lineStart + 1 + name.size(), 16);
  if (text.size() != lineStart + 1 + name.size() + 17 || stated != hex16(checksumOf(body)))
    return fail("checksum does not match (damaged)");
  return Status::Ok();
}

// Puts the exact amounts in place of the ones read from the data set's text;
// each must be a finite value that the text shows as it stands.
Status applyExactAmounts(std::string_view text, std::string_view dataText, BudgetData& data) {
  if (text.empty() || text.back() != '\n') return fail("amounts damaged");
  text.remove_suffix(1);
  bool ok = true;
  forEachAmount(data, [&](float& amount) {
    const size_t comma = text.find(',');
    const std::string_view bits = text.substr(0, comma);
    text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    std::uint32_t pattern = 0;
    const auto result = std::from_chars(bits.data(), bits.data() + bits.size(), pattern, 16);
    const float exact = std::bit_cast<float>(pattern);
    if (bits.size() != 8 || result.ptr != bits.data() + bits.size() || !std::isfinite(exact))
      ok = false;
    amount = exact;
  });
  if (!ok || !text.empty()) return fail("amounts damaged");
  std::string exactText;
  if (Status status = formatBudgetData(data, exactText, "hand-over data set"); !status)
    return status;
  if (exactText != dataText) return fail("the exact amounts disagree with the data set");
  return Status::Ok();
}

Status parseDataSet(std::string_view cycle, std::string_view text, std::string_view amounts,
                    BudgetData& data) {
  createTables(data, cycle);
  const Status status = parseBudgetData(text, data, "hand-over data set");
  if (!status) return status.message.starts_with("hand-over") ? status : fail(status.message);
  if (data.programType != cycle)
    return fail("the data set's cycle letter differs from the header's");
  return applyExactAmounts(amounts, text, data);
}

}  // namespace

std::string formatHandOver(const BudgetData& data, const SessionState& session,
                           std::string_view sender) {
  // Data the file cannot hold (a double quote in a text...) stops the switch
  // with the field's message rather than handing over an empty data set.
  std::string dataText;
  stopOnError(formatBudgetData(data, dataText, "hand-over"));
  const std::string sessionText = formatSession(session);
  std::string out;
  out += std::string(kMagic) + ' ' + std::string(kVersion) + '\n';
  out += "from " + std::string(sender) + '\n';
  out += "cycle " + data.programType + '\n';
  const std::string amountsText = formatAmounts(data);
  out += "data " + std::to_string(dataText.size()) + '\n' + dataText;
  out += "amounts " + std::to_string(amountsText.size()) + '\n' + amountsText;
  out += "session " + std::to_string(sessionText.size()) + '\n' + sessionText;
  out += "checksum " + hex16(checksumOf(out)) + '\n';
  return out;
}

Status parseHandOver(std::string_view text, BudgetData& data, SessionState& session) {
  Reader reader(text);
  const auto magic = reader.line();
  if (!magic || !magic->starts_with(kMagic)) return fail("not a hand-over (wrong magic)");
  if (*magic != std::string(kMagic) + ' ' + std::string(kVersion)) return fail("unknown version");
  std::string_view body;
  if (Status status = checkChecksum(text, body); !status) return status;
  Reader fields(body);
  fields.line();
  const auto sender = fields.field("from");
  if (!sender || !isSender(*sender)) return fail("unknown sending program");
  const auto cycle = fields.line();
  if (!cycle || !cycle->starts_with("cycle ")) return fail("cycle letter missing");
  const auto dataText = section(fields, "data");
  if (!dataText) return fail("data set missing or cut short");
  const auto amounts = section(fields, "amounts");
  if (!amounts) return fail("amounts missing or cut short");
  const auto sessionText = section(fields, "session");
  if (!sessionText || !fields.atEnd()) return fail("session values missing or cut short");
  if (Status status = parseDataSet(cycle->substr(6), *dataText, *amounts, data); !status)
    return status;
  return parseSession(*sessionText, session);
}

}  // namespace core
