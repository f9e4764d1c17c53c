/*
 * Builds the effects dialog and keeps its preview in step with its controls. Every change of
 * effect or strength calls showChoice, which decides which strength row is visible and renders the
 * preview from RedactionPreview. effect and strength read the controls whenever the caller asks
 * for the result.
 */
#include "editor/dialogs/EffectsDialog.h"

#include "editor/dialogs/RedactionDialogParts.h"
#include "editor/redaction/RedactionPreview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pictoly {

EffectsDialog::EffectsDialog(const RedactionPreview& preview, QWidget* parent) : QDialog(parent), m_preview(preview) {
  setUpEditorDialog(*this, QStringLiteral("FrmEffects"), QStringLiteral("特效"));
  auto* choice = new QGroupBox(QStringLiteral("效果"), this);
  m_blur = new QRadioButton(QStringLiteral("高斯模糊(&G)"), choice);
  m_blur->setObjectName(QStringLiteral("OptBlur"));
  m_blur->setChecked(true);
  m_sharpen = new QRadioButton(QStringLiteral("锐化(&H)"), choice);
  m_sharpen->setObjectName(QStringLiteral("OptSharpen"));
  auto* choiceRow = new QHBoxLayout(choice);
  choiceRow->addWidget(m_blur);
  choiceRow->addWidget(m_sharpen);
  choiceRow->addStretch();

  m_radius = new RedactionStrength({QStringLiteral("半径(&R):"), QStringLiteral("像素"), "Radius", 1, 50},
                                   kDefaultRadius, this);
  m_amount = new RedactionStrength({QStringLiteral("数量(&A):"), QStringLiteral("%"), "Amount", 10, 500},
                                   kDefaultAmount, this);
  QWidget* previewBox = previewFrame(this, m_pane);

  // Only m_blur is watched. The two radio buttons share a parent and are auto-exclusive, so
  // picking sharpen unchecks blur, and toggled fires then too.
  connect(m_blur, &QRadioButton::toggled, this, &EffectsDialog::showChoice);
  connect(m_radius, &RedactionStrength::changed, this, &EffectsDialog::showChoice);
  connect(m_amount, &RedactionStrength::changed, this, &EffectsDialog::showChoice);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(choice);
  layout->addWidget(m_radius);
  layout->addWidget(m_amount);
  layout->addWidget(previewBox);
  layout->addWidget(okCancelButtons(*this));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Called once here so that row visibility and the preview match the initial choice, blur, before
  // the dialog shows.
  showChoice();
}

EffectsDialog::Effect EffectsDialog::effect() const {
  return m_blur->isChecked() ? Effect::Blur : Effect::Sharpen;
}

int EffectsDialog::strength() const {
  // The hidden row keeps its value, so switching back restores the strength that was set before.
  return effect() == Effect::Blur ? m_radius->value() : m_amount->value();
}

void EffectsDialog::showChoice() {
  const bool blur = effect() == Effect::Blur;
  // Only the chosen effect's strength is shown.
  m_radius->setVisible(blur);
  m_amount->setVisible(!blur);
  m_pane->setImage(blur ? m_preview.blurred(m_radius->value()) : m_preview.sharpened(m_amount->value()));
}

}  // namespace pictoly
