// Writes valid seed inputs for the file and hand-over readers: one data file,
// one colour file and one hand-over for every cycle letter.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/colour_file.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_switch.h"

namespace {

void writeSeed(const std::filesystem::path& dir, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(dir);
  // Binary mode keeps the line ends as formatted; the temporary stream closes, and so flushes, at
  // the end of the statement.
  std::ofstream(dir / name, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path corpus = argc > 1 ? argv[1] : "corpus";
  for (const char* cycle : {"W", "B", "S", "M"}) {
    core::BudgetData data = core::freshDataSet(cycle);
    // Slot 1 is the first real one. Filling it gives the seeds an occupied item beside the vacant
    // "-----" slots.
    data.items[1].itemCode = "RENT";
    data.items[1].frequency = "M";
    data.items[1].payment = 650.5f;
    data.incomes[1].incomeCode = "PAY";
    // Unlike 650.5, 1234.56 has no exact single-precision form, so the seeds carry both kinds of
    // amount.
    data.incomes[1].incomeFigure = 1234.56f;
    core::SessionState session;
    session.colours = core::defaultColourSettings();
    session.sessionDate = "01-15-92";
    session.sessionMonth = 1;
    writeSeed(corpus / "data_file", std::string("seed_") + cycle, core::formatBudgetData(data));
    writeSeed(corpus / "hand_over", std::string("seed_") + cycle,
              core::formatHandOver(data, session));
  }
  // Outside the loop because the colours do not depend on the cycle letter.
  writeSeed(corpus / "colour_file", "seed_two_lines",
            core::formatColourSettings(core::defaultColourSettings()));
  return 0;
}
