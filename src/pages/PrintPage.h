#pragma once

#include "settings/SettingKeys.h"

#include <QWidget>
#include <array>

namespace pictoly {

class PageBindings;
class PagePreview;
class SettingValues;

// The "打印" page: where the picture goes on the page (PrintPicPos), whether an oversized picture is
// scaled down (PrintScaleOption), the paper orientation (PageDirection) and a preview of the page.
// A click writes its key at once; changes made elsewhere (the editor's page setup) are shown.
class PrintPage final : public QWidget {
  Q_OBJECT
 public:
  explicit PrintPage(SettingValues& settings, QWidget* parent = nullptr);

  PagePreview* preview() const { return m_preview; }

 private:
  QWidget* buildPositionFrame();
  QWidget* buildChoiceFrame(const QString& title, const QString& hint, IntKey key, const char* name,
                            const std::array<const char*, 2>& captions);
  void showOptions();

  SettingValues& m_settings;
  PageBindings* m_bindings;
  PagePreview* m_preview = nullptr;
};

}  // namespace pictoly
