#pragma once

#include <QObject>
#include <QString>

namespace pictoly {

// Tells the windows that a setting changed from elsewhere (a tray entry, a menu, another page), so
// that every check box and tick showing it stays in step.
class SettingsSignals final : public QObject {
  Q_OBJECT
 signals:
  // `key` as named in the catalogue; emitted after memory is updated, whether or not the write worked.
  void changed(const QString& key);
};

}  // namespace pictoly
