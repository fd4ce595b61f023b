/*
 * Reads the rows the report layouts need. reportPersons loads four code tables whole into hashes,
 * reads the chosen persons and replaces each code with its text. reportResults takes those
 * persons, reads their result rows of the period in chunks of ids, and groups them per person in
 * stored id order. The ids come from reportPersons, so it runs first.
 */
#include "deductions/report/qraporqueries.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/quotedlist.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

using CodeTexts = QHash<qint64, QString>;

// Reads the whole table into a map from id to aciklama. The table name is joined into the
// statement, and each caller passes a fixed literal.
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
    // A null code gives an empty text; a code missing from the table also gives one, because
    // QHash::value returns a default QString.
    return code.isNull() ? QString() : texts.value(code.toLongLong());
}

} // namespace

QList<ReportPerson> reportPersons(const QSqlDatabase &baglanti, const QList<qlonglong> &ids)
{
    const CodeTexts sirket = codeTexts(baglanti, QStringLiteral("kodlar_sirket"));
    const CodeTexts departman = codeTexts(baglanti, QStringLiteral("kodlar_departman"));
    const CodeTexts bolum = codeTexts(baglanti, QStringLiteral("kodlar_bolum"));
    const CodeTexts grup = codeTexts(baglanti, QStringLiteral("grup"));

    // Durations are read as their text: a total may pass a day, which a
    // QTime cannot hold.
    QSqlQuery pqr(baglanti);
    execOrThrow(
        pqr,
        QStringLiteral("select id, kartno,adi,soyadi, sirket_kod,bolum_kod,departman_kod,hesap_kod, "
                       "saatucreti_1,cast(kesintisuresi as char) as kesintisuresi,toplamkesinti from personel_kartlari "
                       "where id in ")
            + idList(ids));
    QList<ReportPerson> persons;
    while (pqr.next()) {
        const QSqlRecord row = pqr.record();
        // The braces fill ReportPerson in field order: id, kartno, adi, soyadi, the four looked-up
        // texts, kesintisuresi, toplamkesinti.
        persons.append({row.value(QStringLiteral("id")).toLongLong(), row.value(QStringLiteral("kartno")).toString(),
                        row.value(QStringLiteral("adi")).toString(), row.value(QStringLiteral("soyadi")).toString(),
                        lookUp(sirket, row.value(QStringLiteral("sirket_kod"))),
                        lookUp(departman, row.value(QStringLiteral("departman_kod"))),
                        lookUp(bolum, row.value(QStringLiteral("bolum_kod"))),
                        lookUp(grup, row.value(QStringLiteral("hesap_kod"))),
                        row.value(QStringLiteral("kesintisuresi")),
                        row.value(QStringLiteral("toplamkesinti")).toDouble()});
    }
    // The card numbers compare as strings, so "100" sorts before "99". The stable sort keeps rows
    // with equal card numbers in query order.
    std::stable_sort(persons.begin(), persons.end(),
                     [](const ReportPerson &a, const ReportPerson &b) { return a.kartno < b.kartno; });
    return persons;
}

ReportResults reportResults(const QSqlDatabase &baglanti, const QList<ReportPerson> &persons, QDate from, QDate to)
{
    struct Stored
    {
        qint64 id, personel_id;
        ReportResult result;
    };
    QList<Stored> stored;
    QSqlQuery hqr(baglanti);
    hqr.setForwardOnly(true);
    const QString days = QStringLiteral(" and") + tarihBetween(from, to);
    // Each statement carries at most idsPerStatement ids, and the last chunk may be shorter. With
    // no persons, no statement runs and the result is empty.
    for (qsizetype first = 0; first < persons.size(); first += idsPerStatement) {
        QList<qlonglong> ids;
        for (const ReportPerson &person : persons.mid(first, idsPerStatement))
            ids << person.id;
        execOrThrow(hqr,
                    QStringLiteral("select id, personel_id, tarih, giris_saat, cikis_saat, cast(sureasimi as char), "
                                   "kesinti from hesapsonuc where personel_id in ")
                        + idList(ids) + days);
        while (hqr.next())
            stored.append({hqr.value(0).toLongLong(),
                           hqr.value(1).toLongLong(),
                           {hqr.value(2), hqr.value(3), hqr.value(4), hqr.value(5), hqr.value(6).toDouble()}});
    }
    // Chunks return rows grouped by statement, so sorting by hesapsonuc id restores the stored
    // order across all chunks.
    std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) { return a.id < b.id; });
    ReportResults results;
    for (const Stored &row : stored)
        results[row.personel_id].append(row.result);
    return results;
}
