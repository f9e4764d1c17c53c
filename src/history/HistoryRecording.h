#pragma once

#include <QString>

class QImage;

namespace pictoly {

class HistoryStore;

// Which captures become history entries (setting HistRecType).
enum HistRecType : int {
  kHistRecAlways = 0,       // every capture; an unsaved one through a copy in Unsaved/
  kHistRecSavedOnly = 1,    // only captures saved to a file
  kHistRecUnsavedOnly = 2,  // only captures not saved (through the copy)
  kHistRecNever = 3,
};

// The history rule the callers apply after a capture output: the capture pipeline after a file
// output, the editor when it closes, scheduled tasks through their own flag.
namespace HistoryRecording {

struct Decision {
  bool needUnsavedCopy = false;  // write the capture to Unsaved/ and add that copy's path
  QString pathToAdd;             // add this saved path (empty: none)
};

// `savedPath` is empty when the user cancelled, the save failed, or the name marks an unsaved
// capture. Out-of-range types add nothing.
Decision afterFileOutput(int histRecType, const QString& savedPath);

// Applies afterFileOutput: writes the Unsaved/ copy of `image` when needed and adds the entry.
// Returns the path added, empty when none.
QString recordFileOutput(HistoryStore& store, int histRecType, const QString& savedPath, const QImage& image);

// The editor closing in file-edit mode applies the rule only when it was opened on an unsaved
// capture and now holds a file of the user's own name.
bool editorCloseApplies(bool fileEditMode, const QString& openedPath, const QString& currentPath);

// The copy handed to an external editor becomes an entry only under HistRecType 0.
bool recordsExternalEditorCopy(int histRecType);

// A scheduled task ignores HistRecType: its own flag and a saved file decide.
bool recordsTaskCapture(bool taskHistory, const QString& savedPath);

}  // namespace HistoryRecording
}  // namespace pictoly
