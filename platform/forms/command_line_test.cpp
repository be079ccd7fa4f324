#include "platform/forms/command_line.h"

#include <gtest/gtest.h>

namespace forms {
namespace {

TEST(CommandLine, JoinsArgumentsWithOneBlank) {
  const struct {
    std::vector<const char*> argv;
    const char* expected;
  } cases[] = {
      {{"prog"}, ""},
      {{"prog", "1200"}, "1200"},
      {{"prog", "1200", "800"}, "1200 800"},
      {{"prog", "1200  800"}, "1200  800"},  // one argument keeps its double blank
      {{"prog", " 1200"}, " 1200"},
      {{"prog", "1200", "800", "#3"}, "1200 800 #3"},
      {{"prog", ""}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JoinArguments(int(c.argv.size()), c.argv.data()), std::string(c.expected));
  }
}

TEST(CommandLine, SettableForTests) {
  SetCommandLine("10  20");
  EXPECT_EQ(CommandLine(), "10  20");
  const char* argv[] = {"prog", "5", "6"};
  SetCommandLineFromArguments(3, argv);
  EXPECT_EQ(CommandLine(), "5 6");
  SetCommandLine(std::nullopt);
  // Falls back to the test program's own arguments (the test runner's flags).
  EXPECT_NO_THROW(CommandLine());
}

}  // namespace
}  // namespace forms
