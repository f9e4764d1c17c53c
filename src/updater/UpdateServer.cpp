/*
 * Builds every server address from one base URL: each address takes its settings override or its
 * default path from kAddresses, resolved against the base, and falls back to the default when the
 * result is not an http or https address. Folder addresses always end in '/', so files inside them
 * resolve as children.
 */
#include "updater/UpdateServer.h"

#include "updater/NetworkRequests.h"

#include <QtGlobal>

namespace pictoly {

namespace {

// Folders resolve their children only when they end with "/".
QUrl asFolder(QUrl url) {
  if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
  return url;
}

struct AddressEntry {
  ServerAddress address;
  const char* key;   // in the settings group
  const char* path;  // default, relative to the base
};

constexpr AddressEntry kAddresses[] = {
    {ServerAddress::UpdateProgram, "UpdateProgramUrl", "download/PictolyUpdate"},
    {ServerAddress::SkinLibrary, "SkinLibraryUrl", "download/Skin.dll"},
    {ServerAddress::ProductFolder, "ProductFolderUrl", "product/"},
    {ServerAddress::ApplicationFolder, "ApplicationFolderUrl", "apps/"},
    {ServerAddress::ProductPage, "ProductPageUrl", ""},  // the site's home page
};

const AddressEntry& entry(ServerAddress address) {
  for (const AddressEntry& e : kAddresses) {
    if (e.address == address) return e;
  }
  return kAddresses[0];  // not reached: every address is listed
}

bool isFolder(ServerAddress address) {
  return address == ServerAddress::ProductFolder || address == ServerAddress::ApplicationFolder;
}

QUrl usableBase(const QString& text) {
  // Strict parsing makes malformed text an invalid URL, which isWebAddress rejects; the empty
  // result then makes the constructor keep kDefaultBase.
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  return isWebAddress(url) ? asFolder(url) : QUrl();
}

}  // namespace

UpdateServer::UpdateServer(const QString& baseOverride, const Overrides& overrides) : m_overrides(overrides) {
  m_base = usableBase(baseOverride);
  if (m_base.isEmpty()) m_base = QUrl(QString::fromLatin1(kDefaultBase));
}

UpdateServer UpdateServer::fromEnvironment(const Overrides& overrides) {
  return UpdateServer(qEnvironmentVariable(kBaseVariable), overrides);
}

QString UpdateServer::settingsKey(ServerAddress address) {
  return QString::fromLatin1(entry(address).key);
}

QString UpdateServer::defaultPath(ServerAddress address) {
  return QString::fromLatin1(entry(address).path);
}

QUrl UpdateServer::url(ServerAddress address) const {
  const QString text = m_overrides.value(address).trimmed();
  QUrl result = m_base.resolved(QUrl(text.isEmpty() ? defaultPath(address) : text));
  if (!isWebAddress(result)) result = m_base.resolved(QUrl(defaultPath(address)));
  return isFolder(address) ? asFolder(result) : result;
}

QUrl UpdateServer::updateProgramHash() const {
  QUrl hash = updateProgram();
  // Only the path changes, so ".../download/PictolyUpdate?x" keeps its query:
  // ".../download/PictolyUpdate.sha256?x".
  hash.setPath(hash.path() + QStringLiteral(".sha256"));
  return hash;
}

QUrl UpdateServer::verInfo() const {
  return url(ServerAddress::ProductFolder).resolved(QUrl(QStringLiteral("VerInfo.ini")));
}

QUrl UpdateServer::applicationDescription(const QString& name) const {
  // The name is one path segment: nothing in it may lead out of the folder.
  if (name.isEmpty() || name == u"." || name == u"..") return {};
  // Percent-encoding turns '/', ':' and '?' into plain characters of one segment: "a/b" becomes
  // "a%2Fb", never a subfolder.
  const QUrl segment = QUrl::fromEncoded(QUrl::toPercentEncoding(name), QUrl::StrictMode);
  return url(ServerAddress::ApplicationFolder).resolved(segment);
}

}  // namespace pictoly
