#include "pages/PageBindings.h"

#include "pages/CheckSetting.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace pictoly {

PageBindings::PageBindings(Settings& settings, QObject* parent) : QObject(parent), m_settings(settings) {
  connect(&m_settings.notifier(), &SettingsSignals::changed, this, &PageBindings::onChanged);
}

void PageBindings::follow(const char* key, std::function<void()> show) {
  show();
  m_followers.emplace_back(QString::fromLatin1(key), std::move(show));
}

void PageBindings::onChanged(const QString& key) {
  for (const auto& [followed, show] : m_followers) {
    if (followed == key) show();
  }
}

QCheckBox* PageBindings::addCheck(const CheckSetting& check, QWidget* parent, Store store) {
  auto* box = new QCheckBox(QString::fromUtf8(check.caption), parent);
  box->setObjectName(QLatin1StringView(check.name));
  box->setStatusTip(withoutAccelerator(box->text()));
  if (!store) store = [this, check](bool on) { storeChecked(m_settings, check, on); };
  connect(box, &QCheckBox::clicked, this, std::move(store));
  follow(check.key, [this, box, check] {
    const QSignalBlocker block(box);
    box->setChecked(isChecked(m_settings, check));
  });
  return box;
}

}  // namespace pictoly
