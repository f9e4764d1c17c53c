#include "app/HandoffProtocol.h"
#include "app/PictolyApplication.h"
#include "app/ProductInfo.h"
#include "platform/x11/X11Handoff.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <exception>

using namespace pictoly;

namespace {

// Paths of existing files travel absolute: the running instance has another working folder.
QStringList programArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    const QFileInfo file(argument);
    arguments.append(!argument.startsWith(u'/') && file.isFile() ? file.absoluteFilePath() : argument);
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList arguments = programArguments(argc, argv);
  if (arguments == QStringList{QStringLiteral("--version")}) {
    std::printf("%s\n", version::kText);
    return 0;
  }

  // A running instance takes over the command line; this process then ends without a window.
  const QString commandLine = handoff::commandLineFromArguments(arguments);
  if (X11HandoffSender().sendToRunningInstance(handoff::encode(commandLine))) return 0;

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pictoly"));
  QApplication::setApplicationVersion(versionText());
  QApplication::setQuitOnLastWindowClosed(false);
  try {
    PictolyApplication pictoly(
        {commandLine, QCoreApplication::applicationDirPath(), qEnvironmentVariableIsSet("PICTOLY_EXIT_AFTER_STARTUP")});
    pictoly.start();
    if (pictoly.exitRequested()) return 0;
    return QApplication::exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, productName(),
                          QStringLiteral("启动 ") + productName() + QStringLiteral(" 时遇到问题，") +
                              QString::fromUtf8(error.what()) +
                              QStringLiteral("，程序无法继续运行，请与青柚软件工作室联系解决。"));
    return 1;
  }
}
