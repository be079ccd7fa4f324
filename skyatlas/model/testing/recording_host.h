// A model host for tests: records every beep, box and cursor change and answers boxes from a
// queue of scripted answers (OK or Yes when the queue is empty). Installs itself while alive.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "skyatlas/model/model_host.h"

namespace noctar::testsupport {

class RecordingHost : public ModelHost {
 public:
  RecordingHost();
  ~RecordingHost() override;

  void Beep(MessageSound sound) override;
  MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
  void SetTemporaryCursor(const std::string& name) override;
  void RestoreCursor() override;

  std::vector<MessageSound> beeps;
  std::vector<MessageBoxRequest> boxes;
  std::vector<std::string> cursorLog;  // "set NAME" and "restore"
  std::deque<MessageAnswer> answers;

  void Clear();
  // Texts of the boxes shown so far.
  std::vector<std::string> Texts() const;
};

}  // namespace noctar::testsupport
