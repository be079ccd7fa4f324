// The program's application object: one per program, made first in main.
#pragma once

#include <memory>
#include <string>

namespace desktop {

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The command line after the program name, its arguments joined by blanks.
  std::string commandLine() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace desktop
