/*
 * Keeps the category list, the stamp paths of the category shown and the chosen stamp, and reports
 * each change through signals. loadCategories rebuilds the categories and calls showCategory.
 * showCategory picks a built-in folder or the custom folder and hands it to showFolder. showFolder
 * lists the readable pictures and chooses the first. Every change of the chosen stamp goes through
 * setChosen, which first runs the before-change callback.
 */
#include "editor/stamps/StampLibrary.h"

#include "common/RegularFile.h"
#include "settings/SettingKeys.h"
#include "settings/SettingValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace pictoly {

namespace {

QString withSlash(const QString& folder) {
  // Appending only when needed avoids a doubled slash.
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Sorted by code point, so the order does not depend on the locale or the file system.
QStringList sortedEntries(const QString& folder, QDir::Filters filters) {
  QStringList names = QDir(folder).entryList(filters, QDir::Unsorted);
  std::sort(names.begin(), names.end());
  return names;
}

// Decided from the header only: the thumbnails are decoded later, off the interface's thread.
bool readableAsPicture(const QString& path) {
  QFile file;
  if (!regularfile::openForReading(file, path)) return false;
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // The format comes from the file's content, not its extension.
  return reader.canRead();
}

}  // namespace

bool isStampFileName(const QString& name) {
  // The suffix is lower-cased, so "PNG" matches. A name without an extension has an empty suffix
  // and is rejected.
  const QString extension = QFileInfo(name).suffix().toLower();
  for (const char* known :
       {"bmp", "dib", "gif", "jpg", "jpeg", "jpe", "jfif", "png", "tif", "tiff", "ico", "icon", "cur", "wmf", "emf"})
    if (extension == QLatin1String(known)) return true;
  return false;
}

QStringList stampFilesIn(const QString& folder) {
  QStringList files;
  for (const QString& name : sortedEntries(folder, QDir::Files)) {
    const QString path = withSlash(folder) + name;
    if (isStampFileName(name) && readableAsPicture(path)) files.append(path);
  }
  return files;
}

QString StampLibrary::customCategory() {
  return QStringLiteral("自定义");
}

QString StampLibrary::noCategoryYet() {
  return QStringLiteral("---------------------------");
}

StampLibrary::StampLibrary(SettingValues& settings, QString appDir, QObject* parent)
    : QObject(parent), m_settings(settings), m_appDir(withSlash(appDir)), m_categoryName(noCategoryYet()) {}

QString StampLibrary::customFolder() const {
  const QString folder = m_settings.text(keys::CustomStampDir);
  // An empty setting means the program folder.
  return folder.isEmpty() ? m_appDir : withSlash(folder);
}

void StampLibrary::setCustomFolder(const QString& folder) {
  if (folder.isEmpty()) return;
  m_settings.setText(keys::CustomStampDir, withSlash(folder));
  // The custom folder is shown at once only when the custom category is shown (empty name) or
  // nothing is shown yet.
  if (m_categoryName.isEmpty() || m_categoryName == noCategoryYet()) showFolder(customFolder(), true);
}

void StampLibrary::loadCategories() {
  m_categories.clear();
  // Each folder found goes to the top, so the list ends in the reverse order of discovery.
  for (const QString& name : sortedEntries(m_appDir + QStringLiteral("Stamps/"), QDir::Dirs | QDir::NoDotAndDotDot))
    m_categories.prepend(name);
  // The custom category is always last. With no built-in folders it is entry 0, so index 0 shows
  // it.
  m_categories.append(customCategory());
  m_categoryIndex = 0;
  emit categoriesChanged();
  showCategory();
}

void StampLibrary::chooseCategory(int index) {
  if (index < 0 || index >= m_categories.size()) return;
  m_categoryIndex = index;
  showCategory();
}

void StampLibrary::showCategory() {
  // The last entry is the custom category. Before any load the list is empty and -1 equals size -
  // 1, so the custom folder is shown. Clearing the name marks the custom category for
  // setCustomFolder.
  if (m_categoryIndex == m_categories.size() - 1) {
    m_categoryName.clear();
    showFolder(customFolder(), true);
    return;
  }
  m_categoryName = m_categories.at(m_categoryIndex);
  showFolder(m_appDir + QStringLiteral("Stamps/") + m_categoryName + u'/', false);
}

void StampLibrary::showFolder(const QString& folder, bool custom) {
  QString shown = folder;
  if (!QFileInfo(folder).isDir()) {
    if (!custom) {
      // A category deleted meanwhile: the categories are read again.
      loadCategories();
      return;
    }
    // A missing custom folder is replaced by the program folder, and the setting is saved, so
    // later calls find it too.
    m_settings.setText(keys::CustomStampDir, m_appDir);
    shown = m_appDir;
  }
  m_stamps = stampFilesIn(shown);
  emit stampsChanged();
  chooseFirstStamp();
}

void StampLibrary::chooseFirstStamp() {
  if (m_stamps.isEmpty()) {
    setChosen(QString());
  } else {
    chooseStamp(0);
  }
}

void StampLibrary::dropUnreadable(const QString& path) {
  const int index = int(m_stamps.indexOf(path));
  // A path not in the list is ignored.
  if (index < 0) return;
  m_stamps.removeAt(index);
  // Emitted before a new stamp is chosen, so the panel removes its row first and the rows stay
  // aligned with the list.
  emit stampDropped(index);
  if (m_chosen == path) chooseFirstStamp();
}

void StampLibrary::chooseStamp(int index) {
  if (index < 0 || index >= m_stamps.size()) return;
  setChosen(m_stamps.at(index));
  emit stampChosen(index);
}

void StampLibrary::setChosen(const QString& path) {
  // The callback runs only on a real change, so choosing the same stamp again merges nothing.
  if (path == m_chosen) return;
  if (m_beforeStampChange) m_beforeStampChange();
  m_chosen = path;
}

QString StampLibrary::stampToPlace() {
  if (!m_chosen.isEmpty() && !QFileInfo::exists(m_chosen)) {
    // The file went away: the category is listed again and its first stamp taken instead.
    if (m_categoryIndex < 0) {
      loadCategories();
    } else {
      showCategory();
    }
    emit listFocusWanted();
    // The relisted category's first stamp, or empty when that category is now empty.
    return m_chosen;
  }
  // This may still be empty when the list holds no stamps.
  if (m_chosen.isEmpty()) chooseFirstStamp();
  return m_chosen;
}

}  // namespace pictoly
