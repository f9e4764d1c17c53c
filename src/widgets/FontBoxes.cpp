/*
 * Builds the font controls: family and size combo boxes made by one helper that differ only in
 * their typed-length limit, and checkable tool buttons whose label is drawn in the style they
 * switch.
 */
#include "widgets/FontBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace pictoly::fontboxes {

namespace {

constexpr int kNameMaxLength = 50;
constexpr int kSizeMaxLength = 4;

QComboBox* editableBox(const QStringList& items, int maxLength, const QString& objectName, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(objectName);
  box->setEditable(true);
  // NoInsert keeps a typed entry out of the drop-down list.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(items);
  box->lineEdit()->setMaxLength(maxLength);
  return box;
}

}  // namespace

QComboBox* nameBox(const QStringList& families, const QString& objectName, QWidget* parent) {
  return editableBox(families, kNameMaxLength, objectName, parent);
}

QComboBox* sizeBox(const QStringList& sizes, const QString& objectName, QWidget* parent) {
  return editableBox(sizes, kSizeMaxLength, objectName, parent);
}

QToolButton* styleToggle(std::size_t index, const QString& objectName, QWidget* parent) {
  // at() throws std::out_of_range for an index of 4 or more.
  const StyleToggle& style = kStyleToggles.at(index);
  auto* toggle = new QToolButton(parent);
  toggle->setObjectName(objectName);
  toggle->setCheckable(true);
  toggle->setText(QString::fromUtf8(style.letter));
  toggle->setToolTip(QString::fromUtf8(style.tooltip));
  QFont look = toggle->font();
  // Index 3, the shadow, gets none of the three, so its letter is drawn plain.
  look.setBold(index == 0);
  look.setItalic(index == 1);
  look.setUnderline(index == 2);
  toggle->setFont(look);
  return toggle;
}

}  // namespace pictoly::fontboxes
