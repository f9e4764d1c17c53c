/*
 * Installs Qt's Chinese base texts, parented to the application so they live as long as it does.
 */
#include "common/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace pictoly {

bool installQtChineseTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // A translator that failed is not kept as a child.
    delete translator;
    return false;
  }
  return true;
}

}  // namespace pictoly
