#pragma once

#include "data/connectionsettings.h"
#include "data/watchedconnection.h"

// What the card road needs from the settings, read once at start on the
// user-interface thread and handed over as values.
struct RoadSettings
{
    // The windows' login, and the road's own (the door account, where the
    // settings give one).
    ConnectionSettings login;
    ConnectionSettings door;
    QString comport;
    int hat = Settings::hat.defaultValue.toInt();
    int kotaasimi = Settings::kotaasimi.defaultValue.toInt();
    int ekcikissaat = Settings::ekcikissaat.defaultValue.toInt();
    bool izinsizlerikaydet = false;
    // Deciding from the held data while the database does not answer, for
    // at most this many hours of held data, journaled in this file.
    bool cevrimdisikarar = true;
    int cevrimdisisaat = Settings::cevrimdisisaat.defaultValue.toInt();
    QString journalPath;
};

// Whether the terminals and movements of the database carry their line; a
// database made before they did serves line 1 alone, as it always has.
bool tablesKnowLines(const QSqlDatabase &connection);

// Whether movements and pairs carry the number of the read that stored them,
// by which a read offered twice is stored once.
bool tablesKnowReads(const QSqlDatabase &connection);

// The card road's own connection to the system's database. Qt allows a
// connection on one thread only, and the doors must not wait behind a
// window's query: the road opens this one on its thread, with a short query
// limit, and uses nothing of the data module.
class DoorConnection : public WatchedConnection
{
    Q_OBJECT

public:
    // line: the terminal line the road serves.
    explicit DoorConnection(const ConnectionSettings &login, int line = 1, QObject *parent = nullptr);
    ~DoorConnection() override;

    QSqlDatabase baglanti() const override { return m_baglanti; }
    // Returns the failure, empty once connected.
    QString open();

    int line() const { return m_line; }
    // The terminals and movements carry their line. A database made before
    // they did serves line 1 alone, as it always has.
    bool tablesKnowLines() const { return m_tablesKnowLines; }
    bool tablesKnowReads() const { return m_tablesKnowReads; }
    // The database keeps the change number of the doors' rules.
    bool keepsRuleVersion() const { return m_keepsRuleVersion; }
    // " and hat=N" for a statement about the line's terminals or movements,
    // empty where the tables know no lines.
    QString lineCondition() const;

    // No statement of the road waits for a row lock as long as the read
    // limit: a server that answers must not look like one that is gone.
    static constexpr int lockWaitSeconds = 1;

protected:
    QString reopenDependants() override;

private:
    QString sessionSettings();

    QString m_connectionName;
    QSqlDatabase m_baglanti;
    int m_line;
    bool m_tablesKnowLines = false;
    bool m_tablesKnowReads = false;
    bool m_keepsRuleVersion = false;
};
