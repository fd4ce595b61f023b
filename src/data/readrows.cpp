/*
 * Turns the rows of one read into compact JSON for the journal and reads them back. Dates are ISO
 * text and times hh:mm:ss text; the pair's missing entry or exit is JSON null. fromJson gives
 * nothing for text that is not an object, that has no movement, or whose movement date or time
 * does not parse. Any other field that is absent takes a default: -1 for person and door ids, 0
 * for the rest.
 */
#include "data/readrows.h"

#include "base/helpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Seconds are kept and milliseconds dropped, so a movement time reads back in whole seconds.
const QString timeFormat = QStringLiteral("hh:mm:ss");

// An empty time is written as null, which timeOf reads back as empty.
QJsonValue timeValue(const std::optional<QTime> &time)
{
    return time ? QJsonValue(time->toString(timeFormat)) : QJsonValue();
}

// Only a string can carry a time; null or any other kind gives an empty time.
std::optional<QTime> timeOf(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return QTime::fromString(value.toString(), timeFormat);
}

// A journal written before card numbers took all 32 bits keeps the cards
// from 2147483648 on as negative numbers; either form gives the same card.
quint32 cardNumberOf(const QJsonObject &object)
{
    // toInteger gives a 64-bit value and the cast keeps its low 32 bits: both -1 and 4294967295
    // give card 4294967295.
    return quint32(object.value(QStringLiteral("cardNumber")).toInteger());
}

} // namespace

QByteArray ReadRows::toJson() const
{
    QJsonArray closed;
    for (const ClosedVisit &visit : closedVisits)
        closed.append(QJsonObject{{QStringLiteral("id"), visit.id},
                                  {QStringLiteral("openedBy"), visit.openedBy},
                                  {QStringLiteral("exitMinute"), visit.exitMinute},
                                  {QStringLiteral("ellecikis"), visit.ellecikis}});
    QJsonObject root{
        {QStringLiteral("personId"), personId},
        {QStringLiteral("closed"), closed},
        {QStringLiteral("movement"),
         QJsonObject{{QStringLiteral("terminal"), movement.terminal},
                     {QStringLiteral("status"), movement.status},
                     {QStringLiteral("cardNumber"), qint64(movement.cardNumber)},
                     {QStringLiteral("name"), movement.name},
                     {QStringLiteral("date"), movement.date.toString(Qt::ISODate)},
                     {QStringLiteral("time"), movement.time.toString(timeFormat)},
                     {QStringLiteral("doorId"), movement.doorId},
                     {QStringLiteral("messageCode"), movement.messageCode}}},
    };
    // The key is present only when there is a pair, which is what fromJson tests for.
    if (pair)
        root.insert(QStringLiteral("pair"),
                    QJsonObject{{QStringLiteral("personId"), pair->personId},
                                {QStringLiteral("cardNumber"), qint64(pair->cardNumber)},
                                {QStringLiteral("doorId"), pair->doorId},
                                {QStringLiteral("date"), pair->date.toString(Qt::ISODate)},
                                {QStringLiteral("entry"), timeValue(pair->entry)},
                                {QStringLiteral("exit"), timeValue(pair->exit)},
                                {QStringLiteral("messageCode"), pair->messageCode},
                                {QStringLiteral("girisIzin"), pair->girisIzin},
                                {QStringLiteral("cikisvarmi"), pair->cikisvarmi},
                                {QStringLiteral("ellegiris"), pair->ellegiris},
                                {QStringLiteral("ellecikis"), pair->ellecikis}});
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<ReadRows> ReadRows::fromJson(const QByteArray &json)
{
    // object() of a document that is not an object is empty, so m is empty as well; both are
    // tested together below.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonObject root = document.object();
    const QJsonObject m = root.value(QStringLiteral("movement")).toObject();
    if (!document.isObject() || m.isEmpty())
        return std::nullopt;
    ReadRows rows;
    // An absent person reads as -1, no person.
    rows.personId = root.value(QStringLiteral("personId")).toInteger(-1);
    // An absent "closed" gives an empty array and so no closed visits.
    for (const QJsonValue &value : root.value(QStringLiteral("closed")).toArray()) {
        const QJsonObject visit = value.toObject();
        rows.closedVisits << ClosedVisit{
            visit.value(QStringLiteral("id")).toInteger(), visit.value(QStringLiteral("openedBy")).toInteger(),
            visit.value(QStringLiteral("exitMinute")).toInt(), visit.value(QStringLiteral("ellecikis")).toInt()};
    }
    // terminal is cut to 8 bits; an absent doorId reads as -1 so kapi stays empty.
    rows.movement = {quint8(m.value(QStringLiteral("terminal")).toInt()),
                     m.value(QStringLiteral("status")).toInt(),
                     cardNumberOf(m),
                     m.value(QStringLiteral("name")).toString(),
                     QDate::fromString(m.value(QStringLiteral("date")).toString(), Qt::ISODate),
                     QTime::fromString(m.value(QStringLiteral("time")).toString(), timeFormat),
                     m.value(QStringLiteral("doorId")).toInt(-1),
                     m.value(QStringLiteral("messageCode")).toInt()};
    // A record without a valid date and time cannot give a movement row, so the whole record is
    // refused.
    if (!rows.movement.date.isValid() || !rows.movement.time.isValid())
        return std::nullopt;
    // The pair's own fields are not checked; those absent take their defaults.
    if (root.contains(QStringLiteral("pair"))) {
        const QJsonObject p = root.value(QStringLiteral("pair")).toObject();
        Pair pair;
        pair.personId = p.value(QStringLiteral("personId")).toInteger(-1);
        pair.cardNumber = cardNumberOf(p);
        pair.doorId = p.value(QStringLiteral("doorId")).toInt(-1);
        pair.date = QDate::fromString(p.value(QStringLiteral("date")).toString(), Qt::ISODate);
        pair.entry = timeOf(p.value(QStringLiteral("entry")));
        pair.exit = timeOf(p.value(QStringLiteral("exit")));
        pair.messageCode = p.value(QStringLiteral("messageCode")).toInt();
        pair.girisIzin = p.value(QStringLiteral("girisIzin")).toInt();
        pair.cikisvarmi = p.value(QStringLiteral("cikisvarmi")).toInt();
        pair.ellegiris = p.value(QStringLiteral("ellegiris")).toInt();
        pair.ellecikis = p.value(QStringLiteral("ellecikis")).toInt();
        rows.pair = pair;
    }
    return rows;
}

QString kartMetni(quint32 cardNumber)
{
    return sayimetni(10, cardNumber);
}
