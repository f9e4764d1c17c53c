/*
 * Parses and prints four-part version numbers, and decides whether an installed version is too
 * old.
 */
#include "updater/VersionNumber.h"

#include <QStringList>

namespace pictoly {

namespace {
constexpr int kMaxPart = 65535;  // each part is a 16-bit word in a file version
}

VersionNumber::VersionNumber(int major, int minor, int build, int revision)
    : m_parts{major, minor, build, revision}, m_valid(true) {}

VersionNumber VersionNumber::parse(const QString& text) {
  const QStringList parts = text.trimmed().split(u'.');
  // Empty text splits into one empty part and so comes out invalid. "1.2" fills parts 0 and 1, and
  // the rest keep the zeros of the default array.
  if (parts.size() > 4) return {};
  VersionNumber result;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // Capping a part at five characters before toInt prevents overflow. The digit test rejects
    // signs and inner spaces. "65536" passes both checks and is then stopped by kMaxPart.
    if (part.isEmpty() || part.size() > 5) return {};
    for (const QChar c : part) {
      if (c < u'0' || c > u'9') return {};
    }
    const int value = part.toInt();
    if (value > kMaxPart) return {};
    result.m_parts[static_cast<size_t>(i)] = value;
  }
  result.m_valid = true;
  return result;
}

QString VersionNumber::toString() const {
  if (!m_valid) return {};
  return QStringLiteral("%1.%2.%3.%4").arg(m_parts[0]).arg(m_parts[1]).arg(m_parts[2]).arg(m_parts[3]);
}

bool isTooOld(const VersionNumber& installed, const VersionNumber& required) {
  // The validity of required is not checked: an invalid one has all parts at 0, so against it only
  // an invalid installed version counts as too old.
  if (!installed.isValid()) return true;
  if (installed.majorPart() != required.majorPart()) return installed.majorPart() < required.majorPart();
  if (installed.minorPart() != required.minorPart()) return installed.minorPart() < required.minorPart();
  return installed.revisionPart() < required.revisionPart();
}

}  // namespace pictoly
