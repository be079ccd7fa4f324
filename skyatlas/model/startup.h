// Brings the sky model from nothing to a working state: installation file, tables, catalogue
// data file, built-in bodies, defaults, start settings file, first computations.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

// True once the tables have been allocated (the shutdown frees them only then).
extern bool SkyTablesAllocated;
// A single table larger than this is treated as an allocation that failed; it keeps a
// mistyped capacity in the installation file from taking the machine's memory.
extern uint64_t MaxTableBytes;

// 1 when the model is ready, else 0 after the fatal start box has been shown.
uint16_t InitialiseSkyData(const std::string& installationFile = "NOCTAR.INS");
// Frees every table (shutdown).
void FreeSkyTables();

}  // namespace noctar
