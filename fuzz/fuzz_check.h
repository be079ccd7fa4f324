// What every fuzz target shares: a check that stops the run with a message (libFuzzer and the
// replay driver both report the abort and keep the input), and a private working folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

namespace fuzzing {

// Creates a fresh folder under the temporary folder and makes it the working folder, so that
// file names read from an input stay inside it. Returns its path.
std::string EnterScratchFolder(const char* name);

}  // namespace fuzzing
