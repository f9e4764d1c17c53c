/*
 * A test endpoint with no real window, whose id is 0; deliver emits keyReceived once per code, in
 * the given order.
 */
#pragma once

#include "platform/HandoffChannel.h"

namespace pictoly {

class FakeHandoffEndpoint final : public HandoffEndpoint {
 public:
  using HandoffEndpoint::HandoffEndpoint;
  quintptr windowId() const override { return 0; }
  void deliver(const QList<int>& codes) {
    for (const int code : codes) emit keyReceived(code);
  }
};

}  // namespace pictoly
