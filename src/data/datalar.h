#pragma once

#include "data/datatable.h"
#include "data/doorconnection.h"
#include "data/movementlogview.h"
#include "data/scriptrunner.h"
#include "data/settings.h"
#include "data/storedread.h"
#include "data/watchedconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>
#include <optional>

class IniFile;
class Messages;

// The data module: owns the connection to the system's database, the
// standing views of its tables, the statement runners and the values read
// from the settings file for the whole run. Creating it reads the settings,
// connects, opens the views and empties the movement log; whatever fails is
// shown through messages and leaves the rest undone. It lives on the
// user-interface thread, for the windows and the long jobs; the card road
// has a connection of its own and hands its committed reads over.
class Tdatalar : public WatchedConnection
{
    Q_OBJECT

public:
    // The movement log belongs to the running application; a job beside it
    // keeps the log as it is.
    enum class MovementLog { Empty, Keep };

    Tdatalar(const IniFile &ayardosyasi, Messages &messages, QObject *parent = nullptr,
             MovementLog log = MovementLog::Empty);
    ~Tdatalar() override;

    QSqlDatabase baglanti() const override { return m_baglanti; }
    // Every creation step succeeded: connected, all views open, log emptied
    // unless kept.
    bool isReady() const { return m_ready; }
    // A start that found no server finishes once it answers: connects, opens
    // the views and empties the movement log. True once ready; false, with
    // no message, while the server does not answer or the settings could
    // not be read.
    bool startLate();

    DataTable *gruptable() const { return m_tables.grup; }
    DataTable *plantable() const { return m_tables.plan; }
    DataTable *guntable() const { return m_tables.gun; }
    DataTable *gundetaytable() const { return m_tables.gundetay; }
    DataTable *molatable() const { return m_tables.mola; }
    DataTable *cihaztable() const { return m_tables.cihaz; }
    DataTable *kapitable() const { return m_tables.kapi; }
    DataTable *personeltable() const { return m_tables.personel; }
    DataTable *giriscikistable() const { return m_tables.giriscikis; }
    DataTable *ozeltable() const { return m_tables.ozel; }
    MovementLogView *harekettable() const { return m_tables.hareket; }
    DataTable *hesapsonuctable() const { return m_tables.hesapsonuc; }
    DataTable *sirkettable() const { return m_tables.sirket; }
    DataTable *departmantable() const { return m_tables.departman; }
    DataTable *bolumtable() const { return m_tables.bolum; }

    QSqlQuery &islemtable() { return *m_islemtable; }
    ScriptRunner &isci() { return *m_isci; }

    // The PC serves the doors only: the views of persons, results and codes
    // stay closed, so the door account suffices.
    bool doorsOnly() const { return m_doorsOnly; }

    int kotaasimi() const { return m_roadSettings.kotaasimi; }
    int ekcikissaat() const { return m_roadSettings.ekcikissaat; }
    bool izinsizlerikaydet() const { return m_roadSettings.izinsizlerikaydet; }
    // The settings the card road reads at start, as this module read them.
    RoadSettings roadSettings() const { return m_roadSettings; }
    // One text per whole-number setting whose value in the file was out of
    // its range and gave way to the default.
    QStringList settingProblems() const { return m_settingProblems; }
    // Empties this line's movement log in the table, or the whole table
    // where the tables know no lines and this is line 1; returns the
    // failure, empty when done.
    QString emptyMovementLog();

    // A read the card road has answered joins the live log. One it has
    // committed also shows the person's visits anew when it changed them,
    // and raises readStored; one decided from held data counts once the
    // journal is stored.
    void takeRead(const StoredRead &read);
    // Reads decided from held data were stored: the day's views read anew.
    void takeJournalStored();

Q_SIGNALS:
    // The rows of a card read were committed and the terminal answered.
    void readStored(const StoredRead &read);
    // Reads decided from held data are in the tables now.
    void journalStored();

private:
    struct Tables
    {
        DataTable *grup = nullptr, *plan = nullptr, *gun = nullptr, *gundetay = nullptr, *mola = nullptr,
                  *cihaz = nullptr, *kapi = nullptr, *personel = nullptr, *giriscikis = nullptr, *ozel = nullptr,
                  *hesapsonuc = nullptr, *sirket = nullptr, *departman = nullptr, *bolum = nullptr;
        MovementLogView *hareket = nullptr;
    };

    // The standing views, except the movement log, which keeps the rows of
    // this run as they are.
    QString reopenDependants() override;
    bool readSwitches(const IniFile &ayardosyasi);
    bool connectDatabase();
    void finishStart();
    void createViews();
    QList<DataTable *> standingViews() const;
    bool openViews();
    bool openView(DataTable *view);

    Messages &m_messages;
    QString m_connectionName;
    QSqlDatabase m_baglanti;
    Tables m_tables;
    std::optional<QSqlQuery> m_islemtable;
    std::optional<ScriptRunner> m_isci;

    RoadSettings m_roadSettings;
    QStringList m_settingProblems;
    bool m_emptyLog = true;
    bool m_doorsOnly = false;
    bool m_switchesRead = false;
    bool m_ready = false;
};
