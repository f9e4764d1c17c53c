#pragma once

#include <QColor>
#include <QString>

namespace pictoly {

class IniFile;

// The update program's look: the skin named by `SkinFile` in skins/ (a style-sheet fragment in this
// engine), `Aero`, and the three colours it paints itself, from skins.sc or the built-in table.
struct UpdateSkin {
  static constexpr qint64 kMaxSkinBytes = 1024 * 1024;

  bool attached = false;  // the skin file was read
  QString styleSheet;     // the skin file's text when attached
  bool glass = false;     // Aero with a skin attached
  QColor window;          // invalid: the system's button face
  QColor windowText;
  QColor barFace;  // the face of the program's own progress bar
};

// A colour value of skins.sc: decimal or "&H" + hex digits, 0x00BBGGRR (red in the low byte). Invalid
// for a system colour (&H80000000 and up: the palette's own stays); black for a text that is no number.
QColor skinColour(const QString& text);

// Reads SkinFile and Aero from config.ini and attaches skins/ + SkinFile (lower case, a plain name);
// the colours come from the section of the attached skin ("pictoly.rs" when none) in skins.sc, each
// missing key from the table of that name.
UpdateSkin loadUpdateSkin(const IniFile& config, const IniFile& skinsCatalogue, const QString& skinsDir);

}  // namespace pictoly
