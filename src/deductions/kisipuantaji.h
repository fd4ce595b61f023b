#pragma once

#include "deductions/puantaj.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>

class Tdatalar;

// A chosen person as the computation needs it.
struct TPersonelItem
{
    QString id;
    QString kartno;
    QString hesapKod;
    double dakikaUcreti = 0;
};

// The persons of personel_kartlari ids, in the order the database returns
// them.
QList<TPersonelItem> personelItems(Tdatalar &datalar, const QList<qlonglong> &ids);

// Removes the stored results of the persons of ids from start to end.
void DeleteBefore(Tdatalar &datalar, const QList<qlonglong> &ids, QDate start, QDate end);

// Computes and stores one person's days at a time. Each person's plan,
// special plans, breaks, rules and visits of the range are read in a few
// statements; the result rows, in the order of the day-by-day computation
// (by day, then by entry), are inserted in batches and committed together
// with the person's totals. A failing statement throws DatabaseError and
// leaves nothing of that person; persons stored before stay stored.
class KisiPuantaji
{
public:
    explicit KisiPuantaji(Tdatalar &datalar);

    // The days start to end, both included (none when end is before start),
    // adding to toplam; pending events are processed once after each day.
    // Then toplam is stored in the person's personel_kartlari row.
    void PuantajKisi(const TPersonelItem &person, QDate start, QDate end, KisiToplami &toplam);

private:
    struct Aralik;

    Aralik load(const TPersonelItem &person, QDate start, QDate end);
    void loadDayTypes(const QStringList &gunIds, Aralik &aralik);
    void store(const TPersonelItem &person, const QStringList &rows, const KisiToplami &toplam);

    Tdatalar &m_datalar;
    PuantajAyarlari m_ayarlar;
    QSqlQuery m_query;
};
