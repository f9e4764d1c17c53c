#include "selector/RegionSelectorHost.h"

#include "core/TimerSource.h"
#include "selector/RectFrm.h"

namespace pictoly {

RegionSelectorHost::RegionSelectorHost(SettingValues& settings, TimerSource& timers, std::chrono::milliseconds keepFor,
                                       QObject* parent)
    : QObject(parent),
      m_settings(settings),
      m_timers(timers),
      m_release(timers.create(TimerSource::Kind::SingleShot, [this] { m_window.reset(); })),
      m_keepFor(keepFor) {}

RegionSelectorHost::~RegionSelectorHost() = default;

void RegionSelectorHost::open(const QImage& frozenDesktop, QRect desktopBox, SnapMode mode,
                              const ControlLocator* locator) {
  m_release->stop();
  // Another desktop size needs other buffers: nothing to gain from the kept window.
  if (m_window && m_window->desktopBox().size() != desktopBox.size()) m_window.reset();
  std::unique_ptr<DesktopBackdrop> backdrop = m_backdrops ? m_backdrops(frozenDesktop) : nullptr;
  if (m_window) {
    m_window->reopen(frozenDesktop, desktopBox, mode, locator, std::move(backdrop));
    // Windows opened since it was last shown would stay above it.
    m_window->raise();
  } else {
    m_window =
        std::make_unique<RectFrm>(m_settings, m_timers, frozenDesktop, desktopBox, mode, locator, std::move(backdrop));
    m_window->setPointer(m_pointer);
    // Reported from the event loop, once the window's own handlers have returned: the output may
    // run dialogs, and the kept window may be let go meanwhile.
    connect(m_window.get(), &RectFrm::accepted, this,
            [this](SnapMode selected, quintptr handle, QRect rect, bool directOutput) {
              closeWindow();
              QMetaObject::invokeMethod(
                  this, [=, this] { emit accepted(selected, handle, rect, directOutput); }, Qt::QueuedConnection);
            });
    connect(m_window.get(), &RectFrm::inputHeld, this, &RegionSelectorHost::inputHeld);
    connect(m_window.get(), &RectFrm::inputHandled, this, &RegionSelectorHost::inputHandled);
    connect(m_window.get(), &RectFrm::abandoned, this, [this] {
      closeWindow();
      QMetaObject::invokeMethod(this, &RegionSelectorHost::abandoned, Qt::QueuedConnection);
    });
  }
  m_window->show();
}

bool RegionSelectorHost::isOpen() const {
  return m_window && m_window->isVisible();
}

void RegionSelectorHost::bringToFront() {
  if (!isOpen()) return;
  m_window->raise();
  m_window->activateWindow();
}

void RegionSelectorHost::closeWindow() {
  m_window->hide();
  m_release->start(int(m_keepFor.count()));
}

}  // namespace pictoly
