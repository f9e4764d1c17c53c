/*
 * Test messenger that records each shown message in call order, so tests can read back its icon,
 * title and text.
 */
#pragma once

#include "core/Messenger.h"

#include <QList>

namespace pictoly {

class RecordingMessenger final : public Messenger {
 public:
  struct Message {
    MessageIcon icon;
    QString title;
    QString text;
  };
  void show(MessageIcon icon, const QString& title, const QString& text) override {
    messages.append({icon, title, text});
  }
  QList<Message> messages;
};

}  // namespace pictoly
