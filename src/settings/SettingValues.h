#pragma once

#include "settings/SettingKeys.h"

#include <functional>
#include <initializer_list>

class QObject;

namespace pictoly {

// The settings as most of the program uses them: typed values to read and write and their change
// notifications, without how they are loaded, defaulted, migrated or stored (Settings). Windows and
// logic that only show or change settings take this.
class SettingValues {
 public:
  // Stored values. For WithMouse and WithPreview these are the stored (inverted) values; use
  // withMouse()/withPreview() for the option itself.
  virtual bool boolValue(BoolKey key) const = 0;
  virtual qint32 intValue(IntKey key) const = 0;  // Int, Check and Colour keys
  virtual double realValue(RealKey key) const = 0;
  virtual QString text(TextKey key) const = 0;

  // Update memory and write the key. False when the key is unknown or the write failed (memory is
  // updated anyway then: the run goes on with the user's choice).
  virtual bool setBool(BoolKey key, bool value) = 0;
  virtual bool setInt(IntKey key, qint32 value) = 0;
  virtual bool setReal(RealKey key, double value) = 0;
  virtual bool setText(TextKey key, const QString& value) = 0;

  // Runs `onChanged` after every change of `key` (of any of `keys`) made through the setters, for as
  // long as `context` lives.
  virtual void onChange(const char* key, const QObject* context, std::function<void()> onChanged) = 0;
  void onChange(std::initializer_list<const char*> keys, const QObject* context,
                const std::function<void()>& onChanged) {
    for (const char* key : keys) onChange(key, context, onChanged);
  }

  // The two inverted options. Stored "WithMouse=True" means captures do NOT include the cursor, and
  // "WithPreview=True" means the preview window is NOT shown; these return and take the effective
  // option and store its complement.
  bool withMouse() const { return !boolValue(keys::WithMouse); }
  bool withPreview() const { return !boolValue(keys::WithPreview); }
  bool setWithMouse(bool includeCursor) { return setBool(keys::WithMouse, !includeCursor); }
  bool setWithPreview(bool showPreview) { return setBool(keys::WithPreview, !showPreview); }

 protected:
  SettingValues() = default;
  SettingValues(const SettingValues&) = default;
  SettingValues& operator=(const SettingValues&) = default;
  ~SettingValues() = default;
};

}  // namespace pictoly
