/*
 * Supplies the selector's user-visible texts: the magnifier read-out, the direct-output tip that
 * names the chosen output through outputName, the Shift tooltip, and the titles and lines of the
 * two help frames.
 */
#include "selector/SelectorTexts.h"

#include "capture/CapturePorts.h"

namespace pictoly {

QString selectorReadout(QPoint pointer, QSize selection) {
  // Example: pointer (120,45) and a 300×200 selection read "X=120,Y=45,300×200".
  return QStringLiteral("X=%1,Y=%2,%3×%4")
      .arg(pointer.x())
      .arg(pointer.y())
      .arg(selection.width())
      .arg(selection.height());
}

QString directOutputTip(int outMode) {
  // The output's name is placed between the parentheses that close the tip's second line.
  return QStringLiteral("提示:\n双击鼠标左键/键盘回车键可以忽略预览窗口设置\n直接将捕捉图像输出到用户选定的输出 (") +
         outputName(outMode) + QStringLiteral(")");
}

QString squareTooltip() {
  return QStringLiteral("按住Shift键可以截取正方形");
}

QString mouseHelpTitle() {
  return QStringLiteral("鼠标按键");
}

QStringList mouseHelpLines() {
  return {QStringLiteral("左键　　　接受此位置"), QStringLiteral("右键　　　放弃操作")};
}

QString keyboardHelpTitle() {
  return QStringLiteral("键盘按键");
}

QStringList keyboardHelpLines() {
  return {QStringLiteral("F8键　　　隐藏/显示放大镜"), QStringLiteral("方向键　　细微调节鼠标指针位置"),
          QStringLiteral("X/Y键 　　禁止或允许X/Y轴移动"), QStringLiteral("回车键　　接受此位置"),
          QStringLiteral("Esc键 　　放弃操作")};
}

}  // namespace pictoly
