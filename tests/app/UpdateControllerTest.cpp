/*
 * Checks where the update server addresses come from. Keys written to config.ini under
 * UpdateServer's group are read back by updateServerOverrides, which keeps only the addresses that
 * hold a value. UpdateController builds its product page from those overrides and otherwise uses
 * the address from UpdateServer::fromEnvironment.
 */
#include "app/UpdateController.h"
#include "core/AppPaths.h"
#include "fakes/FakeLauncher.h"
#include "output/RecordingMessenger.h"
#include "settings/ConfigStore.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace pictoly;

TEST(UpdateControllerTest, ConfigIniOverridesTheServerAddressesThatItNames) {
  QTemporaryDir dir;
  // Each test uses its own empty folder, so config.ini holds only what the test writes; the
  // trailing slash is passed as part of the folder path.
  const AppPaths paths = AppPaths::forFolder(dir.path() + u'/');
  ConfigStore store(paths.configIni, paths.skinsCatalogue);
  const QString group = QString::fromLatin1(UpdateServer::kSettingsGroup);
  ASSERT_TRUE(store.writeText(group, UpdateServer::settingsKey(ServerAddress::ProductPage),
                              QStringLiteral("https://mirror.example/pictoly/")));
  ASSERT_TRUE(store.writeText(group, UpdateServer::settingsKey(ServerAddress::UpdateProgram),
                              QStringLiteral("tools/PictolyUpdate")));
  // The SkinLibrary key is written with an empty value and must not appear among the overrides.
  ASSERT_TRUE(store.writeText(group, UpdateServer::settingsKey(ServerAddress::SkinLibrary), QString()));

  const UpdateServer::Overrides overrides = updateServerOverrides(store);
  EXPECT_EQ(overrides, (UpdateServer::Overrides{{ServerAddress::UpdateProgram, "tools/PictolyUpdate"},
                                                {ServerAddress::ProductPage, "https://mirror.example/pictoly/"}}));

  RecordingMessenger messenger;
  FakeLauncher launcher;
  // The controller is built after the keys are written, and its product page follows the override.
  const UpdateController updates(store, messenger, launcher, paths);
  EXPECT_EQ(updates.productPage(), QUrl("https://mirror.example/pictoly/"));
}

TEST(UpdateControllerTest, WithoutOverridesTheProductPageIsTheServersOwn) {
  QTemporaryDir dir;
  const AppPaths paths = AppPaths::forFolder(dir.path() + u'/');
  const ConfigStore store(paths.configIni, paths.skinsCatalogue);
  RecordingMessenger messenger;
  FakeLauncher launcher;
  const UpdateController updates(store, messenger, launcher, paths);
  EXPECT_TRUE(updateServerOverrides(store).isEmpty());
  // With nothing written, the product page equals the one from the environment's server.
  EXPECT_EQ(updates.productPage(), UpdateServer::fromEnvironment().productPage());
}
