#pragma once

#include "base/guntipi.h"
#include "deductions/puantaj.h"
#include "deductions/resultwriter.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

// A chosen person as the computation needs it.
struct TPersonelItem
{
    qlonglong id = 0;
    QString kartno;
    QString hesapKod;
    double dakikaUcreti = 0;
};

// The persons of personel_kartlari ids, in the order the database returns
// them.
QList<TPersonelItem> personelItems(const QSqlDatabase &connection, const QList<qlonglong> &ids);

// Removes the stored results of the persons of ids from start to end.
void DeleteBefore(const QSqlDatabase &connection, const QList<qlonglong> &ids, QDate start, QDate end);

// Computes the persons' days of one range and replaces their results, all
// on the thread that made it: it reads on connection and stores on a
// connection of its own to login. What a group of persons needs is read
// ahead in a few statements for all of them (prepare): their special plans and visits, and the plans of their
// groups and the breaks and rules of the day types, each read once for the
// whole run. The result rows, in the order of the day-by-day computation
// (by person, by day, then by entry), wait with the persons' totals until
// store() hands them to a ResultWriter, which puts them in the place of the
// persons' old results of the range while the next persons are computed.
// A failing statement throws DatabaseError and leaves the persons not stored
// yet as they were; persons stored before stay stored.
class KisiPuantaji
{
public:
    KisiPuantaji(const QSqlDatabase &connection, const ConnectionSettings &login, const PuantajAyarlari &ayarlar);
    ~KisiPuantaji();

    // Reads what the days start to end of persons need. Plans and day types
    // stay read for later persons of the same range.
    void prepare(const QList<TPersonelItem> &persons, QDate start, QDate end);

    // The days start to end (none when end is before start) of a person,
    // prepared first when it was not, adding to toplam. The person's rows
    // and toplam wait for store().
    void PuantajKisi(const TPersonelItem &person, QDate start, QDate end, KisiToplami &toplam);

    // Hands the rows and totals computed since the last store() over to be
    // stored in one transaction, in the place of the persons' old results
    // of the range.
    void store();
    // Waits until everything handed over is stored.
    void finish();

private:
    void readPlans(const QStringList &grupIds, QDate start, QDate end);
    void readDayTypes(const QList<int> &gunIds);
    void forgetRange(QDate start, QDate end);

    QSqlDatabase m_connection;
    ConnectionSettings m_login;
    PuantajAyarlari m_ayarlar;
    QSqlQuery m_query;
    std::unique_ptr<ResultWriter> m_writer;
    QDate m_start;
    QDate m_end;
    // The day type of each planned day, by group: only a day's first plan
    // row names it.
    QHash<QString, QHash<QDate, int>> m_gunTipi;
    QSet<int> m_gunler;
    QHash<int, GunTipi> m_gunTipleri;
    // By person, for the persons prepared and not computed yet.
    QHash<qlonglong, QHash<QDate, QList<Kural>>> m_ozel;
    QHash<qlonglong, QHash<QDate, QList<Ziyaret>>> m_ziyaretler;
    QSet<qlonglong> m_prepared;
    QList<ResultWriter::Person> m_computed;
};
