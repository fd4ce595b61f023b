#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <optional>

class IniFile;
struct ConnectionSettings;

// The one connection to the company's attendance and payroll database
// (pdksbaglanti) for the whole run, with its reusable query
// (pdksbordrotable). Whoever opens it says where it goes just before: the
// settings window from its fields, the synchronisation and the transfer
// from the personelesitle section of the settings file.
class PdksConnection
{
public:
    PdksConnection();
    ~PdksConnection();
    PdksConnection(const PdksConnection &) = delete;
    PdksConnection &operator=(const PdksConnection &) = delete;

    // Closes the connection when open, then opens it with settings; false,
    // with lastError() telling why, when the server refuses.
    bool open(const ConnectionSettings &settings);
    // The same with the personelesitle section as the file holds it now.
    bool open(const IniFile &ayardosyasi);
    void close();
    bool isOpen() const { return m_baglanti.isOpen(); }
    QString lastError() const { return m_lastError; }

    QSqlDatabase pdksbaglanti() const { return m_baglanti; }
    // A statement runner on the connection; valid while it is open.
    QSqlQuery &pdksbordrotable();
    // Runs pdksbordrotable over the payroll fields (kodlar_bordro), before
    // their first row; false with the error in its lastError().
    bool readBordro();

private:
    QString m_connectionName;
    QSqlDatabase m_baglanti;
    std::optional<QSqlQuery> m_pdksbordrotable;
    QString m_lastError;
};
