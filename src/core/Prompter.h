#pragma once

#include <QString>

namespace pictoly {

// How code puts a Yes/No question to the user, No being the default answer. The window layer shows a
// modal box with the busy gate closed while it is open; tests answer the questions.
class Prompter {
 public:
  virtual ~Prompter() = default;
  // True when the answer is Yes.
  virtual bool ask(const QString& title, const QString& text) = 0;
};

}  // namespace pictoly
