/*
 * Defines each entry of the settings file once, as a constant with its section, key, default text,
 * README meaning and, for whole numbers, an inclusive range. all() gathers them in README order.
 * markdownTable() prints the README table from that list, and problems() checks each value an
 * IniFile gives against it. refusal() is the one range test: it refuses only a ranged entry whose
 * text is no whole number or lies outside the range. wholeNumber() falls back to the default
 * exactly when refusal() refuses.
 */
#include "data/settings.h"

#include "base/helpers.h"
#include "data/inifile.h"

namespace Settings {

// With the range 0 to 1, a value such as 2 is refused, and wholeNumber() gives the default 0.
const Setting kotaasimi{u"ayarlar", u"kotaasimi", u"0",
                        u"for a rule limited by the number of entries, 0 = only the minutes beyond the allowed "
                        u"duration are charged, 1 = the whole visit",
                        SettingRange{0, 1}};
// Up to a day: a visit never lasts longer.
const Setting ekcikissaat{u"ayarlar", u"ekcikissaat", u"20",
                          u"the minutes assumed for a visit whose exit or entry read is missing, and the cap on a "
                          u"forgotten visit closed by the system",
                          SettingRange{0, minutesPerDay}};
// This entry has no range, so refusal() passes any text; StartSettings::read counts only text
// equal to `1` as on.
const Setting izinsizlerikaydet{u"ayarlar", u"izinsizlerikaydet", u"0",
                                u"`1` = exits with unknown cards and reads at terminals of no door also leave an "
                                u"entry/exit row; anything else = only the movement row"};
const Setting comport{u"ayarlar", u"comport", u"1",
                      u"serial port: `n` means COMn (`/dev/ttyS(n-1)` on Linux); a value starting with `/` names "
                      u"the device, e.g. `/dev/ttyUSB0`"};

// Up to what the tables' SMALLINT line column holds.
const Setting hat{u"ayarlar", u"hat", u"1",
                  u"the terminal line this program serves; programs of other lines, on this PC or others, may "
                  u"share the database, each with its own terminals and movement log",
                  SettingRange{1, 32767}};

const Setting cevrimdisikarar{u"ayarlar", u"cevrimdisikarar", u"1",
                              u"`1` = while the database does not answer, the doors decide from the data the program "
                              u"holds and journal every read for the database; anything else = such reads get no "
                              u"reply"};
// Up to a month: rules held longer are no guide to the doors.
const Setting cevrimdisisaat{u"ayarlar", u"cevrimdisisaat", u"24",
                             u"hours the held data is trusted for; past it, known cards are judged by the last rules "
                             u"held and the error status says so",
                             SettingRange{1, 720}};

const Setting yalnizkapi{u"ayarlar", u"yalnizkapi", u"0",
                         u"`1` = this PC serves the doors only: the card road, the live list, Günlük Durum and the "
                         u"terminal window run, and no window that writes rules, persons or deductions, so that "
                         u"`[login]` may hold the door account alone; anything else = every window"};

// The braces follow Connection's member order: server, port, user, password, database, then the
// three certificate paths, so each line must keep its place. Only the port has a range, so a bad
// port is refused and a bad path is not.
const Connection login{
    {u"login", u"server", u"localhost",
     u"database server host (`localhost` uses the local socket); several hosts separated by commas, each "
     u"optionally `host:port`, are tried in turn, e.g. the nodes of a MariaDB Galera cluster"},
    {u"login", u"port", u"3306", u"database server port", SettingRange{1, 65535}},
    {u"login", u"user", u"root", u"database user"},
    {u"login", u"password", u"jqx", u"database password"},
    {u"login", u"database", u"nimbora", u"database name"},
    {u"login", u"ssl_ca", u"",
     u"path of the certificate (PEM) of the authority that signs the database server's certificate; when set, "
     u"every connection is encrypted and refused unless the server's certificate is signed by it and names the "
     u"host connected to (as written in `server`)"},
    {u"login", u"ssl_cert", u"",
     u"path of this program's own certificate (PEM), for a database account that requires one (`REQUIRE X509`); "
     u"with `ssl_key`"},
    {u"login", u"ssl_key", u"", u"path of the private key (PEM) of `ssl_cert`"},
};

// This entry is kept out of Connection; all() lists it between the `[login]` database and ssl_ca,
// and the README table follows that order.
const Setting kapiUser{u"kapi", u"user", u"",
                       u"database user of the card road; empty = the `[login]` user and password"};
const Setting kapiPassword{u"kapi", u"password", u"", u"database password of the card road's user, when `user` is set"};

// The members are in the same order as login, and only the port is range-checked.
const Connection personelesitle{
    {u"personelesitle", u"server", u"localhost", u"PDKS database server host; several as for `login`"},
    {u"personelesitle", u"port", u"3306", u"PDKS database server port", SettingRange{1, 65535}},
    {u"personelesitle", u"user", u"root", u"PDKS database user"},
    {u"personelesitle", u"password", u"jqx", u"PDKS database password"},
    {u"personelesitle", u"database", u"wqqaoflk_7176", u"PDKS database name"},
    {u"personelesitle", u"ssl_ca", u"", u"as `ssl_ca` of `login`, for the PDKS database"},
    {u"personelesitle", u"ssl_cert", u"", u"as `ssl_cert` of `login`, for the PDKS database"},
    {u"personelesitle", u"ssl_key", u"", u"as `ssl_key` of `login`, for the PDKS database"},
};
// The upper end is the largest 32-bit int, so any positive id passes, while 0 or a negative number
// falls back to 199.
const Setting bordroalani{u"personelesitle", u"bordroalani", u"199",
                          u"PDKS payroll field (`kodlar_bordro.id`) that receives the deductions",
                          SettingRange{1, 2147483647}};
// A day outside the month would date a transfer into another period and
// replace that period's rows.
const Setting aktarilacakgun{u"personelesitle", u"aktarilacakgun", u"30",
                             u"day of the month on which transferred deductions are dated; a shorter month gives its "
                             u"last day",
                             SettingRange{1, 31}};

// The list is built on the first call and kept for the program's life, as copies of the constants
// above. An entry left out here is missing from the README table, from problems() and from
// StartSettings::read's range warnings.
const QList<Setting> &all()
{
    static const QList<Setting> entries{
        kotaasimi,
        ekcikissaat,
        izinsizlerikaydet,
        comport,
        hat,
        cevrimdisikarar,
        cevrimdisisaat,
        yalnizkapi,
        login.server,
        login.port,
        login.user,
        login.password,
        login.database,
        kapiUser,
        kapiPassword,
        login.sslCa,
        login.sslCert,
        login.sslKey,
        personelesitle.server,
        personelesitle.port,
        personelesitle.user,
        personelesitle.password,
        personelesitle.database,
        personelesitle.sslCa,
        personelesitle.sslCert,
        personelesitle.sslKey,
        bordroalani,
        aktarilacakgun,
    };
    return entries;
}

// The header and its separator line come first, then one row per entry in all() order; for hat the
// row is | `ayarlar` | `hat` | `1` | whole number from 1 to 32767: the terminal line ... |.
QString markdownTable()
{
    QString table = QStringLiteral("| section | key | default | meaning |\n|---|---|---|---|\n");
    for (const Setting &s : all()) {
        // An empty code span shows as two backticks.
        const QString shownDefault =
            s.defaultValue.isEmpty() ? QStringLiteral("(empty)") : u'`' + s.defaultValue.toString() + u'`';
        const QString range = s.range
            ? QStringLiteral("whole number from %1 to %2: ").arg(s.range->minimum).arg(s.range->maximum)
            : QString();
        table += u"| `" % s.section % u"` | `" % s.key % u"` | " % shownDefault % u" | " % range % s.meaning % u" |\n";
    }
    return table;
}

// For example, hat with text `0` gives `[ayarlar] hat = '0': 1 ile 32767 arasında bir tam sayı
// olmalı.`, and so does text toInteger cannot read; `5` gives empty.
QString refusal(const Setting &setting, const QString &text)
{
    if (!setting.range)
        return {};
    const std::optional<int> value = toInteger(text);
    if (value && *value >= setting.range->minimum && *value <= setting.range->maximum)
        return {};
    // The three-argument arg() fills %1 to %3 in one pass, and each later arg() fills the lowest
    // placeholder left, so the minimum must come first to land in %4.
    return QStringLiteral("[%1] %2 = '%3': %4 ile %5 arasında bir tam sayı olmalı.")
        .arg(setting.section, setting.key, text)
        .arg(setting.range->minimum)
        .arg(setting.range->maximum);
}

// For example, cevrimdisisaat with `900` is outside 1 to 720 and gives its default 24, while `48`
// gives 48. An unranged entry returns any number toInteger reads.
int wholeNumber(const Setting &setting, const QString &text)
{
    const std::optional<int> value = toInteger(text);
    // The value test is needed on its own, because refusal() is empty for an unranged entry even
    // when the text is no number.
    return value && refusal(setting, text).isEmpty() ? *value : setting.defaultValue.toInt();
}

// Each entry is read through IniFile::read, and the non-empty refusals are kept. Entries without a
// range never appear, so the list names only bad whole numbers.
QStringList problems(const IniFile &ini)
{
    QStringList found;
    for (const Setting &setting : all()) {
        const QString refused = refusal(setting, ini.read(setting));
        if (!refused.isEmpty())
            found << refused;
    }
    return found;
}

} // namespace Settings
