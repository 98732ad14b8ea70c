/*
 * Turns a backend's keys into the single keys and typed lines that programs ask for. Echo goes
 * into the Screen's cells, not to the terminal; the backend is given that screen with each request
 * for a key. Lines are read through readKey, so the print key also works halfway through one.
 */
#include "console/console.h"

#include "console/printer.h"

namespace console {

std::string readKey(Console& con) {
  for (;;) {
    std::string key = con.backend->readKey(con.screen);
    if (key.size() == 1 && key[0] == kPrintScreenKey) {
      printScreen(con.screen);
      continue;
    }
    return key;
  }
}

std::string readLine(Console& con, AfterEnter after) { return readLine(con, after, {}); }

std::string readLine(Console& con, AfterEnter after, std::string_view typedAlready) {
  std::string line;
  // Later cursor positions are worked out from this start and the line's length, so both must stay
  // unchanged while typing goes on.
  const int startColumn = con.screen.column;
  const int startRow = con.screen.row;
  for (const char c : typedAlready) {
    const auto ch = static_cast<unsigned char>(c);
    // Starting at column 78, three characters fit (78, 79, 80); a fourth would need 81 and is
    // dropped.
    if (ch < 32 || ch == '"' || startColumn + static_cast<int>(line.size()) > kColumns) continue;
    line.push_back(c);
    putChar(con.screen, ch);
  }
  if (startColumn + static_cast<int>(line.size()) > kColumns) locate(con.screen, startRow, kColumns);
  for (;;) {
    const std::string key = readKey(con);
    if (key.size() != 1) continue;  // extended keys have no character
    const auto ch = static_cast<unsigned char>(key[0]);
    if (ch == 13) break;
    if (ch == 8 || ch == 127) {
      // With nothing typed, backspace must not move left of the start and wipe the question's own
      // text.
      if (line.empty()) continue;
      line.pop_back();
      const int column = startColumn + static_cast<int>(line.size());
      locate(con.screen, startRow, column);
      putChar(con.screen, ' ');
      locate(con.screen, startRow, column);
      continue;
    }
    if (ch < 32 || ch == '"') continue;
    if (startColumn + static_cast<int>(line.size()) > kColumns) continue;  // row is full
    line.push_back(static_cast<char>(ch));
    // Placed explicitly, because after a full row the cursor is held on column 80 and no longer
    // follows the text.
    locate(con.screen, startRow, startColumn + static_cast<int>(line.size()) - 1);
    putChar(con.screen, ch);
    if (startColumn + static_cast<int>(line.size()) > kColumns)
      locate(con.screen, startRow, kColumns);  // never wrap to the next row
  }
  if (after == AfterEnter::NextLine) {
    locate(con.screen, startRow, 1);
    newLine(con.screen);
  } else {
    // A full row would put the cursor at column 81, so it is held at 80.
    locate(con.screen, startRow, std::min(startColumn + static_cast<int>(line.size()), kColumns));
  }
  return line;
}

bool pauseForKey(Console& con, int timeoutMs) {
  return con.backend->keyWaiting(con.screen, timeoutMs);
}

void beep(Console& con) { con.backend->beep(); }

void present(Console& con) { con.backend->present(con.screen); }

}  // namespace console
