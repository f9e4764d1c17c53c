#pragma once

#include "platform/FileManager.h"

#include <QStringList>

namespace pictoly {

// Records the requests; `hasProperties` says whether the pretended desktop shows a properties window.
class FakeFileManager final : public FileManager {
 public:
  void showItem(const QString& path) override { shownItems.append(path); }
  void showItemProperties(const QString& path, std::function<void(bool shown)> done) override {
    propertiesAsked.append(path);
    done(hasProperties);
  }

  QStringList shownItems;
  QStringList propertiesAsked;
  bool hasProperties = true;
};

}  // namespace pictoly
