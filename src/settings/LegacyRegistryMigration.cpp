/*
 * Copies the listed legacy values from the registry store into the config file's setting section,
 * once. A session collects one write for each non-empty value and commits them together when it
 * goes out of scope. Only after that is the marker value set in the registry store, so a second
 * call finds the marker and returns false.
 */
#include "settings/LegacyRegistryMigration.h"

#include "settings/ConfigStore.h"
#include "settings/RegistryStore.h"

namespace pictoly {

// This list alone decides which values are copied and in what order. Each value is looked up in
// the legacy key under its own spelling.
const std::array<const char*, 106> kLegacySettingNames{
    "AutoRun",
    "BSIdx",
    "CatchCM",
    "CDLeft",
    "CDTop",
    "ClsBtnExit",
    "cpq",
    "CustomStampDir",
    "DblClickCatch",
    "DblClickRegion",
    "DelayTime",
    "DispFD",
    "DispFD1",
    "edBackColor",
    "edForeColor",
    "ExtImgEditDir",
    "Fm1_2",
    "Fm1_3",
    "FontName",
    "FontSize",
    "FontBold",
    "FontItalic",
    "FontUnderline",
    "FontShadow",
    "FontAlign",
    "FontVAlign",
    "gh",
    "GrayScaleImg",
    "Grid",
    "gw",
    "HideWin",
    "HistRecType",
    "HistViewType",
    "HotKeyAlt0",
    "HotKeyAlt1",
    "HotKeyCtrl0",
    "HotKeyCtrl1",
    "HotKeyItem0",
    "HotKeyItem1",
    "HotKeyOK0",
    "HotKeyOK1",
    "HotKeyShift0",
    "HotKeyShift1",
    "ImgMB",
    "ImgMBNew",
    "ImgMM",
    "IsConfirmFileName",
    "IsDelay",
    "isMarkDate",
    "isMarkPic",
    "isMD7",
    "isWM",
    "MarkDateType",
    "MarkPicFileName",
    "MarkPicOpacity",
    "MarkPicOpenDir1",
    "MarkPicPos",
    "MDOK",
    "MinStart",
    "ObjRectSS",
    "OpenDir1",
    "OSIdx",
    "OutMode",
    "PlayOK",
    "Plotbar",
    "PrevWallpaper",
    "PrevWallStyle",
    "PrintPicPos",
    "PrintScaleOption",
    "rbw0",
    "rbw1",
    "rbw2",
    "rbw3",
    "rbw4",
    "rbw5",
    "rbw6",
    "rbw7",
    "rbw8",
    "RRSIdx",
    "RSIdx",
    "SanpMode",
    "SaveDir",
    "SaveDir1",
    "SaveType",
    "SaveTypeNew",
    "SelTabIndex",
    "showAD",
    "ShowCountDown",
    "ShowCurLine",
    "showMessage",
    "sideType",
    "sideWidth",
    "SSIdx",
    "StartValue1",
    "statusbar",
    "toolbar",
    "TSIdx",
    "TxtLbl",
    "WebPageSS",
    "WithMouse",
    "WithPreview",
    "ws",
    "ww",
    "wh",
    "wl",
    "wt",
};

bool migrateLegacyRegistrySettings(const RegistryStore& registry, const ConfigStore& config) {
  const QString key = QString::fromUtf16(kLegacySettingsKey);
  const QString marker = QString::fromUtf16(kLegacyCopiedMarker);
  // Any of three guards returns false before anything is read: an existing config file, a missing
  // legacy key, or a non-empty marker.
  if (config.configExists() || !registry.keyExists(key) || !registry.value(key, marker).isEmpty()) return false;

  {
    // The inner block ends the session here, so its destructor commits the writes before the
    // marker is set. The commit's result is not checked.
    IniFile::Session session(config.configFile());
    for (const char* name : kLegacySettingNames) {
      const QString value = registry.value(key, QString::fromLatin1(name));
      if (value.isEmpty()) continue;
      // Only the misspelt name is renamed: "SanpMode" is stored as SnapMode, and every other name
      // keeps its spelling.
      const QString target = qstrcmp(name, "SanpMode") == 0 ? QStringLiteral("SnapMode") : QString::fromLatin1(name);
      session.write(ConfigStore::kSettingSection, target, value);
    }
  }
  // The marker is set whatever the commit did, so a later call does not copy again.
  registry.setValue(key, marker, QStringLiteral("True"));
  return true;
}

}  // namespace pictoly
