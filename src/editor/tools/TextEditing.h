#pragma once

#include <QString>

namespace pictoly {

// What the text tool asks of the editor around it: its editing dialog, its pop-up menu and the list of
// used texts. The editor's text commands implement it; a document without them gives none.
class TextEditing {
 public:
  // Opens the dialog "编辑文字" on the tool's box, or gives it the focus when it is open. The dialog
  // reads the box's text and place from the tool.
  virtual void openTextDialog() = 0;
  virtual void closeTextDialog() = 0;
  // The text pop-up menu at the pointer (right button with the text tool).
  virtual void showTextMenu() = 0;
  // A text was rendered into the image: it joins the used texts, newest last.
  virtual void textCommitted(const QString& rawText) = 0;

 protected:
  TextEditing() = default;
  TextEditing(const TextEditing&) = default;
  TextEditing& operator=(const TextEditing&) = default;
  ~TextEditing() = default;
};

}  // namespace pictoly
