/*
 * Forwards the capture flow's two selection-window requests: hiding the main window, and opening
 * the region selector over the pipeline's captured image, the source's desktop box and its control
 * locator.
 */
#include "app/RegionSelectorWindows.h"

#include "app/MainFrm.h"
#include "capture/CapturePipeline.h"
#include "capture/ScreenCaptureSource.h"
#include "selector/RegionSelectorHost.h"

namespace pictoly {

void RegionSelectorWindows::hideMainWindow() {
  m_mainFrm.hide();
}

void RegionSelectorWindows::openRegionSelector(SnapMode mode) {
  m_selector.open(m_pipeline.captureImage(), m_source.desktopBox(), mode, m_source.controlLocator());
}

}  // namespace pictoly
