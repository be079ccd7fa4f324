// The sky atlas's entry: the command line's first two letters choose the start view.
#include "platform/desktop/application.h"
#include "skyatlas/window/shell/chart_window.h"
#include "skyatlas/window/shell/model_links.h"

int main(int argc, char** argv) {
  desktop::Application app(argc, argv);
  noctar::LinkLandedParts();
  return noctar::WinMain(app.commandLine(), desktop::ShowState::Normal);
}
