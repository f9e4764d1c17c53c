/*
 * Stands in for a handoff endpoint: it reports window id 0, keeps every published state in order,
 * and deliver() emits keyReceived once per code in list order.
 */
#pragma once

#include "platform/HandoffChannel.h"

namespace pictoly {

class FakeHandoffEndpoint final : public HandoffEndpoint {
 public:
  using HandoffEndpoint::HandoffEndpoint;
  quintptr windowId() const override { return 0; }
  void publishState(const QByteArray& state) override { published.append(state); }
  void deliver(const QList<int>& codes) {
    for (const int code : codes) emit keyReceived(code);
  }

  QList<QByteArray> published;
};

}  // namespace pictoly
