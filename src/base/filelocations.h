#pragma once

#include <QString>
#include <QStringList>

// Where the programs find the settings file and the information page. A
// program whose own folder holds them (a portable copy, a build folder)
// keeps using that folder; an installed program keeps the settings in the
// user's configuration folder and finds the page among the shared data.
namespace FileLocations {

// The settings file: programFolder/nimbora.ini when besideProgram, else
// nimbora/nimbora.ini under xdgConfigHome, or under home/.config when
// xdgConfigHome is empty or relative (a relative one is to be ignored).
QString settingsFile(const QString &programFolder, bool besideProgram, const QString &xdgConfigHome,
                     const QString &home);

// The same choice for this process, looking at the disk and the environment.
QString settingsFile(const QString &programFolder);

// Where the information page may be, in the order to look: root/index.htm
// beside the program, then the installed copy in share/nimbora next to the
// program's bin folder.
QStringList infoPagePlaces(const QString &programFolder);

// The journal of line's card reads: nimbora/okumalar-hatN.sqlite under
// XDG_DATA_HOME, or under home/.local/share when that is empty or relative.
QString journalFile(int line);

} // namespace FileLocations
