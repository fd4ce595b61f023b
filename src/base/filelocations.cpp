/*
 * Builds the paths of the settings file, the information page and each line's card-read journal
 * from the program folder and the XDG environment; nothing here creates folders or files.
 */
#include "base/filelocations.h"

#include <QDir>
#include <QFileInfo>

namespace FileLocations {

namespace {
const QString fileName = QStringLiteral("nimbora.ini");
const QString pageName = QStringLiteral("root/index.htm");
} // namespace

QString settingsFile(const QString &programFolder, bool besideProgram, const QString &xdgConfigHome,
                     const QString &home)
{
    if (besideProgram)
        return QDir(programFolder).filePath(fileName);
    // Example: home /home/u with XDG_CONFIG_HOME empty or relative gives
    // /home/u/.config/nimbora/nimbora.ini.
    const QString configHome =
        QDir::isAbsolutePath(xdgConfigHome) ? xdgConfigHome : QDir(home).filePath(QStringLiteral(".config"));
    return QDir(configHome).filePath(QStringLiteral("nimbora/") + fileName);
}

QString settingsFile(const QString &programFolder)
{
    // Whether nimbora.ini already lies beside the program decides; the four-argument form reads
    // only its arguments, so the choice can be checked without touching the disk.
    return settingsFile(programFolder, QFileInfo::exists(QDir(programFolder).filePath(fileName)),
                        qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

QStringList infoPagePlaces(const QString &programFolder)
{
    // cleanPath folds the "..": program folder /opt/x/bin gives
    // /opt/x/share/nimbora/root/index.htm.
    return {QDir(programFolder).filePath(pageName),
            QDir::cleanPath(programFolder + QStringLiteral("/../share/nimbora/") + pageName)};
}

QString journalFile(int line)
{
    const QString xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome) ? xdgDataHome
                                                               : QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(dataHome).filePath(QStringLiteral("nimbora/okumalar-hat%1.sqlite").arg(line));
}

} // namespace FileLocations
