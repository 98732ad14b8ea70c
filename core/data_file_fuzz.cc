// Feeds arbitrary bytes to the data file reader: it must answer with a
// message, never crash, never read or write outside a table. Whatever it
// accepts must write back, and the written text must read back the same;
// and it must travel through a program switch: the hand-over of it fits the
// sealed memory file and reads back as the same data set.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/budget_data.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "core/program_switch.h"

namespace {

void checkHandOver(const core::BudgetData& data) {
  const core::SessionState session;
  std::string text;
  try {
    text = core::formatHandOver(data, session);
  } catch (const core::ProgramStop&) {
    __builtin_trap();  // the reader took what the hand-over cannot carry
  }
  const int fd = core::sealedHandOverFd(text);
  std::string received;
  const bool readable = core::readSealedHandOver(fd, received).ok;
  ::close(fd);
  if (!readable || received != text) __builtin_trap();
  core::BudgetData arrived;
  core::SessionState arrivedSession;
  if (!core::parseHandOver(received, arrived, arrivedSession).ok) __builtin_trap();
  // The same hand-over text again: every text and the exact bits of every amount agree.
  if (core::formatHandOver(arrived, session) != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::BudgetData data;
  const core::Status status = core::parseBudgetData(text, data, "BUDGDATA");
  if (!status.ok) {
    if (status.message.empty()) __builtin_trap();  // every refusal names what is wrong
    return 0;
  }
  std::string written;
  if (!core::formatBudgetData(data, written, "BUDGDATA").ok) __builtin_trap();
  core::BudgetData again;
  if (!core::parseBudgetData(written, again, "BUDGDATA").ok) __builtin_trap();
  std::string rewritten;
  if (!core::formatBudgetData(again, rewritten, "BUDGDATA").ok || rewritten != written)
    __builtin_trap();
  checkHandOver(data);
  return 0;
}
