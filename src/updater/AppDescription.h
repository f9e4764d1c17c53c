#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace pictoly {

class ServerInfoFile;

// An application offered for download, as its description file on the server tells it.
struct AppDescription {
  static constexpr int kDefaultCountdown = 10;
  static constexpr int kMaxCountdown = 3600;  // a longer wait is a typing error, not a wish

  QString name;
  QString url;
  QString setup;  // plain file name in cpapp/; empty when the server gave none usable
  QString intro;  // line breaks in place
  int countdown = kDefaultCountdown;
  QString downloadingTip;
  QByteArray sha256;  // empty when missing or unusable

  // Only programs are started after their download.
  bool startsAfterDownload() const;
};

// Nothing when Name or Url is missing or empty.
std::optional<AppDescription> readAppDescription(const ServerInfoFile& file);

}  // namespace pictoly
