#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace pictoly {

// Dropped text is opened only when it is a link of one of the kinds the desktop can hand on.
std::optional<QUrl> linkFromDroppedText(const QString& text);

// A dropped file is taken only when it exists and its extension names a picture format we read.
bool isDroppableImageFile(const QString& path);

}  // namespace pictoly
