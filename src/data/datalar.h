#pragma once

#include "data/datatable.h"
#include "data/doorconnection.h"
#include "data/movementlogview.h"
#include "data/settings.h"
#include "data/storedread.h"
#include "data/watchedconnection.h"

#include <QPointer>
#include <QSqlDatabase>

class IniFile;
class Messages;

// The data module: owns the connection to the system's database, the
// standing views that several windows share, and the values read from the
// settings file for the whole run; a view that one window alone shows is
// that window's, kept open through keepOpen(). Creating it reads the
// settings, connects, opens the views and empties the movement log;
// whatever fails is shown through messages and leaves the rest undone. It
// lives on the user-interface thread, for the windows; the deduction run and
// the card road have connections of their own, and the road hands its
// committed reads over.
class Tdatalar : public WatchedConnection
{
    Q_OBJECT

public:
    Tdatalar(const IniFile &ayardosyasi, Messages &messages, QObject *parent = nullptr);
    ~Tdatalar() override;

    QSqlDatabase baglanti() const override { return m_baglanti; }
    // Every creation step succeeded: connected, all views open, log emptied.
    bool isReady() const { return m_ready; }
    // A start that found no server finishes once it answers: connects, opens
    // the views and empties the movement log. True once ready; false, with
    // no message, while the server does not answer or the settings could
    // not be read.
    bool startLate();

    DataTable *gruptable() const { return m_tables.grup; }
    DataTable *guntable() const { return m_tables.gun; }
    DataTable *cihaztable() const { return m_tables.cihaz; }
    DataTable *kapitable() const { return m_tables.kapi; }
    DataTable *personeltable() const { return m_tables.personel; }
    DataTable *giriscikistable() const { return m_tables.giriscikis; }
    MovementLogView *harekettable() const { return m_tables.hareket; }
    DataTable *sirkettable() const { return m_tables.sirket; }
    DataTable *departmantable() const { return m_tables.departman; }
    DataTable *bolumtable() const { return m_tables.bolum; }

    // A view that one window shows, made by that window on this connection:
    // it opens after the standing views, now when they are open already,
    // and again on every new session; a failure to open is shown. It is
    // forgotten when the window deletes it. A PC that serves the doors only
    // leaves it closed.
    void keepOpen(DataTable *view);
    // Whether a window's view is read again after every save, so that the
    // keys the database gave new rows show.
    enum class AfterSave { Reread, Keep };
    // A window's view of table, the detail of master by masterKey in order,
    // on this connection, owned by owner and kept open.
    DataTable *windowView(const QString &table, DataTable *master, const QString &masterKey, const QStringList &order,
                          AfterSave afterSave, QObject *owner);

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
        DataTable *grup = nullptr, *gun = nullptr, *cihaz = nullptr, *kapi = nullptr, *personel = nullptr,
                  *giriscikis = nullptr, *sirket = nullptr, *departman = nullptr, *bolum = nullptr;
        MovementLogView *hareket = nullptr;
    };

    // The standing views and the windows' own, except the movement log,
    // which keeps the rows of this run as they are.
    QString reopenDependants() override;
    bool connectDatabase();
    void finishStart();
    void createViews();
    QList<DataTable *> standingViews() const;
    // The standing views, then the windows' own, which follow them.
    QList<DataTable *> viewsToOpen() const;
    bool openViews();
    bool openView(DataTable *view);

    Messages &m_messages;
    QString m_connectionName;
    QSqlDatabase m_baglanti;
    Tables m_tables;
    QList<QPointer<DataTable>> m_windowViews;

    RoadSettings m_roadSettings;
    QStringList m_settingProblems;
    bool m_doorsOnly = false;
    bool m_switchesRead = false;
    bool m_ready = false;
};
