#pragma once

#include <QDialog>

class QRadioButton;

namespace pictoly {

class RedactionPreview;
class RedactionPreviewPane;
class RedactionStrength;

// "特效": a Gaussian blur with its radius or a sharpen with its amount, the selection (or the image)
// shown with it in the preview at every change.
class EffectsDialog final : public QDialog {
  Q_OBJECT
 public:
  enum class Effect { Blur, Sharpen };
  static constexpr int kDefaultRadius = 3;
  static constexpr int kDefaultAmount = 100;

  EffectsDialog(const RedactionPreview& preview, QWidget* parent);

  Effect effect() const;
  // The blur's radius in pixels, or the sharpen's amount in percent.
  int strength() const;

 private:
  void showChoice();

  const RedactionPreview& m_preview;
  QRadioButton* m_blur;
  QRadioButton* m_sharpen;
  RedactionStrength* m_radius;
  RedactionStrength* m_amount;
  RedactionPreviewPane* m_pane;
};

}  // namespace pictoly
