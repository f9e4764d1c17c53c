#pragma once

class QCoreApplication;

namespace pictoly {

// Loads Qt's own Chinese texts (qtbase_zh_CN from Qt's translations folder) into `app`, so the
// standard dialogs and the buttons of every message box speak the program's language. False when
// the file is missing: the texts then stay English.
bool installQtChineseTranslations(QCoreApplication& app);

}  // namespace pictoly
