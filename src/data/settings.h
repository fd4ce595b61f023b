#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// One entry of the settings file: where it stands, what a missing key reads
// as, and what it means in one line of the README's table.
struct Setting
{
    QStringView section;
    QStringView key;
    QStringView defaultValue;
    QStringView meaning;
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

} // namespace Settings
