#pragma once

#include "watermark/MarkFlags.h"

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace pictoly {

class SettingValues;

// Date stamp content and look, as MarkDateType and MarkDateStyle store them.
enum class StampType { DateAndTime = 0, DateOnly = 1, TimeOnly = 2 };
enum class StampStyle { Classic = 0, HighContrast = 1 };

// The watermark settings of the run: loaded once at start-up and replaced only when the settings
// window is confirmed. Numbers keep what the file holds, even out of range (the renderer decides).
struct WatermarkSettings {
  bool isWM = false;  // master switch of ordinary captures
  bool markDate = false;
  bool markPicture = false;
  bool markText = false;

  int dateType = 0;   // StampType
  int dateStyle = 0;  // StampStyle

  QString pictureFolder;  // ends with '/'
  QString pictureFileName;
  int picturePosition = 4;     // 0-8, row by row
  double pictureOpacity = 50;  // percent

  QString text = QStringLiteral("紫晶鹿截屏");
  quint32 textColor = 255;  // 0x00BBGGRR
  QString fontName = QStringLiteral("黑体");
  double fontSize = 42;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  double angle = 0;  // degrees, -90 to 90; positive turns the text clockwise

  QString picturePath() const { return pictureFolder + pictureFileName; }
  // The marks the global switches ask for (the master switch aside).
  MarkFlags globalMarks() const;

  // The in-memory values of `settings`, with the rules of a load: a picture that cannot serve (no name,
  // no file, not a picture, too large) switches the picture mark off for the run; the size is capped.
  static WatermarkSettings load(const SettingValues& settings);
  // Stores everything but the four switches.
  void storeLook(SettingValues& settings) const;
  // Stores the three mark switches and the master switch as their "or".
  void storeSwitches(SettingValues& settings) const;
};

inline constexpr double kMaxFontSize = 100;
inline constexpr int kMaxTextLength = 100;

// Colours are stored as 0x00BBGGRR (red in the low byte).
inline QColor colourFromBgr(quint32 bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline quint32 bgrFromColour(const QColor& colour) {
  return quint32(colour.red()) | quint32(colour.green()) << 8 | quint32(colour.blue()) << 16;
}

// The marks to draw on one capture: a task's own choice, or the global switches under the master one.
MarkFlags marksToDraw(const WatermarkSettings& settings, bool isTask, MarkFlags taskMarks);

}  // namespace pictoly
