#pragma once

#include <QString>

namespace pictoly {

// The Yes/No questions of the history page (No is the default answer), so tests can answer them.
class HistoryPagePrompter {
 public:
  virtual ~HistoryPagePrompter() = default;
  virtual bool ask(const QString& title, const QString& text) = 0;
};

}  // namespace pictoly
