// The one small interface through which the sky model reaches the screen: message boxes and
// beeps, cursors, and the few call-backs into the chart window. The program installs its
// implementation with SetModelHost; tests install a recording one (testing/recording_host.h).
// Without an installed host the model uses a quiet one that shows nothing and answers OK.
#pragma once

#include <cstdint>
#include <string>

namespace noctar {

struct BodyRecord;

// The pixel geometry of the chart that the model reads (owned by the window's layout).
struct ChartGeometry {
  int32_t left = 0, right = 0, top = 0, bottom = 0;  // chart rectangle, both corners included
  int32_t centreX = 0, centreY = 0;
  double halfArcsecPerPixel = 1.0;  // twice the arcseconds per pixel
};

enum class MessageIcon { None, Exclamation, Stop, Information, Question };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageSound { None, Exclamation, Stop };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
// Which of the five boxes asks; with `number` the entry of its table (or the error code).
enum class MessageKind { Info, Operation, Warning, Error, FatalStart };

struct MessageBoxRequest {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8, '\n' breaks lines
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;  // 1 the first button, 2 the second
  MessageKind kind = MessageKind::Info;
  int number = 0;
};

class ModelHost {
 public:
  virtual ~ModelHost() = default;

  // A system sound.
  virtual void Beep(MessageSound sound) = 0;
  // A modal box owned by the main window; returns the button pressed.
  virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;

  // Shows the named cursor (resource names such as "CursorWartenPraezession", "CursorDisk",
  // "CursorRechner") until RestoreCursor puts the previous one back.
  virtual void SetTemporaryCursor(const std::string& name) { (void)name; }
  virtual void RestoreCursor() {}

  // Call-backs into the chart window.
  // Recomputes the chart scale of the current view and chart kind.
  virtual void SetUpChartScale() {}
  // Projects a point of the chart's coordinate system; true when it is to be drawn (x, y set).
  virtual bool ProjectSkyPoint(double raHours, double decDegrees, int32_t& x, int32_t& y) {
    (void)raHours;
    (void)decDegrees;
    (void)x;
    (void)y;
    return false;
  }
  // Places a body in the solar-system view (stores its screen point); true when on the chart.
  virtual bool ProjectBodySolarView(BodyRecord& body, bool checkX) {
    (void)body;
    (void)checkX;
    return false;
  }
  virtual ChartGeometry GetChartGeometry() { return ChartGeometry{}; }

  // Call-backs of the settings file and the start-up.
  // The screen's size in pixels (the toolbar is kept on it).
  virtual void GetScreenSize(int32_t& width, int32_t& height) {
    width = 1024;
    height = 768;
  }
  // Creates the chart fonts again from font slots 1 to 10, and 11 when asked.
  virtual void RecreateChartFonts(bool withSlot11) { (void)withSlot11; }
  // Closes the toolbar, and opens it at the miscellaneous block's position when it is shown.
  virtual void ReopenToolbar() {}
  // Opens the toolbar (start-up without a settings file).
  virtual void OpenToolbar() {}
  // Chart kind 3 follows its body again; a negative height keeps the section's height.
  virtual void CentreChartOn(double height) { (void)height; }
  // Chart kind 2: the section is fitted to the window.
  virtual void FitChartSection() {}
  // The overview chart's section and scale.
  virtual void SetOverviewChart() {}
  // The one-second timer of the main window.
  virtual void StartSecondTimer() {}
};

// The installed host (the quiet one when none is installed). Never null.
ModelHost& Host();
// Installs a host; nullptr goes back to the quiet one. The host must outlive its use.
void SetModelHost(ModelHost* host);

// Shows a temporary cursor for the length of a scope.
class TemporaryCursor {
 public:
  explicit TemporaryCursor(const std::string& name) { Host().SetTemporaryCursor(name); }
  ~TemporaryCursor() { Host().RestoreCursor(); }
  TemporaryCursor(const TemporaryCursor&) = delete;
  TemporaryCursor& operator=(const TemporaryCursor&) = delete;
};

}  // namespace noctar
