#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace pictoly {

// The changes of one key.
class SettingSignal final : public QObject {
  Q_OBJECT
 signals:
  void changed();
};

// Tells the windows that a setting changed from elsewhere (a tray entry, a menu, another page), so
// that every check box and tick showing it stays in step.
class SettingsSignals final : public QObject {
  Q_OBJECT
 public:
  // The signal of one key; listeners of a key are called without looking at the others' changes.
  SettingSignal& of(const QString& key);
  // Emits changed(key), then the key's own signal.
  void announce(const QString& key);

 signals:
  // `key` as named in the catalogue; emitted after memory is updated, whether or not the write worked.
  void changed(const QString& key);

 private:
  QHash<QString, SettingSignal*> m_keys;  // children of this object
};

}  // namespace pictoly
