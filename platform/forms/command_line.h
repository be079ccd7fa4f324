// The program's command-line text as the host passed it (UTF-8).
#pragma once

#include <optional>
#include <string>

namespace forms {

// The text after the program's name. A single argument is kept exactly as given
// (blanks inside it included: two blanks in a row matter to the programs);
// several arguments are joined by one blank each.
std::string CommandLine();

// Takes the text from main's arguments; the run time calls it at start.
void SetCommandLineFromArguments(int argc, const char* const* argv);

// Sets the text directly (tests); nullopt forgets it, and CommandLine() then
// falls back to the application's arguments.
void SetCommandLine(std::optional<std::string> text);

// The joining rule on its own.
std::string JoinArguments(int argc, const char* const* argv);

}  // namespace forms
