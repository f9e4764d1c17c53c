#pragma once

#include "common/Version.h"

#include <QString>

namespace pictoly {

// The application name: tray tip, legacy settings key, default watermark text.
inline QString applicationName() {
  return QStringLiteral("紫晶鹿截屏");
}

// The product name: main window caption and the title of most message boxes.
inline QString productName() {
  return applicationName() + QString::number(version::kEditionYear);
}

inline QString versionText() {
  return QString::fromLatin1(version::kText);
}

}  // namespace pictoly
