#pragma once

#include <QObject>
#include <functional>

class QDialog;
class QImage;
class QWidget;

namespace pictoly {

class ActionRegistry;
class BusyGate;
class EditorDocument;
class RedactionPreview;
class SettingValues;
struct RedactionArea;

// "马赛克" and "特效" of the editor's Image menu and toolbar: each merges what floats over the image,
// opens its dialog over the selection (the whole image without one) with the busy gate held, and on OK
// changes the area in one history state. Cancel, or an editor closed meanwhile, changes nothing.
class EditorRedactionCommands final : public QObject {
  Q_OBJECT
 public:
  struct Parts {
    ActionRegistry& actions;
    SettingValues& settings;  // the mosaic's block size
    BusyGate& gate;
    std::function<EditorDocument*()> document;  // null while no editor is open
    std::function<QWidget*()> owner;            // the editor window
  };
  explicit EditorRedactionCommands(Parts parts, QObject* parent = nullptr);

 private:
  // What a dialog chose, applied to the image: the area's new pixels.
  using Apply = std::function<QImage(const QDialog& dialog, const QImage& image, const RedactionArea& area)>;
  using MakeDialog = std::function<QDialog*(const RedactionPreview& preview, QWidget* owner)>;
  void run(const MakeDialog& make, const Apply& apply);

  Parts m_parts;
};

}  // namespace pictoly
