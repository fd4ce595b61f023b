#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class IniFile;

// The values a whole-number setting may hold, both ends included.
struct SettingRange
{
    int minimum;
    int maximum;
};

// One entry of the settings file: where it stands, what a missing key reads
// as, and what it means in one line of the README's table. A whole-number
// entry has its range, which the table puts in front of its meaning.
struct Setting
{
    QStringView section;
    QStringView key;
    QStringView defaultValue;
    QStringView meaning;
    std::optional<SettingRange> range = std::nullopt;
};

// Every entry of the settings file. Code reads through these constants and
// the README's table is printed from them, so a default is written once.
namespace Settings {

// The keys with which one section says where a database is and how to log in.
struct Connection
{
    Setting server;
    Setting port;
    Setting user;
    Setting password;
    Setting database;
    // Paths of the authority that signs the server's certificate, and of
    // this program's own certificate and key for accounts that ask for one.
    Setting sslCa;
    Setting sslCert;
    Setting sslKey;
};

extern const Setting kotaasimi;
extern const Setting ekcikissaat;
extern const Setting izinsizlerikaydet;
extern const Setting comport;
extern const Setting hat;
extern const Setting cevrimdisikarar;
extern const Setting cevrimdisisaat;
extern const Setting yalnizkapi;
extern const Connection login;
extern const Setting kapiUser;
extern const Setting kapiPassword;
extern const Connection personelesitle;
extern const Setting bordroalani;
extern const Setting aktarilacakgun;

// In the order the README lists them: section by section as in the file.
const QList<Setting> &all();

// The README's table: "| section | key | default | meaning |", one row per
// entry, each line ending in a line break.
QString markdownTable();

// Why text cannot be the value of a whole-number setting, naming the
// setting, the text and the range; empty when it can, and for every
// setting without a range.
QString refusal(const Setting &setting, const QString &text);

// The number text gives for a whole-number setting, or the setting's
// default when refusal() refuses the text.
int wholeNumber(const Setting &setting, const QString &text);

// The refusal of every whole-number value the file holds, in the order of
// all().
QStringList problems(const IniFile &ini);

} // namespace Settings
