/*
 * Keeps a pointer to the installed ModelHost and hands it out through Host(). With none installed
 * it falls back to a static QuietHost, which ignores beeps, answers Yes to Yes/No boxes and OK to
 * every other box.
 */
#include "skyatlas/model/model_host.h"

namespace noctar {

namespace {

class QuietHost : public ModelHost {
 public:
  void Beep(MessageSound) override {}
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override {
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
  }
};

QuietHost quietHost;
ModelHost* installedHost = nullptr;

}  // namespace

ModelHost& Host() {
  return installedHost ? *installedHost : quietHost;
}

void SetModelHost(ModelHost* host) {
  installedHost = host;
}

}  // namespace noctar
