/*
 * Paints the box and its shadow as runs of blanks, so just the background colours show, and
 * selects the help-box role once more because the last shadow row changed it.
 */
#include "core/help_box.h"

#include <string>

#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace core {

void drawHelpBox(Suite& suite) {
  const std::string boxRow(64, ' ');
  const std::string shadowEdge(2, ' ');
  useRole(suite, Role::HelpBox);
  showAt(suite, 8, 10, boxRow);
  for (int row = 9; row <= 18; ++row) {
    useRole(suite, Role::HelpShadow);
    showAt(suite, row, 8, shadowEdge);
    useRole(suite, Role::HelpBox);
    showAt(suite, row, 10, boxRow);
  }
  useRole(suite, Role::HelpShadow);
  showAt(suite, 19, 8, boxRow);
  useRole(suite, Role::HelpBox);
}

}  // namespace core
