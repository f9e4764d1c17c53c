/*
 * Decides and records history entries for capture outputs. afterFileOutput maps the HistRecType
 * setting and the saved path to a Decision. recordFileOutput carries it out on a HistoryStore. The
 * remaining predicates tell the editor, external-editor copies and scheduled tasks whether to
 * record.
 */
#include "history/HistoryRecording.h"

#include <QImage>

#include "history/HistoryStore.h"
#include "output/SaveFolder.h"

namespace pictoly::HistoryRecording {

Decision afterFileOutput(int histRecType, const QString& savedPath) {
  // A name that marks an unsaved capture never counts as saved.
  const bool saved = !savedPath.isEmpty() && !isUnsavedCaptureName(savedPath);
  switch (histRecType) {
    case kHistRecAlways:
      // Under Always, a saved capture adds its own path and an unsaved one needs a copy.
      return saved ? Decision{false, savedPath} : Decision{true, {}};
    case kHistRecSavedOnly:
      return Decision{false, saved ? savedPath : QString()};
    case kHistRecUnsavedOnly:
      return Decision{!saved, {}};
    default:
      // kHistRecNever and unknown types return the default Decision, which adds nothing.
      return {};
  }
}

QString recordFileOutput(HistoryStore& store, int histRecType, const QString& savedPath, const QImage& image) {
  const Decision decision = afterFileOutput(histRecType, savedPath);
  // When no copy is made and no saved path applies, or saveUnsavedCopy returns an empty path,
  // nothing is added.
  const QString path = decision.needUnsavedCopy ? store.saveUnsavedCopy(image) : decision.pathToAdd;
  if (path.isEmpty()) return {};
  store.addHistoryEntry(path);
  return path;
}

bool editorCloseApplies(bool fileEditMode, const QString& openedPath, const QString& currentPath) {
  // Outside file-edit mode the rule always applies. In file-edit mode it applies, for example,
  // when an unsaved capture was opened and the current path is one that isUnsavedCaptureName
  // rejects.
  return !fileEditMode || (isUnsavedCaptureName(openedPath) && !isUnsavedCaptureName(currentPath));
}

bool recordsExternalEditorCopy(int histRecType) {
  return histRecType == kHistRecAlways;
}

bool recordsTaskCapture(bool taskHistory, const QString& savedPath) {
  return taskHistory && !savedPath.isEmpty();
}

}  // namespace pictoly::HistoryRecording
