#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <array>
#include <cstddef>

class QComboBox;
class QToolButton;
class QWidget;

// The font controls the watermark window and the text tool's dialog share.
namespace pictoly::fontboxes {

struct StyleToggle {
  const char* letter;
  const char* tooltip;
  Qt::Key key;  // with Ctrl
};
// Bold, italic, underline, shadow (the watermark has no shadow).
inline constexpr std::array<StyleToggle, 4> kStyleToggles{{
    {"B", "粗体(Ctrl+B)", Qt::Key_B},
    {"I", "斜体(Ctrl+I)", Qt::Key_I},
    {"U", "下划线(Ctrl+U)", Qt::Key_U},
    {"影", "阴影(Ctrl+W)", Qt::Key_W},
}};

// An editable box of the installed font families, typed text at most 50 characters; typed names
// are not added to the list.
QComboBox* nameBox(const QStringList& families, const QString& objectName, QWidget* parent);
// An editable box of the font sizes, typed text at most 4 characters.
QComboBox* sizeBox(const QStringList& sizes, const QString& objectName, QWidget* parent);
// The checkable toggle of kStyleToggles[index], its letter drawn in its style.
QToolButton* styleToggle(std::size_t index, const QString& objectName, QWidget* parent);

}  // namespace pictoly::fontboxes
