#pragma once
// The start-up steps the three programs take alike: the cold-start reset with the
// colours from CLRVALUE, the tables shaped by the file's cycle letter and the
// data file read, and the check that the set-up program has run.

#include "core/suite.h"

namespace core {

// Cold start: nothing of an earlier run survives in the data set, the session
// values or menuCode/menuReturn; the colours are read from CLRVALUE and the
// normal colour selected. A file error stops the program. The program resets
// its own working values itself.
void resetForColdStart(Suite& suite);

// Reads BUDGDATA into the data set; a file error stops the program.
void readDataFile(Suite& suite);

// Cold start: the tables created in the shape of BUDGDATA's cycle letter,
// then the data set read into them, from one read of the file. A file error
// stops the program.
void readDataSetForColdStart(Suite& suite);

// Returns when the set-up program has prepared the data set. Otherwise shows
// the "Sorry..." message (it names TALLYSET in every program), waits for a
// key and stops the program with exit status 1: the run was refused, so it
// must not report success to the shell.
void requireSetupDone(Suite& suite);

}  // namespace core
