/*
 * Defines at compile time the ordered table of "Setting" keys that the settings code reads. It
 * also gives two ways to look a key up. Each row is a SettingSpec. row() builds it, editor() and
 * trayHost() add a read time, and chained modifiers such as within() or noWriteBack() refine it.
 * Each modifier returns a changed copy. settingsCatalogue() hands out the whole table in row
 * order. findSetting() searches it by key. A row whose SettingType does not fit the value type of
 * its SettingKey stops the build.
 */
#include "settings/SettingsCatalogue.h"

#include "settings/SettingKeys.h"

#include <array>

namespace pictoly {
namespace {

using enum SettingType;

// Not constexpr: a row whose key is declared with another value type stops the build where the
// catalogue is evaluated.
void keyTypeDiffersFromItsRow() {}

// Checks that the key's value type fits the row's type, for example a Text row needs a
// SettingKey<QString>. On a mismatch the call to the non-constexpr keyTypeDiffersFromItsRow()
// happens during constant evaluation of kCatalogue, so the build fails there. Nothing is checked
// at run time.
template <typename T>
constexpr SettingSpec row(SettingKey<T> key, SettingType type, const char* fixedDefault) {
  if (!holdsValueOf<T>(type)) keyTypeDiffersFromItsRow();
  // Starts from the SettingSpec member defaults: DefaultRule::Fixed, ReadTime::MainWindowLoad,
  // WriteBack::Yes, no limits, maxLength 0, no fallback folder and onlyOneCounts false. The
  // modifiers override these afterwards.
  SettingSpec s;
  s.key = key;
  s.type = type;
  s.fixedDefault = fixedDefault;
  return s;
}

// A plain row moved to ReadTime::EditorOpen, so the key belongs to the editor group rather than to
// the main window load.
template <typename T>
constexpr SettingSpec editor(SettingKey<T> key, SettingType type, const char* fixedDefault) {
  return row(key, type, fixedDefault).readAt(ReadTime::EditorOpen);
}

// A plain row moved to ReadTime::TrayHostLoad, the group of the hotkey keys and MinStart.
template <typename T>
constexpr SettingSpec trayHost(SettingKey<T> key, SettingType type, const char* fixedDefault) {
  return row(key, type, fixedDefault).readAt(ReadTime::TrayHostLoad);
}

// The largest qint32, so within(1, kNoUpperLimit) in effect sets only a lower bound of 1.
constexpr qint32 kNoUpperLimit = 2147483647;

// The size of std::array is deduced from the rows, and the row order is the read order. Rows with
// DefaultRule other than Fixed give "" as fixedDefault because that text goes unused for them.
// Limits also appear on Text rows that hold a number, such as DelayTime, gw and gh. cutTo,
// oneElseZero and replacedBy each appear on the single key that needs them. When adding a key, put
// it in the group whose read time fits, because the position decides when it is read.
constexpr std::array kCatalogue{
    // Application core and capture
    trayHost(keys::MinStart, Bool, "False"),
    row(keys::ClsBtnExit, Check, "0").within(0, 1),
    row(keys::DblClickCatch, Bool, "False"),
    row(keys::SelTabIndex, Int, "").readAt(ReadTime::WrittenOnly).defaultFrom(DefaultRule::None),
    row(keys::AutoRun, Bool, "False"),
    row(keys::CheckUpdate, Bool, "True").noWriteBack(),
    row(keys::SnapMode, Int, "0").within(0, 6),
    row(keys::OutMode, Int, "0").within(0, 4),
    row(keys::WithPreview, Bool, "False"),
    row(keys::WithMouse, Bool, "True"),
    row(keys::HideWin, Bool, "True"),
    row(keys::IsDelay, Bool, "False"),
    row(keys::DelayTime, Text, "6").within(1, 60),
    row(keys::ShowCountDown, Bool, "True"),
    row(keys::CDLeft, Int, "-9000").readAt(ReadTime::StartUp),
    row(keys::CDTop, Int, "-9000").readAt(ReadTime::StartUp),
    row(keys::PlayOK, Bool, "False"),
    row(keys::GrayScaleImg, Bool, "False"),
    row(keys::SnapMonitor, Int, "0").within(0, 99),
    row(keys::gw, Text, "25").within(1, kNoUpperLimit),
    row(keys::gh, Text, "25").within(1, kNoUpperLimit),

    // Naming and saving
    row(keys::ImgMM, Int, "1").within(0, 1),
    row(keys::ImgMB, Text, "截图##"),
    row(keys::ImgMBNew, Text, "0"),
    row(keys::StartValue1, Int, "0"),
    row(keys::SaveDir, Text, "#").replacedBy(FallbackFolder::ScreenshotDir),
    row(keys::IsConfirmFileName, Bool, "True"),
    row(keys::SaveType, Int, "4").within(1, 5),
    row(keys::SaveTypeNew, Text, "0"),
    row(keys::cpq, Int, "80").within(1, 100),
    row(keys::PNGBitDepth, Int, "1").within(0, 2),
    row(keys::SaveDir1, Text, "").readAt(ReadTime::OnDemand).defaultFrom(DefaultRule::Runtime),
    row(keys::OpenDir1, Text, "").readAt(ReadTime::OnDemand).defaultFrom(DefaultRule::ScreenshotDir),
    row(keys::PrintScaleOption, Int, "0").within(0, 1),
    row(keys::PrintPicPos, Int, "0").within(0, 8),
    row(keys::PageDirection, Int, "0").within(0, 1),
    row(keys::ExtImgEditDir, Text, "#").replacedBy(FallbackFolder::ExtEditShotDir),
    row(keys::PrevWallpaper, Text, ""),
    row(keys::PrevWallStyle, Int, "3"),
    row(keys::HistRecType, Int, "0").within(0, 3),
    row(keys::HistViewType, Int, "3"),

    // Interactive capture
    row(keys::DispFD, Check, "1").within(0, 1),
    row(keys::DispFD1, Check, "1").within(0, 1),
    row(keys::ShowCurLine, Check, "1").within(0, 1),
    row(keys::DblClickRegion, Bool, "False"),
    row(keys::Fm1_2, Bool, "False"),
    row(keys::Fm1_3, Bool, "False"),
    row(keys::ObjRectSS, Check, "1").within(0, 1),
    row(keys::CatchCM, Bool, "True"),
    row(keys::CMBGColor, Colour, "").defaultFrom(DefaultRule::EdBackColor).noWriteBack(),
    row(keys::WebPageSS, Check, "1").within(0, 1),
    row(keys::WPStart, Int, "1").within(0, 1),
    row(keys::WPLHType, Int, "0").oneElseZero(),
    row(keys::WPLHPages, Int, "2"),
    row(keys::WPLHPixels, Int, "1024"),

    // Hotkeys 0 to 5
    trayHost(keys::HotKeyOK[0], Bool, "True"),
    trayHost(keys::HotKeyCtrl[0], Bool, "True"),
    trayHost(keys::HotKeyShift[0], Bool, "True"),
    trayHost(keys::HotKeyAlt[0], Bool, "False"),
    trayHost(keys::HotKeyItem[0], Int, "2"),
    trayHost(keys::HotKeyOK[1], Bool, "True"),
    trayHost(keys::HotKeyCtrl[1], Bool, "True"),
    trayHost(keys::HotKeyShift[1], Bool, "True"),
    trayHost(keys::HotKeyAlt[1], Bool, "False"),
    trayHost(keys::HotKeyItem[1], Int, "17"),
    trayHost(keys::HotKeyOK[2], Bool, "True"),
    trayHost(keys::HotKeyCtrl[2], Bool, "True"),
    trayHost(keys::HotKeyShift[2], Bool, "True"),
    trayHost(keys::HotKeyAlt[2], Bool, "False"),
    trayHost(keys::HotKeyItem[2], Int, "26"),
    trayHost(keys::HotKeyOK[3], Bool, "True"),
    trayHost(keys::HotKeyCtrl[3], Bool, "True"),
    trayHost(keys::HotKeyShift[3], Bool, "True"),
    trayHost(keys::HotKeyAlt[3], Bool, "False"),
    trayHost(keys::HotKeyItem[3], Int, "27"),
    trayHost(keys::HotKeyOK[4], Bool, "True"),
    trayHost(keys::HotKeyCtrl[4], Bool, "True"),
    trayHost(keys::HotKeyShift[4], Bool, "True"),
    trayHost(keys::HotKeyAlt[4], Bool, "False"),
    trayHost(keys::HotKeyItem[4], Int, "28"),
    trayHost(keys::HotKeyOK[5], Bool, "True"),
    trayHost(keys::HotKeyCtrl[5], Bool, "True"),
    trayHost(keys::HotKeyShift[5], Bool, "True"),
    trayHost(keys::HotKeyAlt[5], Bool, "False"),
    trayHost(keys::HotKeyItem[5], Int, "29"),

    // Watermark
    row(keys::isWM, Bool, "False"),
    row(keys::isMarkPic, Bool, "False"),
    row(keys::isMarkText, Bool, "False"),
    row(keys::isMarkDate, Bool, "False"),
    row(keys::MarkDateType, Int, "0"),
    row(keys::MarkDateStyle, Int, "0"),
    row(keys::isMD7, Bool, "False"),
    row(keys::MDOK, Bool, "False"),
    row(keys::MarkPicOpenDir1, Text, "").defaultFrom(DefaultRule::AppDir),
    row(keys::MarkPicFileName, Text, ""),
    row(keys::MarkPicPos, Int, "4"),
    row(keys::MarkPicOpacity, Real, "50"),
    row(keys::MarkTextText, Text, "紫晶鹿截屏").cutTo(100),
    row(keys::MarkTextColor, Colour, "").defaultFrom(DefaultRule::EdForeColorOr255),
    row(keys::MarkTextFontName, Text, "黑体"),
    row(keys::MarkTextFontSize, Real, "42"),
    row(keys::MarkTextFontBold, Bool, "False"),
    row(keys::MarkTextFontItalic, Bool, "False"),
    row(keys::MarkTextFontUnderline, Bool, "False"),
    row(keys::MarkTextFontAngle, Real, "0"),

    // Editor
    editor(keys::edForeColor, Colour, "0"),
    editor(keys::edBackColor, Colour, "16777215"),
    editor(keys::FontName, Text, "宋体"),
    editor(keys::FontSize, Real, "12"),
    editor(keys::FontBold, Bool, "False"),
    editor(keys::FontItalic, Bool, "False"),
    editor(keys::FontUnderline, Bool, "False"),
    editor(keys::FontShadow, Bool, "False"),
    editor(keys::FontAlign, Int, "2"),
    editor(keys::FontVAlign, Int, "2"),
    editor(keys::Grid, Bool, "True"),
    editor(keys::Plotbar, Bool, "True"),
    editor(keys::statusbar, Bool, "True"),
    editor(keys::toolbar, Bool, "True"),
    editor(keys::TxtLbl, Bool, "True"),
    editor(keys::ws, Int, "0"),
    editor(keys::ww, Int, "11520"),
    editor(keys::wh, Int, "8550"),
    editor(keys::wl, Int, "").defaultFrom(DefaultRule::Runtime),
    editor(keys::wt, Int, "").defaultFrom(DefaultRule::Runtime),
    editor(keys::SLSIdx, Int, "1"),
    editor(keys::ALSIdx, Int, "1"),
    editor(keys::ASIdx, Int, "0"),
    editor(keys::BSIdx, Int, "0"),
    editor(keys::GSIdx, Int, "0"),
    editor(keys::OSIdx, Int, "0"),
    editor(keys::RRSIdx, Int, "0"),
    editor(keys::RSIdx, Int, "0"),
    editor(keys::SSIdx, Int, "0"),
    editor(keys::TSIdx, Int, "0"),
    // Widths of rectangle, ellipse, rounded rectangle, line, eraser, brush, spray size, spray density, arrow.
    editor(keys::rbw[0], Int, "2"),
    editor(keys::rbw[1], Int, "2"),
    editor(keys::rbw[2], Int, "2"),
    editor(keys::rbw[3], Int, "2"),
    editor(keys::rbw[4], Int, "5"),
    editor(keys::rbw[5], Int, "5"),
    editor(keys::rbw[6], Int, "20"),
    editor(keys::rbw[7], Int, "10"),
    editor(keys::rbw[8], Int, "2"),
    editor(keys::CustomStampDir, Text, "").defaultFrom(DefaultRule::AppDir),
    editor(keys::sideType, Int, "1"),
    editor(keys::sideWidth, Int, "2"),
    editor(keys::RPBGColor, Colour, "").defaultFrom(DefaultRule::EdBackColor).noWriteBack(),
    editor(keys::PaletteType, Int, "0").noWriteBack(),
    editor(keys::MosaicSize, Int, "10").within(2, 100),  // the mosaic's block size in pixels

    // Skins
    row(keys::SkinFile, Text, "adamant.rs").noWriteBack(),
    row(keys::Aero, Bool, "False").noWriteBack(),

    // Promotions
    row(keys::showAD, Bool, "True"),
    row(keys::showPopWin, Bool, "True"),
    row(keys::showMessage, Bool, "True"),
    row(keys::showUserCenter, Bool, "True").noWriteBack(),
    row(keys::UWU, Bool, "False"),
    row(keys::ADT, Text, "").noWriteBack(),
    row(keys::AID, Text, "").noWriteBack(),
    row(keys::AST, Text, "").noWriteBack(),
};

}  // namespace

// The span views the static array, so it stays valid for the whole run and keeps catalogue order.
std::span<const SettingSpec> settingsCatalogue() {
  return kCatalogue;
}

// Linear scan comparing the UTF-16 key with each Latin-1 row key, case-sensitively and by exact
// length. If two rows had the same key, the first one would be returned.
const SettingSpec* findSetting(QStringView key) {
  for (const SettingSpec& spec : kCatalogue) {
    if (key == QLatin1StringView(spec.key)) return &spec;
  }
  // Unknown keys, wrong case and the empty key all end here.
  return nullptr;
}

}  // namespace pictoly
