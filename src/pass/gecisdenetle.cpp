#include "pass/gecisdenetle.h"

#include "app/clock.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "pass/fonksiyonlar.h"
#include "terminal/frames.h"

#include <QSqlQuery>

namespace {

enum Status { EntryAllowed = 1, EntryRefused = 2, ExitAccepted = 3, ExitUnknownCard = 4, NoDoor = 5 };

enum Message {
    CountReached = 1,
    MinutesReached = 2,
    NoRuleNow = 3,
    NoPlan = 4,
    NoGroup = 5,
    UnknownCard = 6,
    Granted = 7,
    UnknownTerminal = 8,
    DuringBreak = 9,
    NoEntryFound = 10,
};

bool isAllowedEntry(int messageCode)
{
    return messageCode == Granted || messageCode == NoRuleNow || messageCode == DuringBreak;
}

QString clock(int minutes)
{
    return clockText(minutes);
}

} // namespace

PassControl::PassControl(Tdatalar &datalar, RecordWriters &writers, const Clock &clock)
    : m_datalar(datalar)
    , m_writers(writers)
    , m_clock(clock)
{
}

void PassControl::gecisdenetle(const QByteArray &frame)
{
    const QDateTime moment = m_clock.now();
    Read read;
    read.terminal = quint8(frame.at(0));
    read.cardNumber = Frame::cardNumber(frame);
    read.today = moment.date();
    read.now = moment.time();
    read.nowMinute = minutesOfDay(read.now);

    const QVariant fallback = firstValue(QStringLiteral("select id, kartno  from personel_kartlari where kartno=")
                                         + QString::number(read.cardNumber));
    read.fallbackPersonId = fallback.isValid() ? fallback.toInt() : -1;

    switch (findDoor(read)) {
    case Direction::Entry:
        entry(read);
        break;
    case Direction::Exit:
        exit(read);
        break;
    case Direction::None:
        noDoor(read);
        break;
    }
}

QVariant PassControl::firstValue(const QString &sql, int column)
{
    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, sql);
    return query.next() ? query.value(column) : QVariant();
}

PassControl::Direction PassControl::findDoor(Read &read)
{
    const QVariant terminal = firstValue(QStringLiteral("select id, cihazno  from cihazlar where cihazno=")
                                         + QString::number(read.terminal));
    const QString terminalId = QString::number(terminal.isValid() ? terminal.toLongLong() : 0);

    Direction direction = Direction::None;
    const QVariant entryDoor =
        firstValue(QStringLiteral("select id,giris_cihaz_id  from kapilar where giris_cihaz_id=") + terminalId);
    if (entryDoor.isValid()) {
        direction = Direction::Entry;
        read.doorId = entryDoor.toInt();
    }
    // A terminal named as the exit of one door and the entry of another
    // serves as an exit.
    const QVariant exitDoor =
        firstValue(QStringLiteral("select id,giris_cihaz_id  from kapilar where cikis_cihaz_id=") + terminalId);
    if (exitDoor.isValid()) {
        direction = Direction::Exit;
        read.doorId = exitDoor.toInt();
    }
    return direction;
}

bool PassControl::locatePerson(const Read &read)
{
    return m_datalar.personeltable()->locate(QStringLiteral("kartno"), kartMetni(read.cardNumber));
}

void PassControl::record(const Read &read, int status, int messageCode)
{
    m_writers.hareketikaydet(read.terminal, status, read.cardNumber, read.today, read.now, read.terminal,
                             read.doorId, messageCode);
}

void PassControl::entry(const Read &read)
{
    const bool known = locatePerson(read);
    const int personId = known ? m_datalar.personeltable()->currentValue(QStringLiteral("id")).toInt() : -1;
    const int messageCode = known ? judgeEntry(read, personId) : UnknownCard;
    const bool allowed = isAllowedEntry(messageCode);

    record(read, allowed ? EntryAllowed : EntryRefused, messageCode);
    RecordWriters::Pair pair;
    pair.personId = known ? personId : read.fallbackPersonId;
    pair.cardNumber = read.cardNumber;
    pair.doorId = read.doorId;
    pair.date = read.today;
    pair.entry = read.now;
    pair.messageCode = messageCode;
    pair.girisIzin = allowed ? 1 : 0;
    m_writers.giriscikisikaydet(pair);
}

int PassControl::judgeEntry(const Read &read, int personId)
{
    const QVariant groupId = m_datalar.personeltable()->currentValue(QStringLiteral("hesap_kod"));
    if (groupId.isNull() || !m_datalar.gruptable()->locate(QStringLiteral("id"), groupId))
        return NoGroup;

    const QString today = SqlDate(read.today);
    const QString now = clock(read.nowMinute);
    const QVariant dayType = firstValue(QStringLiteral("select id,grup_id,tarih,gun_id from plan where (grup_id=")
                                            + QString::number(groupId.toLongLong()) + QStringLiteral(") AND ( tarih=\"")
                                            + today + QStringLiteral("\")"),
                                        3);
    if (!dayType.isValid())
        return NoPlan;
    const QString dayTypeId = QString::number(dayType.toLongLong());

    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, QStringLiteral("select id, gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay where (gun_id=")
                           + dayTypeId + QStringLiteral(") AND (basla<=\"") + now + QStringLiteral("\") AND (bitis>=\"")
                           + now + QStringLiteral("\")"));
    if (!query.next())
        return NoRuleNow;
    int tip = query.value(2).toInt();
    int windowStart = minutesOf(query.value(3));
    int windowEnd = minutesOf(query.value(4));
    int maxMinutes = minutesOf(query.value(5));
    int maxVisits = query.value(6).toInt();

    execOrThrow(query, QStringLiteral("select id, personel_id, tip, basla, bitis, sure, giris_sayisi,tarih from ozel_plan where (personel_id=")
                           + QString::number(personId) + QStringLiteral(") AND (basla<=\"") + now
                           + QStringLiteral("\") AND (bitis>=\"") + now + QStringLiteral("\") AND (tarih=\"") + today
                           + QStringLiteral("\")"));
    if (query.next()) {
        tip = query.value(2).toInt();
        windowStart = minutesOf(query.value(3));
        windowEnd = minutesOf(query.value(4));
        maxMinutes = minutesOf(query.value(5));
        maxVisits = query.value(6).toInt();
    }

    QList<Interval> breaks;
    execOrThrow(query, QStringLiteral("select id, basla, bitis from mola  where (gun_id=") + dayTypeId + QStringLiteral(")"));
    while (query.next())
        breaks << Interval{minutesOf(query.value(1)), minutesOf(query.value(2))};
    if (duringBreak(read.nowMinute, breaks))
        return DuringBreak;

    closeForgottenVisits(read, personId, windowStart, breaks);
    const WindowUse use = windowUse(visitsOfWindow(read, personId, windowStart, windowEnd), breaks);
    return ruleMessage({ruleTypeOf(tip), maxVisits, maxMinutes}, use);
}

void PassControl::closeForgottenVisits(const Read &read, int personId, int windowStart, const QList<Interval> &breaks)
{
    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, QStringLiteral("select id, giris_saat, cikis_saat, giris_izin,  kapi, cikisvarmi, ellegiris, ellecikis from personel_giriscikis  where (personel_id=")
                           + QString::number(personId) + QStringLiteral(") AND (tarih=\"") + SqlDate(read.today)
                           + QStringLiteral("\")  AND (giris_saat>=\"") + clock(windowStart)
                           + QStringLiteral("\") AND (giris_saat<=\"") + clock(read.nowMinute)
                           + QStringLiteral("\") AND (cikisvarmi=0) AND (giris_izin=1)"));
    QList<std::pair<QVariant, int>> closings;
    while (query.next()) {
        const int entered = minutesOf(query.value(1));
        closings.append({query.value(0), forgottenVisitClose(entered, read.nowMinute, breaks, m_datalar.ekcikissaat())});
    }

    DataTable *pairs = m_datalar.giriscikistable();
    for (const auto &[id, close] : closings) {
        if (!pairs->locate(QStringLiteral("id"), id))
            continue;
        if (!pairs->setValues(pairs->currentRow(), {{QStringLiteral("cikis_saat"), clock(close)},
                                                    {QStringLiteral("ellecikis"), 1},
                                                    {QStringLiteral("cikisvarmi"), 1}}))
            throw DatabaseError(pairs->lastError());
    }
}

QList<Interval> PassControl::visitsOfWindow(const Read &read, int personId, int windowStart, int windowEnd)
{
    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, QStringLiteral("select id, giris_saat, cikis_saat, giris_izin, kapi, cikisvarmi from personel_giriscikis  where (personel_id=")
                           + QString::number(personId) + QStringLiteral(") AND (tarih=\"") + SqlDate(read.today)
                           + QStringLiteral("\")  AND (cikis_saat>=\"") + clock(windowStart)
                           + QStringLiteral("\") AND (cikis_saat<=\"") + clock(windowEnd)
                           + QStringLiteral("\") AND (giris_izin=1)"));
    QList<Interval> visits;
    while (query.next())
        visits << Interval{minutesOf(query.value(1)), minutesOf(query.value(2))};
    return visits;
}

void PassControl::exit(const Read &read)
{
    if (!locatePerson(read)) {
        record(read, ExitUnknownCard, UnknownCard);
        if (m_datalar.izinsizlerikaydet()) {
            RecordWriters::Pair pair;
            pair.cardNumber = read.cardNumber;
            pair.doorId = read.doorId;
            pair.date = read.today;
            pair.exit = read.now;
            pair.messageCode = UnknownCard;
            pair.girisIzin = -1;
            pair.cikisvarmi = 1;
            m_writers.giriscikisikaydet(pair);
        }
        return;
    }

    const int personId = m_datalar.personeltable()->currentValue(QStringLiteral("id")).toInt();
    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, QStringLiteral("select id, giris_saat, cikis_saat, giris_izin,  kapi, cikisvarmi, ellegiris, ellecikis from personel_giriscikis  where (personel_id=")
                           + QString::number(personId) + QStringLiteral(") AND (tarih=\"") + SqlDate(read.today)
                           + QStringLiteral("\") AND (cikisvarmi=0) AND (giris_izin=1)"));
    QVariant lastOpen;
    while (query.next())
        lastOpen = query.value(0);

    if (lastOpen.isValid()) {
        closeOpenVisit(lastOpen, clock(read.nowMinute));
        record(read, ExitAccepted, Granted);
        return;
    }

    record(read, ExitAccepted, NoEntryFound);
    RecordWriters::Pair pair;
    pair.personId = personId;
    pair.cardNumber = read.cardNumber;
    pair.doorId = read.doorId;
    pair.date = read.today;
    // A made-up visit never starts before the day it belongs to.
    pair.entry = QTime(0, 0).addSecs(60 * std::max(0, read.nowMinute - m_datalar.ekcikissaat()));
    pair.exit = read.now;
    pair.messageCode = NoEntryFound;
    pair.girisIzin = 1;
    pair.cikisvarmi = 1;
    pair.ellegiris = 1;
    pair.ellecikis = 1;
    m_writers.giriscikisikaydet(pair);
}

void PassControl::closeOpenVisit(const QVariant &id, const QString &exitClock)
{
    DataTable *pairs = m_datalar.giriscikistable();
    if (pairs->locate(QStringLiteral("id"), id)) {
        if (!pairs->setValues(pairs->currentRow(), {{QStringLiteral("cikis_saat"), exitClock},
                                                    {QStringLiteral("cikisvarmi"), 1},
                                                    {QStringLiteral("ellecikis"), 0}}))
            throw DatabaseError(pairs->lastError());
        return;
    }
    // Stored by another client after the view was read: the exit still
    // belongs to it.
    execOrThrow(m_datalar.islemtable(),
                QStringLiteral("update personel_giriscikis set cikis_saat=\"") + exitClock
                    + QStringLiteral("\", cikisvarmi=1, ellecikis=0 where id=") + QString::number(id.toLongLong()));
}

void PassControl::noDoor(const Read &read)
{
    record(read, NoDoor, UnknownTerminal);
    if (!m_datalar.izinsizlerikaydet())
        return;
    RecordWriters::Pair pair;
    pair.personId = read.fallbackPersonId;
    pair.cardNumber = read.cardNumber;
    pair.doorId = -1;
    pair.date = read.today;
    pair.exit = read.now;
    pair.messageCode = UnknownTerminal;
    m_writers.giriscikisikaydet(pair);
}
