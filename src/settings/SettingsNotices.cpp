/*
 * Builds the user-facing texts for an unwritable config.ini, naming its path, and for undecodable
 * keys, joined by the Chinese list comma.
 */
#include "settings/SettingsNotices.h"

namespace pictoly {

QString settingsNotSavedText(const QString& configIni) {
  return QStringLiteral("无法写入设置文件 ") + configIni +
         QStringLiteral("（文件为只读、不是普通文件或所在文件夹不可写）。本次运行中更改的设置将不会被保存。");
}

QString undecodableSettingsText(const QStringList& keys) {
  return QStringLiteral("设置文件中以下设置的内容无法识别，已改用默认值：") + keys.join(QStringLiteral("、")) +
         QStringLiteral("。");
}

}  // namespace pictoly
