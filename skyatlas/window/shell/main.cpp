// The sky atlas's entry: the command line's first two letters choose the start view.
#include "platform/desktop/application.h"
#include "skyatlas/window/shell/chart_window.h"

int main(int argc, char** argv) {
  desktop::Application app(argc, argv);
  return noctar::WinMain(app.commandLine(), desktop::ShowState::Normal);
}
