#pragma once

#include "platform/DesktopBackdrop.h"

#include <QList>
#include <utility>

namespace pictoly {

// A backdrop that records what the window asks of it. `attached` and `alive` outlive it, so a test
// can see whether it was attached and when its owner let it go.
class FakeDesktopBackdrop final : public DesktopBackdrop {
 public:
  struct Fill {
    QRegion region;
    QRgb colour;
  };
  struct Log {
    quintptr attachedTo = 0;
    bool alive = true;
    QList<QRegion> restored;
    QList<Fill> fills;  // not-xor
    QList<Fill> solidFills;
    QList<QRegion> shaded;
    int flushes = 0;

    QRegion allRestored() const { return united(restored); }
    QRegion allShaded() const { return united(shaded); }
    QRegion filledWith(QRgb colour) const {
      QRegion region;
      for (const Fill& fill : solidFills)
        if (fill.colour == colour) region += fill.region;
      return region;
    }
    void clearDrawing() {
      restored.clear();
      fills.clear();
      solidFills.clear();
      shaded.clear();
    }

   private:
    static QRegion united(const QList<QRegion>& regions) {
      QRegion all;
      for (const QRegion& r : regions) all += r;
      return all;
    }
  };

  explicit FakeDesktopBackdrop(Log& log, bool attachable = true) : m_log(log), m_attachable(attachable) {}
  ~FakeDesktopBackdrop() override { m_log.alive = false; }

  bool attachTo(quintptr window) override {
    if (m_attachable) m_log.attachedTo = window;
    return m_attachable;
  }
  void restore(const QRegion& region) override { m_log.restored.append(region); }
  void fillNotXor(const QRegion& region, QRgb colour) override { m_log.fills.append({region, colour}); }
  void fill(const QRegion& region, QRgb colour) override { m_log.solidFills.append({region, colour}); }
  void shade(const QRegion& region) override { m_log.shaded.append(region); }
  void flush() override { ++m_log.flushes; }
  void onRepainted(std::function<void(const QRegion&)> handler) override { m_repainted = std::move(handler); }

  // What the window system does when it repaints part of the window.
  void repaint(const QRegion& region) const {
    if (m_repainted) m_repainted(region);
  }

 private:
  Log& m_log;
  bool m_attachable;
  std::function<void(const QRegion&)> m_repainted;
};

}  // namespace pictoly
