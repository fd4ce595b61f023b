// Random settings files: every entry is read as the system reads it, and a
// write changes its own entry and no other.

#include "fuzzcheck.h"

#include "data/connectionsettings.h"
#include "data/inifile.h"
#include "data/settings.h"
#include "terminal/portname.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

void checkConnection(const IniFile &ini, const Settings::Connection &keys)
{
    const ConnectionSettings settings = ConnectionSettings::read(ini, keys);
    require(settings.port > 0 && settings.port < 65536, "a connection's port is a port");
}

QStringList readAll(const IniFile &ini)
{
    QStringList values;
    for (const Setting &setting : Settings::all())
        values << ini.read(setting);
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = dir.filePath(QStringLiteral("nimbora.ini"));
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size(),
            "the input is written");
    file.close();

    IniFile ini(path);
    require(ini.readError().isEmpty(), "a small file is read");
    checkConnection(ini, Settings::login);
    checkConnection(ini, Settings::personelesitle);
    for (const Setting &setting : Settings::all()) {
        if (!setting.range)
            continue;
        const int value = Settings::wholeNumber(setting, ini.read(setting));
        require(value >= setting.range->minimum && value <= setting.range->maximum,
                "a whole-number setting reads within its range");
    }
    Settings::problems(ini);
    serialPortName(ini.read(Settings::comport));

    // The value written is made of the input too: a line break in it must
    // not begin a section or an entry of its own.
    const QStringList before = readAll(ini);
    const qsizetype target = qsizetype(size % Settings::all().size());
    const Setting &setting = Settings::all().at(target);
    const QString value = QString::fromUtf8(content.right(40));
    require(ini.write(setting.section.toString(), setting.key.toString(), value), "a small file takes a write");

    QString expected = value;
    expected.replace(u'\r', u' ').replace(u'\n', u' ');
    QStringList after = before;
    after[target] = expected.trimmed();
    require(readAll(ini) == after, "a write changes its own entry and no other");
    return 0;
}
