/*
 * Checks how UpdateServer resolves its addresses: every default lies under one base URL, the base
 * can come from the constructor or an environment variable, and single addresses can be replaced
 * by settings. Values that are not web addresses fall back to the defaults, and application names
 * are encoded into a single path segment inside the apps folder.
 */
#include "updater/UpdateServer.h"

#include <gtest/gtest.h>
#include <QtGlobal>

using namespace pictoly;

TEST(UpdateServer, DefaultsLiveUnderOneBase) {
  const UpdateServer server;
  EXPECT_EQ(server.base(), QUrl("https://update.pictoly.example/"));
  EXPECT_EQ(server.updateProgram(), QUrl("https://update.pictoly.example/download/PictolyUpdate"));
  EXPECT_EQ(server.skinLibrary(), QUrl("https://update.pictoly.example/download/Skin.dll"));
  EXPECT_EQ(server.verInfo(), QUrl("https://update.pictoly.example/product/VerInfo.ini"));
  EXPECT_EQ(server.applicationDescription("Viewer.ini"), QUrl("https://update.pictoly.example/apps/Viewer.ini"));
  EXPECT_EQ(server.productPage(), QUrl("https://update.pictoly.example/"));
  EXPECT_EQ(server.updateProgramHash(), QUrl("https://update.pictoly.example/download/PictolyUpdate.sha256"));
  // The hash address is the update program address with .sha256 appended, also when that address
  // is overridden with a relative path.
  EXPECT_EQ(UpdateServer("", {{ServerAddress::UpdateProgram, "files/PU"}}).updateProgramHash(),
            QUrl("https://update.pictoly.example/files/PU.sha256"));
}

TEST(UpdateServer, BaseOverrideMovesEveryDefaultAddress) {
  struct Case {
    const char* override;
    const char* base;
  };
  // Each case pairs an override with the base expected from it; the override is trimmed and given
  // a trailing slash, and empty, unparseable, non-HTTP and relative overrides keep the default
  // base.
  const Case cases[] = {
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
      {" http://127.0.0.1:8080/mirror ", "http://127.0.0.1:8080/mirror/"},  // a folder, even without "/"
      {"", "https://update.pictoly.example/"},
      {"not a url", "https://update.pictoly.example/"},
      {"ftp://127.0.0.1/", "https://update.pictoly.example/"},
      {"/relative/", "https://update.pictoly.example/"},
  };
  for (const Case& c : cases) {
    const UpdateServer server(QString::fromLatin1(c.override));
    const QString base = QString::fromLatin1(c.base);
    EXPECT_EQ(server.base(), QUrl(base)) << c.override;
    EXPECT_EQ(server.updateProgram(), QUrl(base + "download/PictolyUpdate")) << c.override;
    EXPECT_EQ(server.verInfo(), QUrl(base + "product/VerInfo.ini")) << c.override;
  }
}

TEST(UpdateServer, SettingsOverrideSingleAddressesAbsoluteOrRelative) {
  // files/PU is resolved against the given base, the ProductFolder address is used as given and
  // moves VerInfo.ini with it, and a product page given in full replaces the default.
  const UpdateServer server("http://127.0.0.1:9/", {{ServerAddress::UpdateProgram, "files/PU"},
                                                    {ServerAddress::ProductFolder, "https://other.example/ver"},
                                                    {ServerAddress::ProductPage, "https://www.pictoly.example/"},
                                                    {ServerAddress::SkinLibrary, "  "},
                                                    {ServerAddress::ApplicationFolder, "file:///tmp/apps/"}});
  EXPECT_EQ(server.updateProgram(), QUrl("http://127.0.0.1:9/files/PU"));
  EXPECT_EQ(server.verInfo(), QUrl("https://other.example/ver/VerInfo.ini"));
  EXPECT_EQ(server.productPage(), QUrl("https://www.pictoly.example/"));
  EXPECT_EQ(server.skinLibrary(), QUrl("http://127.0.0.1:9/download/Skin.dll"));              // blank: default
  EXPECT_EQ(server.url(ServerAddress::ApplicationFolder), QUrl("http://127.0.0.1:9/apps/"));  // not a web address
  // settingsKey names the settings key each address is read from, e.g. UpdateProgram is read from
  // UpdateProgramUrl.
  EXPECT_EQ(UpdateServer::settingsKey(ServerAddress::UpdateProgram), "UpdateProgramUrl");
}

TEST(UpdateServer, ApplicationNamesStayInsideTheFolder) {
  const UpdateServer server("http://127.0.0.1:9/");
  // The name is percent-encoded as one segment, so a slash or a question mark can neither leave
  // apps/ nor start a query.
  EXPECT_EQ(server.applicationDescription("a b.ini").toString(QUrl::FullyEncoded), "http://127.0.0.1:9/apps/a%20b.ini");
  EXPECT_EQ(server.applicationDescription("../secret").toString(QUrl::FullyEncoded),
            "http://127.0.0.1:9/apps/..%2Fsecret");
  EXPECT_EQ(server.applicationDescription("x?y").toString(QUrl::FullyEncoded), "http://127.0.0.1:9/apps/x%3Fy");
  // Names that are empty or just ".." give an invalid URL instead of an address.
  EXPECT_FALSE(server.applicationDescription("..").isValid());
  EXPECT_FALSE(server.applicationDescription("").isValid());
}

TEST(UpdateServer, EnvironmentVariableSetsTheBase) {
  // The variable's old value is saved and put back at the end so later tests see the environment
  // unchanged.
  const QByteArray saved = qgetenv(UpdateServer::kBaseVariable);
  const bool wasSet = qEnvironmentVariableIsSet(UpdateServer::kBaseVariable);
  qputenv(UpdateServer::kBaseVariable, "http://127.0.0.1:4321/");
  EXPECT_EQ(UpdateServer::fromEnvironment().updateProgram(), QUrl("http://127.0.0.1:4321/download/PictolyUpdate"));
  qunsetenv(UpdateServer::kBaseVariable);
  // With the variable unset, fromEnvironment uses kDefaultBase.
  EXPECT_EQ(UpdateServer::fromEnvironment().base(), QUrl(UpdateServer::kDefaultBase));
  if (wasSet) qputenv(UpdateServer::kBaseVariable, saved);
}
