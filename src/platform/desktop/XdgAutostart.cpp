/*
 * Writes, checks and removes one desktop entry in the autostart folder. Its Exec value is built in
 * three steps: each argument is quoted, '%' is doubled, and then the file's string escapes are
 * applied, the reverse of the order in which a reader decodes it.
 */
#include "platform/desktop/XdgAutostart.h"

#include "common/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pictoly {
namespace {

// Desktop-entry quoting of one argument: inside double quotes, '"', '`', '$' and '\' take a backslash.
QString quoteArgument(const QString& argument) {
  // Example: the argument a$b becomes "a\$b", quotes included.
  QString quoted = QStringLiteral("\"");
  for (const QChar c : argument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
    quoted += c;
  }
  return quoted + u'"';
}

// The string-value escapes of the file format, applied on top of the argument quoting.
QString escapeStringValue(const QString& value) {
  QString escaped;
  for (const QChar c : value) {
    if (c == u'\\') {
      escaped += QStringLiteral("\\\\");
    } else if (c == u'\n') {
      escaped += QStringLiteral("\\n");
    } else if (c == u'\t') {
      escaped += QStringLiteral("\\t");
    } else if (c == u'\r') {
      escaped += QStringLiteral("\\r");
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

XdgAutostart::XdgAutostart(QString autostartFolder, QString programHome)
    : m_folder(std::move(autostartFolder)), m_programHome(std::move(programHome)) {}

QString XdgAutostart::defaultFolder() {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
  return config + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath() const {
  return m_folder + QStringLiteral("/pictoly.desktop");
}

QString XdgAutostart::execLine(const QString& programPath, const QString& programHome) {
  QString exec = quoteArgument(programPath) + QStringLiteral(" /R");
  if (!programHome.isEmpty())
    exec = QStringLiteral("env ") + quoteArgument(QStringLiteral("PICTOLY_HOME=") + programHome) + u' ' + exec;
  exec.replace(u'%', QStringLiteral("%%"));  // '%' starts a field code
  return escapeStringValue(exec);
}

bool XdgAutostart::enable(const QString& programPath) {
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(m_folder)) return false;
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Pictoly\n"
                            "Exec=%1\n"
                            "Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n")
                            .arg(execLine(programPath, m_programHome));
  return safefile::write(entryPath(), entry.toUtf8()).ok();
}

bool XdgAutostart::disable() {
  // The result of remove is ignored and only the entry's absence counts, so disabling when no
  // entry exists also returns true.
  QFile::remove(entryPath());
  return !QFileInfo::exists(entryPath());
}

bool XdgAutostart::isEnabled() const {
  return QFileInfo::exists(entryPath());
}

}  // namespace pictoly
