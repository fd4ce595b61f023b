/*
 * Builds the report form's data from two reads: persons with their code columns turned into texts,
 * and stored result rows grouped by person. Each code table is read whole once per call and looked
 * up in memory, with no join.
 */
#include "deductions/qraporqueries.h"

#include "core/helpers.h"
#include "data/databaseerror.h"
#include "data/quotedlist.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

using CodeTexts = QHash<qint64, QString>;

CodeTexts codeTexts(const QSqlDatabase &baglanti, const QString &table)
{
    QSqlQuery query(baglanti);
    execOrThrow(query, QStringLiteral("select id, aciklama from ") + table);
    CodeTexts texts;
    while (query.next())
        texts.insert(query.value(0).toLongLong(), query.value(1).toString());
    return texts;
}

QString lookUp(const CodeTexts &texts, const QVariant &code)
{
    // A null code and a code with no row both give an empty text, since QHash::value returns a
    // default string for a missing key.
    return code.isNull() ? QString() : texts.value(code.toLongLong());
}

QString everyPerson(const QSqlDatabase &baglanti)
{
    QSqlQuery query(baglanti);
    execOrThrow(query, QStringLiteral("select id from personel_kartlari"));
    QStringList ids;
    while (query.next())
        ids << query.value(0).toString();
    // The ids are quoted by the connection's driver, so the result fits the same in-list as a
    // given idList.
    return quotedList(*baglanti.driver(), ids);
}

} // namespace

QList<ReportPerson> reportPersons(const QSqlDatabase &baglanti, const QString &idList)
{
    const CodeTexts sirket = codeTexts(baglanti, QStringLiteral("kodlar_sirket"));
    const CodeTexts departman = codeTexts(baglanti, QStringLiteral("kodlar_departman"));
    const CodeTexts bolum = codeTexts(baglanti, QStringLiteral("kodlar_bolum"));
    const CodeTexts grup = codeTexts(baglanti, QStringLiteral("grup"));

    QSqlQuery pqr(baglanti);
    execOrThrow(pqr,
                QStringLiteral("select id, kartno,adi,soyadi, sirket_kod,bolum_kod,departman_kod,hesap_kod, "
                               "saatucreti_1,kesintisuresi,toplamkesinti  from personel_kartlari where id in ")
                    + (idList.isEmpty() ? everyPerson(baglanti) : idList));
    QList<ReportPerson> persons;
    while (pqr.next()) {
        const QSqlRecord row = pqr.record();
        persons.append({row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("kartno")).toString(),
                        row.value(QStringLiteral("adi")).toString(), row.value(QStringLiteral("soyadi")).toString(),
                        lookUp(sirket, row.value(QStringLiteral("sirket_kod"))),
                        lookUp(departman, row.value(QStringLiteral("departman_kod"))),
                        lookUp(bolum, row.value(QStringLiteral("bolum_kod"))),
                        lookUp(grup, row.value(QStringLiteral("hesap_kod"))),
                        row.value(QStringLiteral("kesintisuresi")),
                        row.value(QStringLiteral("toplamkesinti")).toDouble()});
    }
    // kartno compares as text, so "10" sorts before "9". Being stable, the sort keeps equal card
    // numbers in query order.
    std::stable_sort(persons.begin(), persons.end(),
                     [](const ReportPerson &a, const ReportPerson &b) { return a.kartno < b.kartno; });
    return persons;
}

ReportResults reportResults(const QSqlDatabase &baglanti, QDate from, QDate to)
{
    QSqlQuery hqr(baglanti);
    execOrThrow(hqr,
                QStringLiteral("select * from hesapsonuc where (tarih>=\"") + SqlDate(from)
                    + QLatin1String("\") AND (tarih<=\"") + SqlDate(to) + QLatin1String("\")"));
    struct Stored
    {
        qint64 id, personel_id;
        ReportResult result;
    };
    QList<Stored> stored;
    while (hqr.next()) {
        const QSqlRecord row = hqr.record();
        stored.append({row.value(QStringLiteral("id")).toLongLong(),
                       row.value(QStringLiteral("personel_id")).toLongLong(),
                       {row.value(QStringLiteral("tarih")), row.value(QStringLiteral("giris_saat")),
                        row.value(QStringLiteral("cikis_saat")), row.value(QStringLiteral("sureasimi")),
                        row.value(QStringLiteral("kesinti")).toDouble()}});
    }
    // Sorting by row id and then appending per person keeps each person's rows in the order of
    // their ids.
    std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) { return a.id < b.id; });
    ReportResults results;
    for (const Stored &row : stored)
        results[row.personel_id].append(row.result);
    return results;
}
