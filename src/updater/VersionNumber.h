#pragma once

#include <QString>

#include <array>

namespace pictoly {

// A program version "major.minor.build.revision" as both programs report it with --version.
class VersionNumber {
 public:
  VersionNumber() = default;  // invalid
  VersionNumber(int major, int minor, int build, int revision);

  // "a.b.c.d"; missing trailing parts count as 0 ("1.2" is 1.2.0.0). Anything else (empty parts,
  // signs, letters, more than four parts, a part above 65535) gives an invalid number.
  static VersionNumber parse(const QString& text);

  bool isValid() const { return m_valid; }
  int majorPart() const { return m_parts[0]; }
  int minorPart() const { return m_parts[1]; }
  int buildPart() const { return m_parts[2]; }
  int revisionPart() const { return m_parts[3]; }
  QString toString() const;  // empty when invalid

  friend bool operator==(const VersionNumber&, const VersionNumber&) = default;

 private:
  std::array<int, 4> m_parts{};
  bool m_valid = false;
};

// True when an installed program must be replaced: it has no (valid) version, or it is lower than
// `required` comparing major, then minor, then revision. The build part is deliberately ignored.
bool isTooOld(const VersionNumber& installed, const VersionNumber& required);

}  // namespace pictoly
