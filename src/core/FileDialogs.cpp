/*
 * Builds the replace-file question; the text names the file without its folder.
 */
#include "core/FileDialogs.h"

#include <QFileInfo>

namespace pictoly {

QString replaceQuestionTitle() {
  return QStringLiteral("确认另存为");
}

QString replaceQuestionText(const QString& path) {
  return QFileInfo(path).fileName() + QStringLiteral(" 已存在。\n要替换它吗？");
}

}  // namespace pictoly
