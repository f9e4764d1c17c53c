#pragma once

#include "editor/tools/StampSource.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace pictoly {

class SettingValues;

// The stamp library behind the stamp panel: the built-in categories (the folders under "Stamps/" in
// the program folder) and the custom one ("自定义", the folder of CustomStampDir), the stamps of the
// category shown, and the stamp chosen (the one a press of the stamp tool places).
class StampLibrary final : public QObject, public StampSource {
  Q_OBJECT
 public:
  // The last entry of the category list.
  static QString customCategory();
  // The category name before any has been chosen.
  static QString noCategoryYet();

  // `appDir` is the program folder, ending with '/'.
  StampLibrary(SettingValues& settings, QString appDir, QObject* parent = nullptr);

  // Runs before the chosen stamp changes: a floating stamp is merged first.
  void setBeforeStampChange(std::function<void()> merge) { m_beforeStampChange = std::move(merge); }

  // The categories again, the first one selected and shown (the custom folder when there is no
  // built-in category).
  void loadCategories();
  const QStringList& categories() const { return m_categories; }
  int categoryIndex() const { return m_categoryIndex; }
  void chooseCategory(int index);
  // myStampSortName: the built-in category shown, empty for the custom one.
  const QString& categoryName() const { return m_categoryName; }

  // The stamp files of the category shown, in name order.
  const QStringList& stamps() const { return m_stamps; }
  // myStampPath: the stamp chosen; empty for none.
  const QString& chosenStamp() const { return m_chosen; }
  int chosenIndex() const { return int(m_stamps.indexOf(m_chosen)); }
  void chooseStamp(int index);
  // The first stamp of the list, or none when it is empty (the stamp tool was chosen).
  void chooseFirstStamp();
  // A listed file whose picture turned out unreadable leaves the list; when it was the chosen one,
  // the first of the list is chosen.
  void dropUnreadable(const QString& path);

  // The custom folder, ending with '/'.
  QString customFolder() const;
  // A folder the user picked for the custom category.
  void setCustomFolder(const QString& folder);

  QString stampToPlace() override;
  bool listEmpty() const override { return m_stamps.isEmpty(); }

 signals:
  void categoriesChanged();
  // The list was built again.
  void stampsChanged();
  void stampChosen(int index);
  void stampDropped(int index);
  // The list was built again for a press of the tool: it takes the focus.
  void listFocusWanted();

 private:
  void showCategory();
  void showFolder(const QString& folder, bool custom);
  void setChosen(const QString& path);

  SettingValues& m_settings;
  QString m_appDir;
  std::function<void()> m_beforeStampChange;
  QStringList m_categories;
  int m_categoryIndex = -1;
  QString m_categoryName;
  QStringList m_stamps;
  QString m_chosen;
};

// Whether `name` has one of the picture extensions a stamp may have.
bool isStampFileName(const QString& name);
// The stamp files in `folder` in name order, without the files that cannot be read as pictures.
QStringList stampFilesIn(const QString& folder);

}  // namespace pictoly
