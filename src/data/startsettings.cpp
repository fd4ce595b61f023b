#include "data/startsettings.h"

#include "base/filelocations.h"
#include "base/helpers.h"
#include "base/messages.h"
#include "data/inifile.h"
#include "data/settings.h"

std::optional<StartSettings> StartSettings::read(const IniFile &ayardosyasi, Messages &messages)
{
    // Such a file reads as the defaults; the system may still run on them.
    const QString unreadable = ayardosyasi.readError();
    if (!unreadable.isEmpty())
        messages.warning(QStringLiteral("UYARI"), unreadable);
    StartSettings settings;
    RoadSettings &road = settings.road;
    // A text that is no number at all stops the start: the file was edited
    // by hand and the edit is to be finished. A number out of its range
    // gives way to the default, and says so; only the line stops the start,
    // since another line's number would serve that line's terminals.
    const auto readInteger = [&](const Setting &setting, int &target) {
        const QString text = ayardosyasi.read(setting);
        if (!toInteger(text)) {
            messages.error(Settings::refusal(setting, text));
            return false;
        }
        target = Settings::wholeNumber(setting, text);
        return true;
    };
    if (!readInteger(Settings::kotaasimi, road.kotaasimi) || !readInteger(Settings::ekcikissaat, road.ekcikissaat)
        || !readInteger(Settings::hat, road.hat) || !readInteger(Settings::cevrimdisisaat, road.cevrimdisisaat))
        return std::nullopt;
    if (const QString refused = Settings::refusal(Settings::hat, ayardosyasi.read(Settings::hat)); !refused.isEmpty()) {
        messages.error(QStringLiteral("Hat numarası: ") + refused);
        return std::nullopt;
    }
    for (const Setting &setting : Settings::all()) {
        const QString refused = Settings::refusal(setting, ayardosyasi.read(setting));
        if (!refused.isEmpty())
            settings.problems << refused + QStringLiteral(" Varsayılan %1 kullanılıyor.").arg(setting.defaultValue);
    }
    if (!settings.problems.isEmpty())
        messages.warning(QStringLiteral("UYARI"), settings.problems.join(u'\n'));
    road.login = ConnectionSettings::read(ayardosyasi, Settings::login);
    road.door = ConnectionSettings::readDoor(ayardosyasi);
    road.izinsizlerikaydet = ayardosyasi.read(Settings::izinsizlerikaydet) == QLatin1String("1");
    road.comport = ayardosyasi.read(Settings::comport);
    road.cevrimdisikarar = ayardosyasi.read(Settings::cevrimdisikarar) == QLatin1String("1");
    road.journalPath = FileLocations::journalFile(road.hat);
    settings.doorsOnly = ayardosyasi.read(Settings::yalnizkapi) == QLatin1String("1");
    return settings;
}
