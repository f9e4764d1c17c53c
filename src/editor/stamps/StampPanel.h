#pragma once

#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QListWidget;
class QToolButton;

namespace pictoly {

class StampLibrary;

// The stamp tool's options: the category drop-down, the custom-folder button and the thumbnail list
// of the category shown. The thumbnails are decoded off the interface's thread, so a large folder
// lists at once and fills in.
class StampPanel final : public QWidget {
  Q_OBJECT
 public:
  // Asks for a folder with the given text, starting at the given folder; nothing when cancelled.
  using FolderPicker = std::function<std::optional<QString>(const QString& text, const QString& start)>;

  StampPanel(StampLibrary& library, FolderPicker pickFolder, QWidget* parent = nullptr);
  ~StampPanel() override;

  // What the folder dialog says.
  static QString folderDialogText();

  QComboBox* categoryBox() const { return m_categories; }
  QToolButton* folderButton() const { return m_folderButton; }
  QListWidget* stampList() const { return m_list; }
  // Every thumbnail of the list shown has been decoded.
  bool thumbnailsReady() const { return m_pending == 0; }

 private:
  void showCategories();
  void showStamps();
  void showChosen(int index);
  void thumbnailDecoded(int generation, const QString& path, const QImage& thumbnail);

  StampLibrary& m_library;
  FolderPicker m_pickFolder;
  QComboBox* m_categories = nullptr;
  QToolButton* m_folderButton = nullptr;
  QListWidget* m_list = nullptr;
  // The list a decoding job works for; a job of an older list stops.
  std::shared_ptr<std::atomic<int>> m_generation = std::make_shared<std::atomic<int>>(0);
  int m_pending = 0;
  bool m_showing = false;
};

}  // namespace pictoly
