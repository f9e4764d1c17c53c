/*
 * Ties settings keys to page controls. follow draws the current value at once and registers the
 * same callback with SettingValues::onChange, using this object as context. addCheck builds a
 * check box on top of follow: clicks go to a store function, and changes to the key redraw the
 * tick.
 */
#include "pages/PageBindings.h"

#include "pages/CheckSetting.h"
#include "settings/SettingValues.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace pictoly {

PageBindings::PageBindings(SettingValues& settings, QObject* parent) : QObject(parent), m_settings(settings) {}

void PageBindings::follow(const char* key, std::function<void()> show) {
  // show runs before it is registered, so the control is filled before any change arrives.
  show();
  m_settings.onChange(key, this, std::move(show));
}

QCheckBox* PageBindings::addCheck(const CheckSetting& check, QWidget* parent, Store store) {
  auto* box = new QCheckBox(QString::fromUtf8(check.caption), parent);
  box->setObjectName(QLatin1StringView(check.name));
  box->setStatusTip(withoutAccelerator(box->text()));
  // The CheckSetting is copied into the lambda, so the caller's entry need not outlive the box.
  if (!store) store = [this, check](bool on) { storeChecked(m_settings, check, on); };
  connect(box, &QCheckBox::clicked, this, std::move(store));
  follow(check.key, [this, box, check] {
    // setChecked emits toggled; blocking keeps a shown change from reaching anything connected to
    // the box.
    const QSignalBlocker block(box);
    box->setChecked(isChecked(m_settings, check));
  });
  return box;
}

}  // namespace pictoly
