#pragma once

#include <QString>

namespace pictoly {

enum class MessageIcon { None, Information, Warning, Error, Question };

// How logic code puts a message box in front of the user. The window layer shows a modal box with
// the busy gate closed while it is open; tests record the messages.
class Messenger {
 public:
  virtual ~Messenger() = default;
  virtual void show(MessageIcon icon, const QString& title, const QString& text) = 0;
};

}  // namespace pictoly
