#pragma once

#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "settings/TestFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace pictoly::test {

// A program folder of its own whose config.ini starts as `ini` (section "Setting" lines), with the
// settings loaded as at start-up.
struct PagesWorld {
  explicit PagesWorld(const QByteArray& ini = {}) {
    if (!ini.isEmpty()) spill(dir.filePath("config.ini"), "[Setting]\n" + ini);
    settings.loadAtStartup();
  }

  // What config.ini holds for a key now (not the in-memory value).
  QString stored(const char* key) const {
    return store.readText(QString::fromLatin1(key), QStringLiteral("<missing>"), WriteBack::No);
  }

  // A change made elsewhere (tray, menu, another window), given in the stored form.
  void changeElsewhere(const char* key, const QString& storedForm) {
    if (storedForm == QLatin1String("True") || storedForm == QLatin1String("False"))
      settings.setBool(BoolKey{key}, storedForm == QLatin1String("True"));
    else
      settings.setInt(IntKey{key}, storedForm.toInt());
  }

  QTemporaryDir dir;
  ConfigStore store{dir.filePath("config.ini"), dir.filePath("skins.sc")};
  Settings settings{store, {dir.path() + "/", dir.path() + "/shots/", dir.path() + "/ext/"}};
};

template <typename T>
T* control(const QWidget& page, const QString& name) {
  T* child = page.findChild<T*>(name);
  if (!child) qFatal("no control %s", qPrintable(name));
  return child;
}

// Near the left edge, where check boxes and option buttons have their indicator.
inline void clickButton(const QWidget& page, const QString& name) {
  auto* button = control<QAbstractButton>(page, name);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A check box shows its key, stores each click in the key's stored form at once, and shows a change
// made elsewhere without writing anything back.
inline void verifyCheckBox(QWidget& page, PagesWorld& w, const QString& name, const char* key, const QString& off,
                           const QString& on) {
  auto* box = control<QAbstractButton>(page, name);
  const bool startsOn = w.stored(key) == on;
  QCOMPARE(box->isChecked(), startsOn);

  clickButton(page, name);
  QCOMPARE(w.stored(key), startsOn ? off : on);
  QCOMPARE(box->isChecked(), !startsOn);
  clickButton(page, name);
  QCOMPARE(w.stored(key), startsOn ? on : off);

  QSignalSpy writes(&w.settings.notifier(), &SettingsSignals::changed);
  for (const QString& form : {off, on, off}) {
    w.changeElsewhere(key, form);
    QCOMPARE(box->isChecked(), form == on);
    QCOMPARE(w.stored(key), form);
  }
  QCOMPARE(writes.count(), 3);
}

// The columns of a table of check boxes: object name, key, stored form unticked and ticked.
inline void addCheckBoxColumns() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("off");
  QTest::addColumn<QString>("on");
}

// verifyCheckBox for the current row of such a table.
inline void verifyCheckBoxRow(QWidget& page, PagesWorld& w) {
  QFETCH(QString, name);
  QFETCH(QString, key);
  QFETCH(QString, off);
  QFETCH(QString, on);
  const QByteArray latin = key.toLatin1();
  verifyCheckBox(page, w, name, latin.constData(), off, on);
}

// Replaces a number box's text by typing, as a user does; an empty text is a backspace.
inline void typeInto(QLineEdit* field, const QString& text) {
  field->selectAll();
  if (text.isEmpty())
    QTest::keyClick(field, Qt::Key_Backspace);
  else
    QTest::keyClicks(field, text);
}

// Every control the status line can explain has a text for it, and the page fits the main window.
inline void verifyStatusTipsAndSize(QWidget& page) {
  for (QWidget* child : page.findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(child) || qobject_cast<QLineEdit*>(child) ||
                         qobject_cast<QComboBox*>(child) || qobject_cast<QScrollBar*>(child);
    if (!control || child->objectName().startsWith(QLatin1String("qt_"))) continue;
    QVERIFY2(!child->objectName().isEmpty(), qPrintable(child->metaObject()->className()));
    QVERIFY2(!child->statusTip().isEmpty(), qPrintable(child->objectName()));
  }
  const QSize room(560, 380);
  const QSize needed = page.minimumSizeHint();
  QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
           qPrintable(QStringLiteral("%1x%2").arg(needed.width()).arg(needed.height())));
}

// For looking at the page by eye.
inline void saveScreenshot(QWidget& page, const QString& name) {
  page.resize(560, 380);
  page.show();
  QVERIFY(page.grab().save(QStringLiteral("/tmp/pages-%1.png").arg(name)));
}

}  // namespace pictoly::test
