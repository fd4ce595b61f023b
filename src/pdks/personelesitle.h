#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

class IniFile;
class Messages;
class PdksConnection;

// Copies into the local personnel every PDKS person whose card number the
// system does not know yet (exact text, letter case counts). It only adds:
// a local person is never changed or removed.
class PersonelEsitle
{
public:
    // progress(done, total) follows the PDKS rows, starting with done 0.
    using Progress = std::function<void(int done, int total)>;

    PersonelEsitle(const QSqlDatabase &connection, PdksConnection &pdks, const IniFile &ayardosyasi,
                   Messages &messages);

    // False, with the message shown, when PDKS cannot be reached or a row
    // cannot be read or stored; rows stored before a failure stay.
    bool run(const Progress &progress = {});

    static QString connectionMessage();

private:
    bool copyNewPersons(const Progress &progress);

    QSqlDatabase m_connection;
    PdksConnection &m_pdks;
    const IniFile &m_ayardosyasi;
    Messages &m_messages;
};
