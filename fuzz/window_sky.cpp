/*
 * StartWindowSky enters a scratch folder, writes the small sky and installs a host whose chart
 * call-backs run the real chart routines. It then lays out an 800 x 600 chart before start-up
 * reads NOCTAR.INS.
 */
#include "fuzz/window_sky.h"

#include "fuzz/fuzz_check.h"
#include "fuzz/sky_setup.h"
#include "skyatlas/model/model_host.h"
#include "skyatlas/model/startup.h"
#include "skyatlas/window/shell/chart_window.h"

namespace fuzzing {

namespace {

class WindowHost : public QuietHost {
 public:
  void SetUpChartScale() override { noctar::SetUpChartScale(); }
  void CentreChartOn(double height) override { noctar::CentreChartOn(0, 0, height); }
  void FitChartSection() override { noctar::FitChartSection(); }
  void SetOverviewChart() override { noctar::SetOverviewChart(0); }
  noctar::ChartGeometry GetChartGeometry() override { return noctar::CurrentChartGeometry(); }
};

void LayOut800By600() {
  noctar::ChartLayoutRecord& L = noctar::ChartLayout;
  L.left = L.top = 0;
  L.right = 799;
  L.bottom = L.fullBottom = 599;
  L.halfBottom = 299;
  L.width = 800;
  L.height = L.fullHeight = 600;
  L.centreX = 400;
  L.centreY = 300;
  L.radius = 290;
  L.roundCentreX = 400;
  // 2 * 180 * 3600 / 600 gives 2160 for the 600-pixel height.
  L.halfArcsecPerPixel = 2 * 180.0 * 3600 / 600;
}

}  // namespace

void StartWindowSky(const char* name) {
  // Static, so the host registered with the model outlives this call.
  static WindowHost host;
  EnterScratchFolder(name);
  WriteSmallSky();
  noctar::SetModelHost(&host);
  LayOut800By600();
  FUZZ_CHECK(noctar::InitialiseSkyData("NOCTAR.INS") == 1);
}

}  // namespace fuzzing
