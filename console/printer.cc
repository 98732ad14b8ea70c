#include "console/printer.h"

namespace console {

// Placeholder until the spooler hand-off is written.
void sendFormFeed() {}
void printScreen(const Screen&) {}

}  // namespace console
