#pragma once

#include <array>

// Names of the keys of section "Setting". Use these instead of string literals so a misspelt key is a
// compile error.
namespace pictoly::keys {

// The identifier is the key's own spelling.
#define PICTOLY_SETTING_KEY(name) inline constexpr const char* name = #name;

// Application core and capture
PICTOLY_SETTING_KEY(MinStart)
PICTOLY_SETTING_KEY(ClsBtnExit)
PICTOLY_SETTING_KEY(DblClickCatch)
PICTOLY_SETTING_KEY(SelTabIndex)
PICTOLY_SETTING_KEY(AutoRun)
PICTOLY_SETTING_KEY(CheckUpdate)
PICTOLY_SETTING_KEY(SnapMode)
PICTOLY_SETTING_KEY(OutMode)
PICTOLY_SETTING_KEY(WithPreview)
PICTOLY_SETTING_KEY(WithMouse)
PICTOLY_SETTING_KEY(HideWin)
PICTOLY_SETTING_KEY(IsDelay)
PICTOLY_SETTING_KEY(DelayTime)
PICTOLY_SETTING_KEY(ShowCountDown)
PICTOLY_SETTING_KEY(CDLeft)
PICTOLY_SETTING_KEY(CDTop)
PICTOLY_SETTING_KEY(PlayOK)
PICTOLY_SETTING_KEY(GrayScaleImg)
PICTOLY_SETTING_KEY(SnapMonitor)
PICTOLY_SETTING_KEY(gw)
PICTOLY_SETTING_KEY(gh)

// Naming and saving
PICTOLY_SETTING_KEY(ImgMM)
PICTOLY_SETTING_KEY(ImgMB)
PICTOLY_SETTING_KEY(ImgMBNew)
PICTOLY_SETTING_KEY(StartValue1)
PICTOLY_SETTING_KEY(SaveDir)
PICTOLY_SETTING_KEY(IsConfirmFileName)
PICTOLY_SETTING_KEY(SaveType)
PICTOLY_SETTING_KEY(SaveTypeNew)
PICTOLY_SETTING_KEY(cpq)
PICTOLY_SETTING_KEY(PNGBitDepth)
PICTOLY_SETTING_KEY(SaveDir1)
PICTOLY_SETTING_KEY(OpenDir1)
PICTOLY_SETTING_KEY(PrintScaleOption)
PICTOLY_SETTING_KEY(PrintPicPos)
PICTOLY_SETTING_KEY(PageDirection)
PICTOLY_SETTING_KEY(ExtImgEditDir)
PICTOLY_SETTING_KEY(PrevWallpaper)
PICTOLY_SETTING_KEY(PrevWallStyle)
PICTOLY_SETTING_KEY(HistRecType)
PICTOLY_SETTING_KEY(HistViewType)

// Interactive capture
PICTOLY_SETTING_KEY(DispFD)
PICTOLY_SETTING_KEY(DispFD1)
PICTOLY_SETTING_KEY(ShowCurLine)
PICTOLY_SETTING_KEY(DblClickRegion)
PICTOLY_SETTING_KEY(Fm1_2)
PICTOLY_SETTING_KEY(Fm1_3)
PICTOLY_SETTING_KEY(ObjRectSS)
PICTOLY_SETTING_KEY(CatchCM)
PICTOLY_SETTING_KEY(CMBGColor)
PICTOLY_SETTING_KEY(WebPageSS)
PICTOLY_SETTING_KEY(WPStart)
PICTOLY_SETTING_KEY(WPLHType)
PICTOLY_SETTING_KEY(WPLHPages)
PICTOLY_SETTING_KEY(WPLHPixels)

// Watermark
PICTOLY_SETTING_KEY(isWM)
PICTOLY_SETTING_KEY(isMarkPic)
PICTOLY_SETTING_KEY(isMarkText)
PICTOLY_SETTING_KEY(isMarkDate)
PICTOLY_SETTING_KEY(MarkDateType)
PICTOLY_SETTING_KEY(MarkDateStyle)
PICTOLY_SETTING_KEY(isMD7)
PICTOLY_SETTING_KEY(MDOK)
PICTOLY_SETTING_KEY(MarkPicOpenDir1)
PICTOLY_SETTING_KEY(MarkPicFileName)
PICTOLY_SETTING_KEY(MarkPicPos)
PICTOLY_SETTING_KEY(MarkPicOpacity)
PICTOLY_SETTING_KEY(MarkTextText)
PICTOLY_SETTING_KEY(MarkTextColor)
PICTOLY_SETTING_KEY(MarkTextFontName)
PICTOLY_SETTING_KEY(MarkTextFontSize)
PICTOLY_SETTING_KEY(MarkTextFontBold)
PICTOLY_SETTING_KEY(MarkTextFontItalic)
PICTOLY_SETTING_KEY(MarkTextFontUnderline)
PICTOLY_SETTING_KEY(MarkTextFontAngle)

// Editor
PICTOLY_SETTING_KEY(edForeColor)
PICTOLY_SETTING_KEY(edBackColor)
PICTOLY_SETTING_KEY(FontName)
PICTOLY_SETTING_KEY(FontSize)
PICTOLY_SETTING_KEY(FontBold)
PICTOLY_SETTING_KEY(FontItalic)
PICTOLY_SETTING_KEY(FontUnderline)
PICTOLY_SETTING_KEY(FontShadow)
PICTOLY_SETTING_KEY(FontAlign)
PICTOLY_SETTING_KEY(FontVAlign)
PICTOLY_SETTING_KEY(Grid)
PICTOLY_SETTING_KEY(Plotbar)
PICTOLY_SETTING_KEY(statusbar)
PICTOLY_SETTING_KEY(toolbar)
PICTOLY_SETTING_KEY(TxtLbl)
PICTOLY_SETTING_KEY(ws)
PICTOLY_SETTING_KEY(ww)
PICTOLY_SETTING_KEY(wh)
PICTOLY_SETTING_KEY(wl)
PICTOLY_SETTING_KEY(wt)
PICTOLY_SETTING_KEY(SLSIdx)
PICTOLY_SETTING_KEY(ALSIdx)
PICTOLY_SETTING_KEY(ASIdx)
PICTOLY_SETTING_KEY(BSIdx)
PICTOLY_SETTING_KEY(GSIdx)
PICTOLY_SETTING_KEY(OSIdx)
PICTOLY_SETTING_KEY(RRSIdx)
PICTOLY_SETTING_KEY(RSIdx)
PICTOLY_SETTING_KEY(SSIdx)
PICTOLY_SETTING_KEY(TSIdx)
PICTOLY_SETTING_KEY(CustomStampDir)
PICTOLY_SETTING_KEY(sideType)
PICTOLY_SETTING_KEY(sideWidth)
PICTOLY_SETTING_KEY(RPBGColor)
PICTOLY_SETTING_KEY(PaletteType)

// Skins
PICTOLY_SETTING_KEY(SkinFile)
PICTOLY_SETTING_KEY(Aero)

// Promotions
PICTOLY_SETTING_KEY(showAD)
PICTOLY_SETTING_KEY(showPopWin)
PICTOLY_SETTING_KEY(showMessage)
PICTOLY_SETTING_KEY(showUserCenter)
PICTOLY_SETTING_KEY(UWU)
PICTOLY_SETTING_KEY(ADT)
PICTOLY_SETTING_KEY(AID)
PICTOLY_SETTING_KEY(AST)

#undef PICTOLY_SETTING_KEY

// Drawing tool widths rbw0..rbw8 and the six hotkeys (0 global capture, 1 repeat last capture, 2 whole
// screen, 3 active window, 4 selected region, 5 fixed region).
inline constexpr std::array<const char*, 9> rbw{"rbw0", "rbw1", "rbw2", "rbw3", "rbw4", "rbw5", "rbw6", "rbw7", "rbw8"};
inline constexpr std::array<const char*, 6> HotKeyOK{"HotKeyOK0", "HotKeyOK1", "HotKeyOK2",
                                                     "HotKeyOK3", "HotKeyOK4", "HotKeyOK5"};
inline constexpr std::array<const char*, 6> HotKeyCtrl{"HotKeyCtrl0", "HotKeyCtrl1", "HotKeyCtrl2",
                                                       "HotKeyCtrl3", "HotKeyCtrl4", "HotKeyCtrl5"};
inline constexpr std::array<const char*, 6> HotKeyShift{"HotKeyShift0", "HotKeyShift1", "HotKeyShift2",
                                                        "HotKeyShift3", "HotKeyShift4", "HotKeyShift5"};
inline constexpr std::array<const char*, 6> HotKeyAlt{"HotKeyAlt0", "HotKeyAlt1", "HotKeyAlt2",
                                                      "HotKeyAlt3", "HotKeyAlt4", "HotKeyAlt5"};
inline constexpr std::array<const char*, 6> HotKeyItem{"HotKeyItem0", "HotKeyItem1", "HotKeyItem2",
                                                       "HotKeyItem3", "HotKeyItem4", "HotKeyItem5"};

}  // namespace pictoly::keys
