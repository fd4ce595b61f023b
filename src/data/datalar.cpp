/*
 * Builds the data module for the windows. The constructor registers a MySQL connection under a
 * unique name, creates every view on it, then reads the start settings, applies the login and
 * tries to connect. Only when the settings were read and the connection opened does finishStart
 * open the standing and window views, empty this line's movement log and open the log view last;
 * any failure shows a message and leaves m_ready false. startLate repeats the connect-and-finish
 * step quietly. Window views are held through QPointer, so deleted ones drop out of every later
 * reopen.
 */
#include "data/datalar.h"

#include "base/messages.h"
#include "data/connectionsettings.h"
#include "data/inifile.h"
#include "data/settings.h"
#include "data/startsettings.h"

#include <QSqlError>
#include <QSqlQuery>

Tdatalar::Tdatalar(const IniFile &ayardosyasi, Messages &messages, QObject *parent)
    : WatchedConnection(parent)
    , m_messages(messages)
    , m_connectionName(newConnectionName(QStringLiteral("nimbora")))
{
    m_baglanti = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    // The views must exist before the settings are applied, since keepTo below sets the line
    // filter on them; none is opened yet.
    createViews();

    const std::optional<StartSettings> settings = StartSettings::read(ayardosyasi, m_messages);
    // Without readable settings the module never connects, neither now nor in startLate.
    m_switchesRead = settings.has_value();
    if (settings) {
        m_roadSettings = settings->road;
        m_settingProblems = settings->problems;
        m_doorsOnly = settings->doorsOnly;
        // A line's windows show that line's terminals and movements.
        m_tables.hareket->keepTo(QStringLiteral("hat"), m_roadSettings.hat);
        m_tables.cihaz->keepTo(QStringLiteral("hat"), m_roadSettings.hat);
    }
    // When the settings could not be read, the default-constructed login is applied.
    m_roadSettings.login.applyTo(m_baglanti);
    setLogin(m_roadSettings.login);
    if (!m_switchesRead || !connectDatabase())
        return;
    finishStart();
}

void Tdatalar::finishStart()
{
    // The movement log view is not among the views opened here; it opens only after the table was
    // emptied, so it starts with this run's rows alone.
    if (!openViews())
        return;
    // A failed delete stops the start with its message, and the log view stays closed.
    if (const QString failure = emptyMovementLog(); !failure.isEmpty()) {
        m_messages.error(failure);
        return;
    }
    m_ready = openView(m_tables.hareket);
}

bool Tdatalar::startLate()
{
    // Once ready it stays ready; with unread settings it never becomes so.
    if (m_ready || !m_switchesRead)
        return m_ready;
    // Asked again and again while the server is away: no message each time.
    if (m_roadSettings.login.open(m_baglanti).isValid())
        return false;
    // finishStart may still fail on a view; its message shows and false is returned.
    finishStart();
    return m_ready;
}

Tdatalar::~Tdatalar()
{
    // Every model must be gone before the connection is removed.
    for (DataTable *table : findChildren<DataTable *>())
        delete table;
    m_baglanti.close();
    // The member's own handle is released too, since removeDatabase warns while any copy of the
    // connection is still alive.
    m_baglanti = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Tdatalar::connectDatabase()
{
    const QSqlError failure = m_roadSettings.login.open(m_baglanti);
    if (!failure.isValid())
        return true;
    m_messages.error(failure.text());
    return false;
}

void Tdatalar::createViews()
{
    const auto view = [this](const char *table) {
        // The table definition is dereferenced directly, so each name used below must be among
        // systemTables().
        return new DataTable(*findTable(systemTables(), QString::fromLatin1(table)), m_baglanti, this);
    };
    m_tables.grup = view("grup");
    m_tables.gun = view("gun");
    m_tables.cihaz = view("cihazlar");
    m_tables.kapi = view("kapilar");
    m_tables.personel = view("personel_kartlari");
    m_tables.giriscikis = view("personel_giriscikis");
    m_tables.hareket = new MovementLogView(*findTable(systemTables(), QStringLiteral("hareketler")), m_baglanti, this);
    m_tables.sirket = view("kodlar_sirket");
    m_tables.departman = view("kodlar_departman");
    m_tables.bolum = view("kodlar_bolum");

    // Entries and exits follow the current person by personel_id, so the persons view is listed
    // before them in standingViews.
    m_tables.giriscikis->setMaster(m_tables.personel, QStringLiteral("personel_id"));

    const QStringList byId = {QStringLiteral("id")};
    m_tables.grup->setOrder(byId);
    m_tables.personel->setOrder({QStringLiteral("kartno")});
    m_tables.giriscikis->setOrder(byId);
    m_tables.hareket->setOrder({QStringLiteral("tarih"), QStringLiteral("saat")});

    // The editors' lists are read again after every save, so that the keys
    // the database gave new rows show.
    for (DataTable *list : {m_tables.grup, m_tables.gun})
        connect(list, &DataTable::posted, list, &DataTable::select);
}

bool Tdatalar::openView(DataTable *view)
{
    if (view->open())
        return true;
    m_messages.error(view->lastError().text());
    return false;
}

QList<DataTable *> Tdatalar::standingViews() const
{
    // Masters before their details.
    const Tables &t = m_tables;
    // The door account may read no wages, results or codes: a PC that serves
    // the doors alone opens what its live list and terminal window show.
    if (m_doorsOnly)
        return {t.kapi, t.cihaz};
    // A detail opened before its master would find no current id and filter on 0=1, showing no
    // rows.
    return {t.grup, t.gun, t.kapi, t.cihaz, t.personel, t.giriscikis, t.sirket, t.departman, t.bolum};
}

QList<DataTable *> Tdatalar::viewsToOpen() const
{
    QList<DataTable *> views = standingViews();
    // Window views their owners have deleted read as null and are skipped.
    for (const QPointer<DataTable> &view : m_windowViews) {
        if (view)
            views << view;
    }
    return views;
}

void Tdatalar::keepOpen(DataTable *view)
{
    if (m_doorsOnly)
        return;
    // Nulls left by deleted views are pruned at each registration, so the list does not grow as
    // windows open and close.
    m_windowViews.removeAll(nullptr);
    m_windowViews << view;
    // Before the start finishes, the view waits for openViews, which reaches it through
    // viewsToOpen.
    if (m_ready)
        openView(view);
}

DataTable *Tdatalar::windowView(const QString &table, DataTable *master, const QString &masterKey,
                                const QStringList &order, AfterSave afterSave, QObject *owner)
{
    // The view belongs to owner; this module tracks it only through the QPointer list.
    auto *view = new DataTable(*findTable(systemTables(), table), m_baglanti, owner);
    view->setMaster(master, masterKey);
    if (!order.isEmpty())
        view->setOrder(order);
    if (afterSave == AfterSave::Reread)
        connect(view, &DataTable::posted, view, &DataTable::select);
    keepOpen(view);
    return view;
}

bool Tdatalar::openViews()
{
    // The first view that fails ends the pass; the views after it stay closed.
    for (DataTable *view : viewsToOpen()) {
        if (!openView(view))
            return false;
    }
    return true;
}

QString Tdatalar::emptyMovementLog()
{
    // Other lines' programs keep their logs in the same table. A delete, not
    // a truncate, which the door account may not run: it needs the right to
    // drop the table.
    QString statement = QStringLiteral("delete from hareketler");
    if (tablesKnowLines(m_baglanti))
        statement += QStringLiteral(" where hat=") + QString::number(m_roadSettings.hat);
    else if (m_roadSettings.hat != 1)
        return {};
    QSqlQuery query(m_baglanti);
    return query.exec(statement) ? QString() : query.lastError().text();
}

QString Tdatalar::reopenDependants()
{
    // Unlike openViews, the first failure is returned instead of shown, and it ends the pass.
    for (DataTable *view : viewsToOpen()) {
        if (!view->open())
            return view->lastError().text();
    }
    return {};
}

void Tdatalar::takeRead(const StoredRead &read)
{
    m_tables.hareket->appendStored(read);
    if (read.offline)
        return;
    // Only the visits view showing that very person is read again.
    if (read.changesVisits())
        m_tables.giriscikis->reloadIfShowing(read.rows.personId);
    Q_EMIT readStored(read);
}

void Tdatalar::takeJournalStored()
{
    Q_EMIT journalStored();
}
