#pragma once

#include "core/Prompter.h"

#include <QList>

namespace pictoly::test {

// Answers every question with `answer` and keeps what was asked.
class ScriptedPrompter final : public Prompter {
 public:
  struct Question {
    QString title;
    QString text;
  };

  bool ask(const QString& title, const QString& text) override {
    questions.append({title, text});
    return answer;
  }

  QList<Question> questions;
  bool answer = false;
};

}  // namespace pictoly::test
