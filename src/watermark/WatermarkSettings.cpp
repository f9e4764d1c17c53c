/*
 * Moves watermark settings between the stored values and the in-memory struct, and decides which
 * marks a capture gets. load reads every key, cuts the text to kMaxTextLength characters, caps the
 * font size and turns off a picture mark whose picture cannot be used. storeLook and storeSwitches
 * write the two halves back separately.
 */
#include "watermark/WatermarkSettings.h"

#include "settings/SettingValues.h"
#include "watermark/WatermarkPicture.h"

namespace pictoly {

// Each flag follows its own switch; isWM is not looked at here but in marksToDraw.
MarkFlags WatermarkSettings::globalMarks() const {
  MarkFlags marks;
  marks.setFlag(Mark::Picture, markPicture);
  marks.setFlag(Mark::Text, markText);
  marks.setFlag(Mark::DateStamp, markDate);
  return marks;
}

WatermarkSettings WatermarkSettings::load(const SettingValues& settings) {
  WatermarkSettings w;
  w.isWM = settings.boolValue(keys::isWM);
  w.markDate = settings.boolValue(keys::isMarkDate);
  w.markPicture = settings.boolValue(keys::isMarkPic);
  w.markText = settings.boolValue(keys::isMarkText);
  w.dateType = settings.intValue(keys::MarkDateType);
  w.dateStyle = settings.intValue(keys::MarkDateStyle);
  w.pictureFolder = settings.text(keys::MarkPicOpenDir1);
  w.pictureFileName = settings.text(keys::MarkPicFileName);
  w.picturePosition = settings.intValue(keys::MarkPicPos);
  w.pictureOpacity = settings.realValue(keys::MarkPicOpacity);
  w.text = settings.text(keys::MarkTextText).left(kMaxTextLength);
  // The colour passes through a signed int both ways: this cast and the qint32 cast in storeLook
  // keep the same 32 bits.
  w.textColor = static_cast<quint32>(settings.intValue(keys::MarkTextColor));
  w.fontName = settings.text(keys::MarkTextFontName);
  // Only the upper bound is applied: 150 becomes 100, while smaller values, negative ones
  // included, stay as stored.
  w.fontSize = qMin(settings.realValue(keys::MarkTextFontSize), kMaxFontSize);
  w.bold = settings.boolValue(keys::MarkTextFontBold);
  w.italic = settings.boolValue(keys::MarkTextFontItalic);
  w.underline = settings.boolValue(keys::MarkTextFontUnderline);
  w.angle = settings.realValue(keys::MarkTextFontAngle);
  // The key itself is left as it is: the picture may come back before the next start.
  if (w.markPicture && (w.pictureFileName.isEmpty() || !watermarkPictureUsable(w.picturePath()))) w.markPicture = false;
  return w;
}

void WatermarkSettings::storeLook(SettingValues& settings) const {
  settings.setInt(keys::MarkDateType, dateType);
  settings.setInt(keys::MarkDateStyle, dateStyle);
  settings.setText(keys::MarkPicOpenDir1, pictureFolder);
  settings.setText(keys::MarkPicFileName, pictureFileName);
  settings.setInt(keys::MarkPicPos, picturePosition);
  settings.setReal(keys::MarkPicOpacity, pictureOpacity);
  settings.setInt(keys::MarkTextColor, static_cast<qint32>(textColor));
  settings.setText(keys::MarkTextText, text);
  settings.setText(keys::MarkTextFontName, fontName);
  settings.setReal(keys::MarkTextFontSize, fontSize);
  settings.setBool(keys::MarkTextFontBold, bold);
  settings.setBool(keys::MarkTextFontItalic, italic);
  settings.setBool(keys::MarkTextFontUnderline, underline);
  settings.setReal(keys::MarkTextFontAngle, angle);
}

void WatermarkSettings::storeSwitches(SettingValues& settings) const {
  settings.setBool(keys::isMarkDate, markDate);
  settings.setBool(keys::isMarkPic, markPicture);
  settings.setBool(keys::isMarkText, markText);
  // The master switch is derived: it is stored on when any of the three is on, and off when all
  // three are off.
  settings.setBool(keys::isWM, markDate || markPicture || markText);
}

MarkFlags marksToDraw(const WatermarkSettings& settings, bool isTask, MarkFlags taskMarks) {
  // A task's own marks are used even with isWM off. Outside a task, isWM off means no marks at
  // all.
  if (isTask) return taskMarks;
  return settings.isWM ? settings.globalMarks() : MarkFlags();
}

}  // namespace pictoly
