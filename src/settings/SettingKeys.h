#pragma once

#include <QtGlobal>
#include <array>

class QString;

namespace pictoly {

// A key of section "Setting": its name together with the type of its value, so that reading or writing
// it as another type is a compile error. It converts to its name for code that handles keys of any type
// (check-box bindings, lists of keys, the catalogue).
template <typename T>
struct SettingKey {
  using Value = T;
  const char* name;

  constexpr operator const char*() const { return name; }
};

using BoolKey = SettingKey<bool>;
using IntKey = SettingKey<qint32>;  // Int, Check and Colour keys
using RealKey = SettingKey<double>;
using TextKey = SettingKey<QString>;

}  // namespace pictoly

// The keys of section "Setting". Use these instead of string literals so a misspelt key, or a key read
// as another type, is a compile error.
namespace pictoly::keys {

// The identifier is the key's own spelling.
#define PICTOLY_SETTING_KEY(type, name) inline constexpr type##Key name{#name};

// Application core and capture
PICTOLY_SETTING_KEY(Bool, MinStart)
PICTOLY_SETTING_KEY(Int, ClsBtnExit)
PICTOLY_SETTING_KEY(Bool, DblClickCatch)
PICTOLY_SETTING_KEY(Int, SelTabIndex)
PICTOLY_SETTING_KEY(Bool, AutoRun)
PICTOLY_SETTING_KEY(Bool, CheckUpdate)
PICTOLY_SETTING_KEY(Int, SnapMode)
PICTOLY_SETTING_KEY(Int, OutMode)
PICTOLY_SETTING_KEY(Bool, WithPreview)
PICTOLY_SETTING_KEY(Bool, WithMouse)
PICTOLY_SETTING_KEY(Bool, HideWin)
PICTOLY_SETTING_KEY(Bool, IsDelay)
PICTOLY_SETTING_KEY(Text, DelayTime)
PICTOLY_SETTING_KEY(Bool, ShowCountDown)
PICTOLY_SETTING_KEY(Int, CDLeft)
PICTOLY_SETTING_KEY(Int, CDTop)
PICTOLY_SETTING_KEY(Bool, PlayOK)
PICTOLY_SETTING_KEY(Bool, GrayScaleImg)
PICTOLY_SETTING_KEY(Int, SnapMonitor)
PICTOLY_SETTING_KEY(Text, gw)
PICTOLY_SETTING_KEY(Text, gh)

// Naming and saving
PICTOLY_SETTING_KEY(Int, ImgMM)
PICTOLY_SETTING_KEY(Text, ImgMB)
PICTOLY_SETTING_KEY(Text, ImgMBNew)
PICTOLY_SETTING_KEY(Int, StartValue1)
PICTOLY_SETTING_KEY(Text, SaveDir)
PICTOLY_SETTING_KEY(Bool, IsConfirmFileName)
PICTOLY_SETTING_KEY(Int, SaveType)
PICTOLY_SETTING_KEY(Text, SaveTypeNew)
PICTOLY_SETTING_KEY(Int, cpq)
PICTOLY_SETTING_KEY(Int, PNGBitDepth)
PICTOLY_SETTING_KEY(Text, SaveDir1)
PICTOLY_SETTING_KEY(Text, OpenDir1)
PICTOLY_SETTING_KEY(Int, PrintScaleOption)
PICTOLY_SETTING_KEY(Int, PrintPicPos)
PICTOLY_SETTING_KEY(Int, PageDirection)
PICTOLY_SETTING_KEY(Text, ExtImgEditDir)
PICTOLY_SETTING_KEY(Text, PrevWallpaper)
PICTOLY_SETTING_KEY(Int, PrevWallStyle)
PICTOLY_SETTING_KEY(Int, HistRecType)
PICTOLY_SETTING_KEY(Int, HistViewType)

// Interactive capture
PICTOLY_SETTING_KEY(Int, DispFD)
PICTOLY_SETTING_KEY(Int, DispFD1)
PICTOLY_SETTING_KEY(Int, ShowCurLine)
PICTOLY_SETTING_KEY(Bool, DblClickRegion)
PICTOLY_SETTING_KEY(Bool, Fm1_2)
PICTOLY_SETTING_KEY(Bool, Fm1_3)
PICTOLY_SETTING_KEY(Int, ObjRectSS)
PICTOLY_SETTING_KEY(Bool, CatchCM)
PICTOLY_SETTING_KEY(Int, CMBGColor)
PICTOLY_SETTING_KEY(Int, WebPageSS)
PICTOLY_SETTING_KEY(Int, WPStart)
PICTOLY_SETTING_KEY(Int, WPLHType)
PICTOLY_SETTING_KEY(Int, WPLHPages)
PICTOLY_SETTING_KEY(Int, WPLHPixels)

// Watermark
PICTOLY_SETTING_KEY(Bool, isWM)
PICTOLY_SETTING_KEY(Bool, isMarkPic)
PICTOLY_SETTING_KEY(Bool, isMarkText)
PICTOLY_SETTING_KEY(Bool, isMarkDate)
PICTOLY_SETTING_KEY(Int, MarkDateType)
PICTOLY_SETTING_KEY(Int, MarkDateStyle)
PICTOLY_SETTING_KEY(Bool, isMD7)
PICTOLY_SETTING_KEY(Bool, MDOK)
PICTOLY_SETTING_KEY(Text, MarkPicOpenDir1)
PICTOLY_SETTING_KEY(Text, MarkPicFileName)
PICTOLY_SETTING_KEY(Int, MarkPicPos)
PICTOLY_SETTING_KEY(Real, MarkPicOpacity)
PICTOLY_SETTING_KEY(Text, MarkTextText)
PICTOLY_SETTING_KEY(Int, MarkTextColor)
PICTOLY_SETTING_KEY(Text, MarkTextFontName)
PICTOLY_SETTING_KEY(Real, MarkTextFontSize)
PICTOLY_SETTING_KEY(Bool, MarkTextFontBold)
PICTOLY_SETTING_KEY(Bool, MarkTextFontItalic)
PICTOLY_SETTING_KEY(Bool, MarkTextFontUnderline)
PICTOLY_SETTING_KEY(Real, MarkTextFontAngle)

// Editor
PICTOLY_SETTING_KEY(Int, edForeColor)
PICTOLY_SETTING_KEY(Int, edBackColor)
PICTOLY_SETTING_KEY(Text, FontName)
PICTOLY_SETTING_KEY(Real, FontSize)
PICTOLY_SETTING_KEY(Bool, FontBold)
PICTOLY_SETTING_KEY(Bool, FontItalic)
PICTOLY_SETTING_KEY(Bool, FontUnderline)
PICTOLY_SETTING_KEY(Bool, FontShadow)
PICTOLY_SETTING_KEY(Int, FontAlign)
PICTOLY_SETTING_KEY(Int, FontVAlign)
PICTOLY_SETTING_KEY(Bool, Grid)
PICTOLY_SETTING_KEY(Bool, Plotbar)
PICTOLY_SETTING_KEY(Bool, statusbar)
PICTOLY_SETTING_KEY(Bool, toolbar)
PICTOLY_SETTING_KEY(Bool, TxtLbl)
PICTOLY_SETTING_KEY(Int, ws)
PICTOLY_SETTING_KEY(Int, ww)
PICTOLY_SETTING_KEY(Int, wh)
PICTOLY_SETTING_KEY(Int, wl)
PICTOLY_SETTING_KEY(Int, wt)
PICTOLY_SETTING_KEY(Int, SLSIdx)
PICTOLY_SETTING_KEY(Int, ALSIdx)
PICTOLY_SETTING_KEY(Int, ASIdx)
PICTOLY_SETTING_KEY(Int, BSIdx)
PICTOLY_SETTING_KEY(Int, GSIdx)
PICTOLY_SETTING_KEY(Int, OSIdx)
PICTOLY_SETTING_KEY(Int, RRSIdx)
PICTOLY_SETTING_KEY(Int, RSIdx)
PICTOLY_SETTING_KEY(Int, SSIdx)
PICTOLY_SETTING_KEY(Int, TSIdx)
PICTOLY_SETTING_KEY(Text, CustomStampDir)
PICTOLY_SETTING_KEY(Int, sideType)
PICTOLY_SETTING_KEY(Int, sideWidth)
PICTOLY_SETTING_KEY(Int, RPBGColor)
PICTOLY_SETTING_KEY(Int, PaletteType)
PICTOLY_SETTING_KEY(Int, MosaicSize)

// Skins
PICTOLY_SETTING_KEY(Text, SkinFile)
PICTOLY_SETTING_KEY(Bool, Aero)

// Promotions
PICTOLY_SETTING_KEY(Bool, showAD)
PICTOLY_SETTING_KEY(Bool, showPopWin)
PICTOLY_SETTING_KEY(Bool, showMessage)
PICTOLY_SETTING_KEY(Bool, showUserCenter)
PICTOLY_SETTING_KEY(Bool, UWU)
PICTOLY_SETTING_KEY(Text, ADT)
PICTOLY_SETTING_KEY(Text, AID)
PICTOLY_SETTING_KEY(Text, AST)

#undef PICTOLY_SETTING_KEY

// Drawing tool widths rbw0..rbw8 and the six hotkeys (0 global capture, 1 repeat last capture, 2 whole
// screen, 3 active window, 4 selected region, 5 fixed region).
inline constexpr std::array<IntKey, 9> rbw{"rbw0", "rbw1", "rbw2", "rbw3", "rbw4", "rbw5", "rbw6", "rbw7", "rbw8"};
inline constexpr std::array<BoolKey, 6> HotKeyOK{"HotKeyOK0", "HotKeyOK1", "HotKeyOK2",
                                                 "HotKeyOK3", "HotKeyOK4", "HotKeyOK5"};
inline constexpr std::array<BoolKey, 6> HotKeyCtrl{"HotKeyCtrl0", "HotKeyCtrl1", "HotKeyCtrl2",
                                                   "HotKeyCtrl3", "HotKeyCtrl4", "HotKeyCtrl5"};
inline constexpr std::array<BoolKey, 6> HotKeyShift{"HotKeyShift0", "HotKeyShift1", "HotKeyShift2",
                                                    "HotKeyShift3", "HotKeyShift4", "HotKeyShift5"};
inline constexpr std::array<BoolKey, 6> HotKeyAlt{"HotKeyAlt0", "HotKeyAlt1", "HotKeyAlt2",
                                                  "HotKeyAlt3", "HotKeyAlt4", "HotKeyAlt5"};
inline constexpr std::array<IntKey, 6> HotKeyItem{"HotKeyItem0", "HotKeyItem1", "HotKeyItem2",
                                                  "HotKeyItem3", "HotKeyItem4", "HotKeyItem5"};

}  // namespace pictoly::keys
