/*
 * A ModelHost for tests that registers itself in its constructor and unregisters in its
 * destructor. It records every beep, box and cursor call, and answers boxes from a queue filled by
 * the test.
 */
#include "skyatlas/model/testing/recording_host.h"

namespace noctar::testsupport {

RecordingHost::RecordingHost() {
  SetModelHost(this);
}
RecordingHost::~RecordingHost() {
  SetModelHost(nullptr);
}

void RecordingHost::Beep(MessageSound sound) {
  beeps.push_back(sound);
}

MessageAnswer RecordingHost::ShowMessageBox(const MessageBoxRequest& request) {
  boxes.push_back(request);
  // Scripted answers are used in order. Once the queue is empty, a YesNo box gets Yes and any
  // other box gets Ok.
  if (!answers.empty()) {
    MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  return request.buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

void RecordingHost::SetTemporaryCursor(const std::string& name) {
  cursorLog.push_back("set " + name);
}
void RecordingHost::RestoreCursor() {
  cursorLog.push_back("restore");
}

void RecordingHost::Clear() {
  beeps.clear();
  boxes.clear();
  cursorLog.clear();
  // Unused scripted answers are dropped too, so they cannot leak into the next step.
  answers.clear();
}

std::vector<std::string> RecordingHost::Texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

}  // namespace noctar::testsupport
