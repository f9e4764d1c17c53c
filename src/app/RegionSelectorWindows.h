#pragma once

#include "app/CaptureFlow.h"

namespace pictoly {

class CapturePipeline;
class MainFrm;
class RegionSelectorHost;
class ScreenCaptureSource;

// The desktop's side of a region selection: the main window and RectFrm over the pipeline's frozen
// desktop.
class RegionSelectorWindows final : public SelectionWindows {
 public:
  RegionSelectorWindows(MainFrm& mainFrm, RegionSelectorHost& selector, CapturePipeline& pipeline,
                        ScreenCaptureSource& source)
      : m_mainFrm(mainFrm), m_selector(selector), m_pipeline(pipeline), m_source(source) {}

  void hideMainWindow() override;
  void openRegionSelector(SnapMode mode) override;

 private:
  MainFrm& m_mainFrm;
  RegionSelectorHost& m_selector;
  CapturePipeline& m_pipeline;
  ScreenCaptureSource& m_source;
};

}  // namespace pictoly
