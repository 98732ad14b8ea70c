#include "console/terminal_session.h"

#include "console/scripted_backend.h"

// Placeholder until the ncurses backend is written: no keys, so every run ends at once.
namespace console {

TerminalSession::TerminalSession() : backend_(std::make_unique<ScriptedBackend>()) {}
TerminalSession::~TerminalSession() { restore(); }
Backend& TerminalSession::backend() { return *backend_; }
void TerminalSession::restore() {}

}  // namespace console
