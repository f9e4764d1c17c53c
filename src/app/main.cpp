/*
 * Starts the program. It turns argv into a command line and, for a lone --version, prints the
 * version and exits. Otherwise it hands the command line to a running instance or claims that role
 * itself. Only then does it create the QApplication and run PictolyApplication. Any exception
 * thrown during startup is reported in a message box.
 */
#include "app/HandoffProtocol.h"
#include "app/PictolyApplication.h"
#include "common/QtTranslations.h"
#include "core/ProductInfo.h"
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
    // Relative names of existing regular files become absolute, so shot.png in the working folder
    // /tmp becomes /tmp/shot.png; absolute paths, options and names of missing files pass
    // unchanged.
    arguments.append(!argument.startsWith(u'/') && file.isFile() ? file.absoluteFilePath() : argument);
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  const QStringList arguments = programArguments(argc, argv);
  // Only the exact single argument --version prints and exits, before any claim or window;
  // --version next to other arguments goes on as a normal start.
  if (arguments == QStringList{QStringLiteral("--version")}) {
    std::printf("%s\n", version::kText);
    return 0;
  }

  // A running instance takes over the command line; this process then ends without a window. The
  // claim of the running instance is held until this process ends.
  const QString commandLine = handoff::commandLineFromArguments(arguments);
  X11HandoffSender instance;
  switch (instance.claimOrHandOff(handoff::encode(commandLine))) {
    case HandoffSender::Outcome::HandedOff:
      return 0;
    case HandoffSender::Outcome::NoAnswer:
      std::fprintf(stderr, "Pictoly: another start of the program does not answer; nothing was handed over.\n");
      return 1;
    case HandoffSender::Outcome::Running:
      break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pictoly"));
  QApplication::setApplicationVersion(versionText());
  // The program must keep running when no window is open, with only its tray presence left.
  QApplication::setQuitOnLastWindowClosed(false);
  installQtChineseTranslations(app);
  try {
    PictolyApplication pictoly(
        {commandLine, QCoreApplication::applicationDirPath(), qEnvironmentVariableIsSet("PICTOLY_EXIT_AFTER_STARTUP")});
    pictoly.start();
    // A start that has already requested an exit returns here without entering the event loop.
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
