/*
 * Installs the Chinese translations for Qt into the running application, then checks texts that Qt
 * itself supplies: the standard buttons of a message box and the Cancel button of Qt's own colour
 * dialog. The translations are installed before either dialog is built, and a failed install stops
 * the test there.
 */
#include "common/QtTranslations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace pictoly;

// The standard buttons and dialogs are Qt's; in a Chinese program they must be Chinese too.
class QtTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void standardTextsAreChinese() {
    QVERIFY(installQtChineseTranslations(*qApp));

    QMessageBox box(QMessageBox::Question, QStringLiteral("紫晶鹿截屏"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));

    QColorDialog colours;
    // Asking for the widget-based dialog keeps the check on Qt's own Cancel button rather than on
    // a platform dialog.
    colours.setOption(QColorDialog::DontUseNativeDialog);
    // findChild returns the first button box found or null, and the next line rejects null before
    // it is used.
    const auto* buttons = colours.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"
