#pragma once

#include "deductions/gunlukdurum.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>

// Reads the day's state from the committed tables: the pair rows of the
// day in one statement over the date index, then the breaks and rules of
// the persons still inside. Nothing older than the day is read. A failing
// statement throws DatabaseError.
class GunlukDurumSorgusu
{
public:
    GunlukDurumSorgusu(const QSqlDatabase &connection, const PuantajAyarlari &ayarlar);

    GunlukDurum oku(const QDateTime &simdi);
    // The day's rows and the rules of those inside.
    GunlukVeri gunuOku(QDate gun);
    // The rules of today of one person, for one who went in after the day
    // was read; none when the person has no planned day.
    std::optional<PuantajGunu> kisininKurallari(QDate gun, qlonglong personelId);
    PuantajAyarlari ayarlar() const { return m_ayarlar; }

private:
    struct Gun;

    Gun satirlar(QDate gun);
    QHash<qlonglong, PuantajGunu> kurallar(QDate gun, const Gun &okunan);
    QList<int> gunTipleri(QDate gun, const QStringList &gruplar, QHash<QString, int> &gunTipi);
    QHash<qlonglong, QList<Kural>> ozelKurallar(QDate gun, const QStringList &kisiler);

    PuantajAyarlari m_ayarlar;
    QSqlQuery m_query;
};
