#pragma once

#include "data/doorconnection.h"

#include <QStringList>

#include <optional>

class IniFile;
class Messages;

// The settings a program or a job starts from, read once from the settings
// file.
struct StartSettings
{
    RoadSettings road;
    // The PC serves the doors only and holds no office account.
    bool doorsOnly = false;
    // One text per whole-number setting whose value in the file was out of
    // its range and gave way to the default.
    QStringList problems;

    // An unreadable file is warned about and read as the defaults; values
    // out of range are warned about together and give way to the defaults.
    // Nothing when a whole number is no number at all or the line is out of
    // range: the start stops there, its reason shown.
    static std::optional<StartSettings> read(const IniFile &ayardosyasi, Messages &messages);
};
