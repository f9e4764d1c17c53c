/*
 * Builds the print settings page: a 3 x 3 grid of position buttons and two pairs of radio buttons
 * beside the page preview. Each group writes its integer key when clicked, with the button id as
 * the value. Each group also follows its own key to show the checked button. The constructor
 * follows all three keys again to give the preview fresh PrintOptions, so a change from this page
 * or from elsewhere redraws it.
 */
#include "pages/PrintPage.h"

#include "pages/PageBindings.h"
#include "pages/PagePreview.h"
#include "settings/SettingValues.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pictoly {
namespace {

// Nine position buttons, one for each cell of the 3 x 3 grid.
constexpr int kPositions = 9;
constexpr int kPositionButtonSide = 26;

// Shows the checked button of `group` as `id` says; no button for an id out of range.
void showChoice(QButtonGroup* group, int id) {
  // button is null for an id with no button, such as a stored -1 or 9, and then every button is
  // shown unchecked.
  QAbstractButton* button = group->button(id);
  if (button) {
    // The group's signals are blocked while a stored value is being shown.
    const QSignalBlocker block(group);
    button->setChecked(true);
    return;
  }
  // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
  // off while all buttons are cleared and then restored.
  const bool exclusive = group->exclusive();
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(exclusive);
}

QGroupBox* frame(const QString& title, const QString& hint, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setStatusTip(hint);
  return box;
}

}  // namespace

PrintPage::PrintPage(SettingValues& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_bindings(new PageBindings(settings, this)) {
  setObjectName(QStringLiteral("PrintPage"));
  // The preview is made before the follow calls below, because showOptions uses it as soon as it
  // is registered.
  m_preview = new PagePreview(this);

  auto* choices = new QVBoxLayout;
  choices->addWidget(buildPositionFrame());
  choices->addWidget(buildChoiceFrame(QStringLiteral("图像尺寸选项"), QStringLiteral("设置打印超大图像时是否自动缩放"),
                                      keys::PrintScaleOption, "ZOOM1", {"原始尺寸", "自动缩放"}));
  choices->addWidget(buildChoiceFrame(QStringLiteral("纸张方向"), QStringLiteral("设置打印页面的纵向布局和横向布局"),
                                      keys::PageDirection, "PageDirection1", {"纵向(&O)", "横向(&A)"}));
  choices->addStretch();

  auto* previewColumn = new QVBoxLayout;
  previewColumn->addWidget(m_preview);
  previewColumn->addStretch();

  auto* layout = new QHBoxLayout(this);
  // Stretch factor 1 gives any spare width to the choices column; the preview keeps its fixed
  // size.
  layout->addLayout(choices, 1);
  layout->addLayout(previewColumn);

  // A change to any one of the three keys redraws the preview, with all three values read fresh
  // from the settings.
  for (const char* key : {keys::PrintPicPos, keys::PrintScaleOption, keys::PageDirection})
    m_bindings->follow(key, [this] { showOptions(); });
}

QWidget* PrintPage::buildPositionFrame() {
  const QString hint = QStringLiteral("设置图像打印到页面上的位置");
  QGroupBox* box = frame(QStringLiteral("图像位置"), hint, this);
  auto* group = new QButtonGroup(box);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  // Each button shows where on the page it puts the picture.
  const QString marks[kPositions] = {QStringLiteral("↖"), QStringLiteral("↑"), QStringLiteral("↗"),
                                     QStringLiteral("←"), QStringLiteral("●"), QStringLiteral("→"),
                                     QStringLiteral("↙"), QStringLiteral("↓"), QStringLiteral("↘")};
  for (int i = 0; i < kPositions; ++i) {
    auto* button = new QToolButton(box);
    // Object names PPST0 to PPST8 follow the button ids.
    button->setObjectName(QStringLiteral("PPST%1").arg(i));
    button->setText(marks[i]);
    button->setCheckable(true);
    button->setStatusTip(hint);
    button->setFixedSize(kPositionButtonSide, kPositionButtonSide);
    group->addButton(button, i);
    // i / 3 is the row and i % 3 the column, the same row-by-row reading the layout uses. So id 5
    // sits in row 1, column 2.
    grid->addWidget(button, i / 3, i % 3);
  }
  auto* row = new QHBoxLayout(box);
  row->addLayout(grid);
  row->addStretch();
  // idClicked fires only on user clicks, not on setChecked, so showChoice never writes back.
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { m_settings.setInt(keys::PrintPicPos, id); });
  m_bindings->follow(keys::PrintPicPos, [this, group] { showChoice(group, m_settings.intValue(keys::PrintPicPos)); });
  return box;
}

QWidget* PrintPage::buildChoiceFrame(const QString& title, const QString& hint, IntKey key, const char* name,
                                     const std::array<const char*, 2>& captions) {
  QGroupBox* box = frame(title, hint, this);
  auto* group = new QButtonGroup(box);
  auto* row = new QHBoxLayout(box);
  for (int i = 0; i < 2; ++i) {
    auto* button = new QRadioButton(QString::fromUtf8(captions[static_cast<std::size_t>(i)]), box);
    // Names are the given prefix followed by the id, e.g. "ZOOM1" gives "ZOOM10" and "ZOOM11".
    button->setObjectName(QStringLiteral("%1%2").arg(QLatin1StringView(name)).arg(i));
    button->setStatusTip(hint);
    // Ids 0 and 1 match the stored values; PrintOptions reads 1 as fit-to-page or as landscape.
    group->addButton(button, i);
    row->addWidget(button);
  }
  row->addStretch();
  connect(group, &QButtonGroup::idClicked, this, [this, key](int id) { m_settings.setInt(key, id); });
  // key is captured by value, so each frame follows its own key.
  m_bindings->follow(key, [this, group, key] { showChoice(group, m_settings.intValue(key)); });
  return box;
}

void PrintPage::showOptions() {
  // All three keys are read together, so the preview never mixes a new value with a stale one.
  m_preview->setOptions(PrintOptions::fromSettings(m_settings));
}

}  // namespace pictoly
