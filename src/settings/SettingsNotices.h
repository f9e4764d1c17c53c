#pragma once

#include <QString>
#include <QStringList>

namespace pictoly {

// Told once a run when config.ini cannot be written (read-only, a folder, an unwritable program folder).
QString settingsNotSavedText(const QString& configIni);

// Told once at start-up when stored texts could not be decoded and their defaults are used.
QString undecodableSettingsText(const QStringList& keys);

}  // namespace pictoly
