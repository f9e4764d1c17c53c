#include "settings/ConfigStore.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <vector>

using namespace pictoly;

namespace {

// Every key is declared with the value type of its catalogue row: the catalogue does not build
// otherwise (row() in SettingsCatalogue.cpp evaluates holdsValueOf for each row at compile time).
// What is checked here is the rule itself and that a key cannot be used as another type.
static_assert(holdsValueOf<bool>(SettingType::Bool));
static_assert(holdsValueOf<qint32>(SettingType::Int) && holdsValueOf<qint32>(SettingType::Check) &&
              holdsValueOf<qint32>(SettingType::Colour));
static_assert(holdsValueOf<double>(SettingType::Real));
static_assert(holdsValueOf<QString>(SettingType::Text));
static_assert(!holdsValueOf<QString>(SettingType::Int) && !holdsValueOf<qint32>(SettingType::Bool) &&
              !holdsValueOf<bool>(SettingType::Check) && !holdsValueOf<qint32>(SettingType::Real));

// Whether `key` can be passed to the accessor `read`, or to the setter `write` with a `Value`.
template <typename Key, auto read>
concept ReadsWith = requires(const SettingValues& s, Key key) {
  (s.*read)(key);
};
template <typename Key, auto write, typename Value>
concept WritesWith = requires(SettingValues& s, Key key, Value value) {
  (s.*write)(key, value);
};

using Int = decltype(keys::CDLeft);
using Check = decltype(keys::ClsBtnExit);
using Colour = decltype(keys::MarkTextColor);
using Text = decltype(keys::DelayTime);  // holds a number, stored as text
using Bool = decltype(keys::HotKeyOK[0]);
using Real = decltype(keys::MarkPicOpacity);
constexpr auto boolValue = &SettingValues::boolValue;
constexpr auto intValue = &SettingValues::intValue;
constexpr auto realValue = &SettingValues::realValue;
constexpr auto text = &SettingValues::text;

static_assert(ReadsWith<Int, intValue> && ReadsWith<Check, intValue> && ReadsWith<Colour, intValue>);
static_assert(!ReadsWith<Int, text> && !ReadsWith<Int, boolValue> && !ReadsWith<Int, realValue>);
static_assert(ReadsWith<Text, text> && !ReadsWith<Text, intValue>);
static_assert(!WritesWith<Text, &SettingValues::setInt, int> && WritesWith<Text, &SettingValues::setText, QString>);
static_assert(ReadsWith<Bool, boolValue> && !ReadsWith<Bool, intValue>);
static_assert(ReadsWith<Real, realValue> && !WritesWith<Real, &SettingValues::setText, QString>);
// A plain name is no key: generic code names the type it means (BoolKey{name}).
static_assert(!ReadsWith<const char*, intValue> && !WritesWith<const char*, &SettingValues::setText, QString>);

class SettingChanges : public ::testing::Test {
 protected:
  QTemporaryDir m_dir;
  ConfigStore m_store{m_dir.filePath("config.ini"), m_dir.filePath("skins.sc")};
  Settings m_settings{m_store, {m_dir.path() + "/", m_dir.path() + "/shots/", m_dir.path() + "/ext/"}};
};

TEST_F(SettingChanges, ListenersHearTheirKeysAfterMemoryIsUpdatedAndOnlyWhileTheirContextLives) {
  std::vector<QString> heard;
  auto context = std::make_unique<QObject>();
  m_settings.onChange(keys::cpq, context.get(),
                      [&] { heard.push_back("cpq=" + QString::number(m_settings.intValue(keys::cpq))); });
  m_settings.onChange({keys::PlayOK, keys::ImgMB}, context.get(), [&] { heard.push_back("PlayOK or ImgMB"); });
  QObject other;
  m_settings.onChange(keys::cpq, &other, [&] { heard.push_back("cpq again"); });

  m_settings.setInt(keys::cpq, 55);
  m_settings.setBool(keys::HideWin, true);
  m_settings.setBool(keys::PlayOK, true);
  m_settings.setText(keys::ImgMB, "x");
  context.reset();
  m_settings.setInt(keys::cpq, 60);
  m_settings.setBool(keys::PlayOK, false);

  EXPECT_EQ(heard, (std::vector<QString>{"cpq=55", "cpq again", "PlayOK or ImgMB", "PlayOK or ImgMB", "cpq again"}));
}

}  // namespace
