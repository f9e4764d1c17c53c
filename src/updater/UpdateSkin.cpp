/*
 * Builds the update program's UpdateSkin from config.ini, skins.sc and the skins folder. The
 * SkinFile setting names a file that is read whole as style-sheet text, but only when it is not
 * over the size cap and it opens; Aero counts only when that happened. The three colours come from
 * the skins.sc section of the attached skin, or from kDefaultName when none is attached. A missing
 * key falls back to the built-in table, written out as "&H" text so that it goes through the same
 * skinColour parsing as a catalogue value.
 */
#include "updater/UpdateSkin.h"

#include "settings/Conversions.h"
#include "settings/IniFile.h"
#include "updater/PlainFileName.h"

#include <QFile>

namespace pictoly {

namespace {

// The section used when no skin file is attached; it is also the name of the first row of kRows.
const QString kDefaultName = QStringLiteral("pictoly.rs");

// Built-in colours for one skin name, used only for keys that skins.sc does not have.
struct Row {
  const char* name;
  quint32 window;  // 0xBBGGRR, as skins.sc writes them
  quint32 windowText;
};

// The first row is also what rowOf returns for an unknown name, so it has to stay first.
constexpr Row kRows[] = {
    {"pictoly.rs", 0xF0E9DD, 0x915300},   {"adamant.rs", 0xF0F0F0, 0x593232},   {"aero.rs", 0xF0F0F0, 0x000000},
    {"asus.rs", 0xD1B6A7, 0x461B04},      {"black.rs", 0xE8E8E8, 0x000000},     {"block.rs", 0xCBDEE8, 0x000000},
    {"china.rs", 0xEDEDED, 0x593232},     {"compact.rs", 0xD8E9EC, 0x000000},   {"darkroyale.rs", 0xEDE9EB, 0x000000},
    {"dogmax.rs", 0xF7F5F4, 0x000000},    {"elegance.rs", 0xF0F0F0, 0x000000},  {"enjoy.rs", 0xE3DFDB, 0x010000},
    {"hlong.rs", 0xDBD7D5, 0x000000},     {"homestead.rs", 0xD8E9EC, 0x000000}, {"insomnia.rs", 0xF8F8F8, 0x000000},
    {"isu.rs", 0xF4D5AA, 0x985B0B},       {"itunes.rs", 0xB6B6B6, 0x0D0D0D},    {"longhorn.rs", 0xF4F4F4, 0x593232},
    {"msn.rs", 0xFEFDFB, 0x000000},       {"office.rs", 0xEDCDB3, 0x000000},    {"pixos.rs", 0xFEFAF7, 0x000000},
    {"qgame.rs", 0xFFECD3, 0x000000},     {"real.rs", 0xE7E6E5, 0x000000},      {"royale.rs", 0xEDE9EB, 0x000000},
    {"sh.rs", 0xF3E1CA, 0x000000},        {"storm.rs", 0xCDD2C8, 0x191E14},     {"vista.rs", 0xFFFFFF, 0x000000},
    {"whitefire.rs", 0xFFFFFF, 0x000000}, {"xenes.rs", 0xFCF4EB, 0x000000},     {"xmp.rs", 0xF9F2ED, 0x000000},
    {"qyy.rs", 0xFFECDA, 0x613A24},
};

struct BarFace {
  const char* name;
  quint32 face;
};

// Rows of the table without an entry here paint the bar black; names not in the table take pictoly.rs's.
constexpr BarFace kBarFaces[] = {
    BarFace{"pictoly.rs", 0xF0D1B6}, BarFace{"adamant.rs", 0xA48857},    BarFace{"aero.rs", 0xEBD8A8},
    BarFace{"asus.rs", 0xBC947E},    BarFace{"black.rs", 0xF98A42},      BarFace{"block.rs", 0x7097B5},
    BarFace{"china.rs", 0x35B4F8},   BarFace{"darkroyale.rs", 0x6E5F52}, BarFace{"xenes.rs", 0xCD8035},
    BarFace{"xmp.rs", 0xDAB490},
};

// Linear scan with an exact, case-sensitive match, so the loader's lower-cased names must meet
// lower-case table names; unknown names get kRows[0].
const Row& rowOf(const QString& name) {
  for (const Row& row : kRows) {
    if (name == QLatin1String(row.name)) return row;
  }
  return kRows[0];
}

quint32 barFaceOf(const QString& name) {
  for (const BarFace& entry : kBarFaces) {
    if (name == QLatin1String(entry.name)) return entry.face;
  }
  // Only names missing from kBarFaces get here: a known row such as "compact.rs" gets 0 (black),
  // while an unknown name such as "foo.rs" maps to kRows[0] and takes the first bar face.
  return &rowOf(name) == &kRows[0] ? kBarFaces[0].face : 0;
}

// Turns a fallback such as 0x915300 into "&H915300" (upper-case hex, no leading zeros, so 0
// becomes "&H0") so that skinColour can parse it.
QString numberText(quint32 value) {
  return QStringLiteral("&H") + QString::number(value, 16).toUpper();
}

}  // namespace

QColor skinColour(const QString& text) {
  const QString trimmed = text.trimmed();
  bool ok = false;
  quint32 value = 0;
  // The "&H" prefix is matched in any case; any other text is read as a signed decimal, and a
  // negative one has the top bit set after the cast.
  if (trimmed.startsWith(u"&H", Qt::CaseInsensitive)) {
    value = trimmed.mid(2).toUInt(&ok, 16);
  } else {
    value = static_cast<quint32>(trimmed.toInt(&ok));
  }
  if (!ok) return Qt::black;
  if (value & 0x80000000u) return {};
  // The red value is in the low byte, so 0x915300 gives red 0x00, green 0x53 and blue 0x91; bits
  // 24 to 30 are dropped.
  return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

UpdateSkin loadUpdateSkin(const IniFile& config, const IniFile& skinsCatalogue, const QString& skinsDir) {
  const QString setting = QStringLiteral("Setting");
  UpdateSkin skin;
  const QString name = plainFileName(
      config.read(setting, QStringLiteral("SkinFile"), QStringLiteral("adamant.rs"), WriteBack::No).toLower());
  QFile file(skinsDir + name);
  // The size is checked before opening, so a file over kMaxSkinBytes is never read; an empty name
  // or a failed open leaves attached false and the default section in use.
  if (!name.isEmpty() && file.size() <= UpdateSkin::kMaxSkinBytes && file.open(QIODevice::ReadOnly)) {
    skin.attached = true;
    skin.styleSheet = QString::fromUtf8(file.readAll());
  }
  // An Aero value that toBool cannot read counts as false.
  skin.glass = skin.attached &&
               conversions::toBool(config.read(setting, QStringLiteral("Aero"), QStringLiteral("False"), WriteBack::No))
                   .value_or(false);
  // An attached skin uses its own name as its section even when skins.sc has none; its fallbacks
  // then come from rowOf, and from kRows[0] when the name is not in the table.
  const QString section = skin.attached ? name : kDefaultName;
  const Row& row = rowOf(section);
  const auto colour = [&](const char* key, quint32 fallback) {
    return skinColour(skinsCatalogue.read(section, QLatin1String(key), numberText(fallback), WriteBack::No));
  };
  skin.window = colour("WindowBackGroundColor", row.window);
  skin.windowText = colour("WindowTextColor", row.windowText);
  skin.barFace = colour("PBarFaceColor", barFaceOf(section));
  return skin;
}

}  // namespace pictoly
