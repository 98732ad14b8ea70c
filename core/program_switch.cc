#include "core/program_switch.h"

#include "core/program_stop.h"

// Placeholder until the hand-over is written.
namespace core {

std::string formatHandOver(const BudgetData&, const SessionState&) { return {}; }
Status parseHandOver(std::string_view, BudgetData&, SessionState&) {
  return Status::Error("hand-over: not readable yet");
}
void switchProgram(Suite&, std::string_view name) {
  stopProgram(std::string(name) + ": File not found");
}
bool receiveHandOver(Suite&, int, char**) { return false; }

}  // namespace core
