#include "editor/window/EditorIcons.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace pictoly {

QIcon themedIcon(std::initializer_list<const char*> names) {
  static const bool themeChosen = [] {
    // Without a desktop (no theme, or only the bare "hicolor") the lookup has no theme to search, and
    // without a platform theme not even the system's icon folders.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                           QStandardPaths::LocateDirectory))
      if (!paths.contains(folder)) paths.append(folder);
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor")) QIcon::setThemeName(QStringLiteral("Adwaita"));
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    return true;
  }();
  Q_UNUSED(themeChosen);
  for (const char* name : names) {
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    if (!icon.isNull()) return icon;
  }
  return {};
}

}  // namespace pictoly
