#pragma once

#include <QString>

namespace pictoly::choices {

// The editor's file commands read differently in capture preview and in file mode.
inline QString editorCancelCaption(bool fileMode) {
  return fileMode ? QStringLiteral("退出(&X)\u3000\u3000\u3000\u3000\u3000\u3000Esc")
                  : QStringLiteral("取消输出\u3000\u3000\u3000\u3000\u3000 Esc");
}
inline QString editorSaveAsCaption(bool fileMode) {
  return fileMode ? QStringLiteral("另存为(&A)...") : QStringLiteral("图像另存为(&S)...\u3000 Ctrl+S");
}

}  // namespace pictoly::choices
