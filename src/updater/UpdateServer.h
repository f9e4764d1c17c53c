#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

namespace pictoly {

// The addresses both programs read from the maker's update server.
enum class ServerAddress {
  UpdateProgram,      // the update program itself
  SkinLibrary,        // the skin library file
  ProductFolder,      // folder holding VerInfo.ini and the installers it names
  ApplicationFolder,  // folder holding the application descriptions
  ProductPage,        // the product's web page, opened when the update program cannot be fetched
};

// Where the update server lives. A small value: a base address plus one address per file or
// folder; each address may be overridden from the settings group "UpdateServer" (absolute, or
// relative to the base). Only fromEnvironment() looks at the process environment.
class UpdateServer {
 public:
  static constexpr const char* kDefaultBase = "https://update.pictoly.example/";
  static constexpr const char* kBaseVariable = "PICTOLY_UPDATE_BASE";
  static constexpr const char* kSettingsGroup = "UpdateServer";

  using Overrides = QMap<ServerAddress, QString>;

  // An empty or unusable `baseOverride` keeps kDefaultBase; empty override texts are ignored.
  explicit UpdateServer(const QString& baseOverride = {}, const Overrides& overrides = {});
  // The base taken from PICTOLY_UPDATE_BASE when it is set.
  static UpdateServer fromEnvironment(const Overrides& overrides = {});

  // Settings key and default (relative to the base) of each address.
  static QString settingsKey(ServerAddress address);
  static QString defaultPath(ServerAddress address);

  QUrl base() const { return m_base; }
  QUrl url(ServerAddress address) const;

  QUrl updateProgram() const { return url(ServerAddress::UpdateProgram); }
  // The SHA-256 the server publishes beside the update program: its address plus ".sha256".
  QUrl updateProgramHash() const;
  QUrl skinLibrary() const { return url(ServerAddress::SkinLibrary); }
  QUrl productPage() const { return url(ServerAddress::ProductPage); }
  QUrl verInfo() const;                                    // product folder + "VerInfo.ini"
  QUrl applicationDescription(const QString& name) const;  // application folder + name; invalid for "", ".", ".."

 private:
  QUrl m_base;
  Overrides m_overrides;
};

}  // namespace pictoly
