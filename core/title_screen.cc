#include "core/title_screen.h"

// Placeholder until the title screen is written.
namespace core {

void showTitleScreen(Suite&) {}

}  // namespace core
