/*
 * Drives a DrawingBar built over a ToolWorld's options and checks what a user sees and what
 * reaches the options and settings. It covers tool buttons and their property panels, width boxes
 * that clamp and store typed values, style buttons, the colour swatches with an injected dialog,
 * and the swap and default buttons. Child widgets are found by object name, and every bar test
 * builds its own Bar, so no state carries between rows. The last test checks the tool cursor
 * pictures directly, without a bar.
 */
#include "editor/tools/BgrColor.h"
#include "editor/tools/DrawingBar.h"
#include "editor/tools/ToolPictures.h"
#include "editor/tools/ToolWorld.h"
#include "widgets/NumberBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace pictoly;
using pictoly::test::ToolWorld;

// WidthBox must be a registered metatype to serve as a data column and to be read back out of
// QSignalSpy arguments with value<WidthBox>().
Q_DECLARE_METATYPE(pictoly::WidthBox)

namespace {

// A bar over fresh settings; the colour dialog answers what the test sets and records what it was
// asked.
struct Bar {
  Bar()
      : bar(world.options, [this](QColor start) {
          asked.append(start);
          return answer;
        }) {
    bar.show();
  }
  template <typename Widget>
  Widget* child(const QString& name) const {
    return bar.findChild<Widget*>(name);
  }
  // Types into a width box as a user would. The whole field is selected first so the keystrokes
  // replace it, and an empty text becomes one Backspace that clears it. Each keystroke is a
  // separate edit, which the report count in widthBoxesClampWhatIsTyped relies on.
  void type(WidthBox box, const QString& text) const {
    QLineEdit* field = bar.widthBox(box)->field();
    field->selectAll();
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, text);
  }

  ToolWorld world;
  std::optional<QColor> answer;
  QList<QColor> asked;
  // Declared last because members are built in declaration order: its constructor reads
  // world.options and a callback that uses answer and asked, so all three must exist first.
  DrawingBar bar;
};

}  // namespace

class DrawingBarTest : public QObject {
  Q_OBJECT

 private slots:
  // Rows for all kToolCount tools, in button order. Tools 0, 6, 9 and 10 have no property panel,
  // so their title is empty. Every other title is the fixed prefix joined to the tool's tooltip.
  void toolButtonsAndPanels_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("title");
    const char* tips[] = {"移位工具",     "选区工具", "橡皮工具", "直线工具", "画笔工具",
                          "圆角矩形工具", "吸管工具", "矩形工具", "椭圆工具", "加亮工具",
                          "填充工具",     "喷枪工具", "文字工具", "箭头工具", "印章工具"};
    for (int i = 0; i < kToolCount; ++i) {
      const QString tip = QString::fromUtf8(tips[i]);
      const bool noPanel = i == 0 || i == 6 || i == 9 || i == 10;
      QTest::addRow("%d", i) << i << tip << (noPanel ? QString() : QStringLiteral("属性-") + tip);
    }
  }

  // A right click must not choose the tool. A left click emits toolChosen once with the button's
  // index as the ToolId and checks the button. When the tool has a panel, the click also shows the
  // panel named fp<index>.
  void toolButtonsAndPanels() {
    QFETCH(int, tool);
    QFETCH(QString, toolTip);
    QFETCH(QString, title);
    Bar bar;
    QSignalSpy chosen(&bar.bar, &DrawingBar::toolChosen);
    QToolButton* button = bar.child<QToolButton>(QStringLiteral("FlatBtn%1").arg(tool));
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(!button->icon().isNull());

    // Another tool first, so that every row sees a change.
    bar.bar.setCurrentTool(tool == 0 ? ToolId::Fill : ToolId::Pan);
    QTest::mouseClick(button, Qt::RightButton);
    QCOMPARE(chosen.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).value<ToolId>(), static_cast<ToolId>(tool));
    QVERIFY(button->isChecked());
    QWidget* panel = bar.bar.currentPanel();
    if (title.isEmpty()) {
      QVERIFY(panel == nullptr);
    } else {
      QVERIFY(panel != nullptr && panel->isVisible());
      QCOMPARE(panel->objectName(), QStringLiteral("fp%1").arg(tool));
      QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("PanelTitle"))->text(), title);
    }
  }

  // Limits seen through clamping: the line width has a floor of 1, the brush a ceiling of 20 and
  // the arrow a ceiling of 50. A rectangle width of 0 and a spray size of 50 are kept, and a
  // cleared spray density falls back to 1.
  void widthBoxesClampWhatIsTyped_data() {
    QTest::addColumn<WidthBox>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("line 0") << WidthBox::Line << "0"
                            << "1";
    QTest::newRow("brush 75") << WidthBox::Brush << "75"
                              << "20";
    QTest::newRow("density cleared") << WidthBox::SprayDensity << ""
                                     << "1";
    QTest::newRow("rectangle 0") << WidthBox::Rect << "0"
                                 << "0";
    QTest::newRow("spray 50") << WidthBox::SpraySize << "50"
                              << "50";
    QTest::newRow("arrow 51") << WidthBox::Arrow << "51"
                              << "50";
  }

  // The clamped value must agree in the field's text, in the options and in the keys::rbw settings
  // entry indexed by the box. Typing "75" into the brush box gives two reports and shows 20. The
  // bar then sits at 20 - 20 = 0.
  void widthBoxesClampWhatIsTyped() {
    QFETCH(WidthBox, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Bar bar;
    QSignalSpy widthsReported(&bar.world.options, &ToolOptions::widthChanged);
    bar.type(box, typed);
    NumberBox* number = bar.bar.widthBox(box);
    QCOMPARE(number->field()->text(), shown);
    QCOMPARE(bar.world.options.width(box), shown.toInt());
    QCOMPARE(bar.world.settings.intValue(keys::rbw.at(static_cast<size_t>(box))), shown.toInt());
    // One report a keystroke (a cleared box reports once).
    QCOMPARE(widthsReported.count(), std::max<qsizetype>(typed.size(), 1));
    QCOMPARE(widthsReported.last().at(0).value<WidthBox>(), box);
    // The bar stands at (maximum - value): its upper arrow widens.
    QCOMPARE(number->bar()->value(), widthLimits(box).high - shown.toInt());
  }

  // The brush is chosen first so its box is on show, and the field is deselected so the test can
  // see the step select the new text again. Subtracting one step from the bar raises the width by
  // one, since the bar stands at maximum minus width. The new width, 6, is also stored in
  // settings.
  void barStepsTheWidthAndSelectsIt() {
    Bar bar;
    QTest::mouseClick(bar.bar.toolButton(ToolId::Brush), Qt::LeftButton);
    NumberBox* number = bar.bar.widthBox(WidthBox::Brush);
    number->field()->deselect();
    number->bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);  // the upper arrow
    QCOMPARE(number->field()->text(), QStringLiteral("6"));
    QCOMPARE(number->field()->selectedText(), QStringLiteral("6"));
    QCOMPARE(bar.world.settings.intValue(keys::rbw[5]), 6);
  }

  void brokenLineStyleFixesTheWidth_data() {
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<WidthBox>("box");
    QTest::newRow("line") << int(ToolId::Line) << "SLSIdx" << WidthBox::Line;
    QTest::newRow("arrow") << int(ToolId::Arrow) << "ALSIdx" << WidthBox::Arrow;
  }

  // A width of 7 is typed first so the change is visible. Choosing button <prefix>_2 forces the
  // width to 1, stores it and disables the field. Choosing _1 afterwards only re-enables the
  // field, and the width stays 1.
  void brokenLineStyleFixesTheWidth() {
    QFETCH(int, tool);
    QFETCH(QString, prefix);
    QFETCH(WidthBox, box);
    Bar bar;
    QTest::mouseClick(bar.bar.toolButton(static_cast<ToolId>(tool)), Qt::LeftButton);
    bar.type(box, QStringLiteral("7"));
    QLineEdit* field = bar.bar.widthBox(box)->field();
    QCOMPARE(field->text(), QStringLiteral("7"));
    QToolButton* dashed = bar.child<QToolButton>(prefix + QStringLiteral("_2"));
    QCOMPARE(dashed->toolTip(), QStringLiteral("虚线"));
    QTest::mouseClick(dashed, Qt::LeftButton);
    QCOMPARE(field->text(), QStringLiteral("1"));
    QVERIFY(!field->isEnabled());
    QCOMPARE(bar.world.settings.intValue(keys::rbw.at(static_cast<size_t>(box))), 1);
    QTest::mouseClick(bar.child<QToolButton>(prefix + QStringLiteral("_1")), Qt::LeftButton);
    QVERIFY(field->isEnabled());
    QCOMPARE(field->text(), QStringLiteral("1"));
  }

  // Clicking a style button stores its index under that style's settings key and checks the
  // button. A later change made through the options moves the check to the matching button, so the
  // buttons follow the options and not only their own clicks. The last checks pin the tooltips of
  // other style groups.
  void styleChoicesAreStored() {
    Bar bar;
    QTest::mouseClick(bar.bar.toolButton(ToolId::Rect), Qt::LeftButton);
    QToolButton* filled = bar.child<QToolButton>(QStringLiteral("RSIdx_2"));
    QCOMPARE(filled->toolTip(), QStringLiteral("无边框实心矩形"));
    QTest::mouseClick(filled, Qt::LeftButton);
    QCOMPARE(bar.world.settings.intValue(keys::RSIdx), 2);
    QVERIFY(filled->isChecked());
    // A choice made elsewhere (the same options in another window) shows here.
    bar.world.options.setStyle(StyleChoice::RectStyle, 1);
    QVERIFY(bar.child<QToolButton>(QStringLiteral("RSIdx_1"))->isChecked());
    QVERIFY(!filled->isChecked());
    QCOMPARE(bar.child<QToolButton>(QStringLiteral("ASIdx_1"))->toolTip(), QStringLiteral("三角形箭头"));
    QCOMPARE(bar.child<QToolButton>(QStringLiteral("GSIdx_2"))->toolTip(), QStringLiteral("椭圆形选区"));
    QCOMPARE(bar.child<QToolButton>(QStringLiteral("TSIdx_1"))->toolTip(), QStringLiteral("背底使用背景色"));
  }

  // Both swatches open the dialog, the background one on a right click too, and each time the
  // dialog is offered the swatch's current colour. Colours are kept as BGR integers: red (255, 0,
  // 0) is stored as 255, and blue (0, 0, 255) as 0xFF0000. A cancelled dialog leaves the colour as
  // it was.
  void swatchesAskTheColourDialog() {
    Bar bar;
    auto* fore = bar.child<QToolButton>(QStringLiteral("ColorFlat0"));
    auto* back = bar.child<QToolButton>(QStringLiteral("ColorFlat1"));
    QCOMPARE(fore->toolTip(), QStringLiteral("前景颜色 Hex:#000000\u3000(R:0 G:0 B:0)"));
    QCOMPARE(back->toolTip(), QStringLiteral("背景颜色 Hex:#FFFFFF\u3000(R:255 G:255 B:255)"));

    bar.answer = QColor(255, 0, 0);
    QTest::mouseClick(fore, Qt::LeftButton);
    QCOMPARE(bar.asked, QList<QColor>{QColor(Qt::black)});
    QCOMPARE(bar.world.settings.intValue(keys::edForeColor), 255);
    QCOMPARE(fore->toolTip(), QStringLiteral("前景颜色 Hex:#FF0000\u3000(R:255 G:0 B:0)"));

    bar.answer.reset();  // cancelled
    QTest::mouseClick(back, Qt::RightButton);
    QCOMPARE(bar.asked.size(), 2);
    QCOMPARE(bar.asked.last(), QColor(Qt::white));
    QCOMPARE(bar.world.options.backColor(), 0xFFFFFF);

    bar.answer = QColor(0, 0, 255);
    QTest::mouseClick(back, Qt::RightButton);
    QCOMPARE(bar.world.options.backColor(), 0xFF0000);
    QCOMPARE(back->toolTip(), QStringLiteral("背景颜色 Hex:#0000FF\u3000(R:0 G:0 B:255)"));
  }

  // Swapping exchanges the two colours, so the black foreground becomes 0xFFFFFF. The default
  // button restores black and white even after the background was set to green (0x00FF00 in BGR)
  // through the options. The swatch tooltips follow both changes.
  void defaultAndSwapButtons() {
    Bar bar;
    auto* swap = bar.child<QToolButton>(QStringLiteral("Color_Exchange"));
    auto* defaults = bar.child<QToolButton>(QStringLiteral("Color_Default"));
    QCOMPARE(swap->toolTip(), QStringLiteral("交换前景背景颜色"));
    QCOMPARE(defaults->toolTip(), QStringLiteral("使前景颜色黑和背景颜色白"));
    QTest::mouseClick(swap, Qt::LeftButton);
    QCOMPARE(bar.world.options.foreColor(), 0xFFFFFF);
    QCOMPARE(bar.child<QToolButton>(QStringLiteral("ColorFlat0"))->toolTip(),
             QStringLiteral("前景颜色 Hex:#FFFFFF\u3000(R:255 G:255 B:255)"));
    bar.world.options.setBackColor(0x00FF00);
    QTest::mouseClick(defaults, Qt::LeftButton);
    QCOMPARE(bar.world.options.foreColor(), 0);
    QCOMPARE(bar.world.options.backColor(), 0xFFFFFF);
    QCOMPARE(bar.child<QToolButton>(QStringLiteral("ColorFlat1"))->toolTip(),
             QStringLiteral("背景颜色 Hex:#FFFFFF\u3000(R:255 G:255 B:255)"));
  }

  // Checks each cursor's hot spot lies inside the kCursorSize square. At ratios 1 and 2, the
  // pixmap must be scaled by the ratio and carry it. It must also have more than 20 opaque pixels
  // per unit of ratio and no pixel with partial alpha. Each cursor is compared only with those
  // before it, so every pair is tried once.
  void cursorsAtBothRatios() {
    for (int i = 0; i < kToolCursorCount; ++i) {
      const auto cursor = static_cast<ToolCursor>(i);
      const QPoint hot = toolCursorHotSpot(cursor);
      QVERIFY(QRect(0, 0, kCursorSize, kCursorSize).contains(hot));
      for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = toolCursorPixmap(cursor, ratio).toImage();
        QCOMPARE(picture.size(), QSize(kCursorSize, kCursorSize) * ratio);
        QCOMPARE(picture.devicePixelRatio(), ratio);
        int opaque = 0;
        int partial = 0;
        for (int y = 0; y < picture.height(); ++y) {
          for (int x = 0; x < picture.width(); ++x) {
            const int alpha = qAlpha(picture.pixel(x, y));
            opaque += alpha == 255;
            partial += alpha > 0 && alpha < 255;
          }
        }
        QVERIFY2(opaque > 20 * ratio, qPrintable(QStringLiteral("cursor %1").arg(i)));
        QCOMPARE(partial, 0);  // crisp: no blended edge pixels
      }
      // Every cursor of a drawing tool differs from the others.
      for (int j = 0; j < i; ++j)
        QVERIFY(toolCursorPixmap(cursor, 1).toImage() != toolCursorPixmap(static_cast<ToolCursor>(j), 1).toImage());
    }
    // The system cross maps to Qt's own cross shape, while a drawn cursor such as Fill becomes a
    // bitmap cursor.
    QCOMPARE(toolCursor(ToolCursor::SystemCross).shape(), Qt::CrossCursor);
    QCOMPARE(toolCursor(ToolCursor::Fill).shape(), Qt::BitmapCursor);
  }
};

QTEST_MAIN(DrawingBarTest)
#include "DrawingBarTest.moc"
