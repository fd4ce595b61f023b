/*
 * Decides each card frame against the held views and the database. It reads the clock once, then
 * finds the door and its direction, which also sets the door every record carries. An entry is
 * judged by the group's plan, the day type's rule and any special plan, the breaks and today's
 * visits, all fetched in one batch; forgotten open visits are closed before they are counted. An
 * exit closes the person's last open visit or stores a made-up one. A read at no door is only
 * recorded. The statements share the islemtable query, so its results are read in the order they
 * were sent.
 */
#include "pass/gecisdenetle.h"

#include "app/clock.h"
#include "data/databaseerror.h"
#include "data/datalar.h"
#include "pass/fonksiyonlar.h"
#include "pass/passcodes.h"
#include "terminal/frames.h"

#include <QSqlQuery>

namespace {

// Codes that still store the entry as allowed (girisIzin 1): a grant, no rule at this moment, or a
// read during a break. Every other code refuses.
bool isAllowedEntry(int messageCode)
{
    return messageCode == Granted || messageCode == NoRuleNow || messageCode == DuringBreak;
}

// Seconds of the day from a time text. The third colon-separated field gives the seconds, and a
// text without one adds 0. A null value means no time at all.
std::optional<int> secondOf(const QVariant &timeValue)
{
    if (timeValue.isNull())
        return std::nullopt;
    return minutesOf(timeValue) * 60 + timeValue.toString().section(u':', 2, 2).toInt();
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
    // One clock reading, so the date, time and minute of the read all come from the same instant.
    const QDateTime moment = m_clock.now();
    Read read;
    read.terminal = quint8(frame.at(0));
    read.cardNumber = Frame::cardNumber(frame);
    read.today = moment.date();
    read.now = moment.time();
    read.nowMinute = minutesOfDay(read.now);
    // Found by number before anything else, so entry and noDoor can fall back on its id when the
    // exact card text matches nobody.
    read.holder = m_writers.cardHolder(read.cardNumber);

    // findDoor must run first: it fills read.doorId, which record and every pair use.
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

PassControl::Direction PassControl::findDoor(Read &read)
{
    // Terminals and doors change only through the held views (the door
    // window, the addressing run), so the views hold what the tables hold.
    const DataTable *terminals = m_datalar.cihaztable();
    const int terminalRow = terminals->findRow(QStringLiteral("cihazno"), int(read.terminal));
    // A terminal number missing from the view leaves id 0.
    const qlonglong terminalId = terminalRow >= 0 ? terminals->value(terminalRow, QStringLiteral("id")).toLongLong() : 0;

    const DataTable *doors = m_datalar.kapitable();
    Direction direction = Direction::None;
    const int entryDoor = doors->findRow(QStringLiteral("giris_cihaz_id"), terminalId);
    if (entryDoor >= 0) {
        direction = Direction::Entry;
        read.doorId = doors->value(entryDoor, QStringLiteral("id")).toInt();
    }
    // A terminal named as the exit of one door and the entry of another
    // serves as an exit.
    const int exitDoor = doors->findRow(QStringLiteral("cikis_cihaz_id"), terminalId);
    // Searched after the entry, so a match here overwrites both the direction and the door set
    // above.
    if (exitDoor >= 0) {
        direction = Direction::Exit;
        read.doorId = doors->value(exitDoor, QStringLiteral("id")).toInt();
    }
    return direction;
}

int PassControl::personRow(const Read &read) const
{
    // An exact match on the card text, unlike the holder, which is found by number. A card can
    // therefore have a holder and still give -1 here.
    return m_datalar.personeltable()->findRow(QStringLiteral("kartno"), kartMetni(read.cardNumber));
}

void PassControl::record(const Read &read, int status, int messageCode)
{
    m_writers.hareketikaydet(read.terminal, status, read.cardNumber, read.holder, read.today, read.now, read.terminal,
                             read.doorId, messageCode);
}

void PassControl::entry(const Read &read)
{
    const int row = personRow(read);
    const bool known = row >= 0;
    const int personId = known ? m_datalar.personeltable()->value(row, QStringLiteral("id")).toInt() : -1;
    const int messageCode = known ? judgeEntry(read, row) : UnknownCard;
    const bool allowed = isAllowedEntry(messageCode);

    // Every entry read stores a pair, refused ones with girisIzin 0. Exits and reads at no door
    // store unknown cards only when izinsizlerikaydet is set.
    record(read, allowed ? EntryAllowed : EntryRefused, messageCode);
    RecordWriters::Pair pair;
    // For an unknown card the pair names the person found by card number, if any.
    pair.personId = known ? personId : read.holder.id;
    pair.cardNumber = read.cardNumber;
    pair.doorId = read.doorId;
    pair.date = read.today;
    pair.entry = read.now;
    pair.messageCode = messageCode;
    pair.girisIzin = allowed ? 1 : 0;
    m_writers.giriscikisikaydet(pair);
}

int PassControl::judgeEntry(const Read &read, int personRow)
{
    const DataTable *persons = m_datalar.personeltable();
    const int personId = persons->value(personRow, QStringLiteral("id")).toInt();
    const QVariant groupId = persons->value(personRow, QStringLiteral("hesap_kod"));
    // A person whose hesap_kod names no held group is refused before any statement is sent.
    if (m_datalar.gruptable()->findRow(QStringLiteral("id"), groupId) < 0)
        return NoGroup;

    // The look-ups of the day go to the server in one batch: the terminal
    // waits for the answer, and each round trip costs more than the query.
    const QString today = SqlDate(read.today);
    const QString now = clockText(read.nowMinute);
    const QString planCondition = QStringLiteral("(grup_id=") + QString::number(groupId.toLongLong())
        + QStringLiteral(") AND ( tarih=\"") + today + QStringLiteral("\")");
    // With limit 1, a single plan's day type is used even when the group has several plans that
    // day.
    const QString dayType = QStringLiteral("(select gun_id from plan where ") + planCondition + QStringLiteral(" limit 1)");
    QSqlQuery &query = m_datalar.islemtable();
    // The results are read back in this order: plan, day rule, special plan, breaks, visits.
    // Reordering the list breaks every nextResultOrThrow below.
    execOrThrow(query, QStringList{
        QStringLiteral("select id,grup_id,tarih,gun_id from plan where ") + planCondition,
        QStringLiteral("select id, gun_id, tip, basla, bitis, sure, giris_sayisi from gun_detay where (gun_id=") + dayType
            + QStringLiteral(") AND (basla<=\"") + now + QStringLiteral("\") AND (bitis>=\"") + now + QStringLiteral("\")"),
        QStringLiteral("select id, personel_id, tip, basla, bitis, sure, giris_sayisi,tarih from ozel_plan where (personel_id=")
            + QString::number(personId) + QStringLiteral(") AND (basla<=\"") + now + QStringLiteral("\") AND (bitis>=\"")
            + now + QStringLiteral("\") AND (tarih=\"") + today + QStringLiteral("\")"),
        QStringLiteral("select id, basla, bitis from mola  where (gun_id=") + dayType + QStringLiteral(")"),
        visitsStatement(read, personId),
    }.join(u';'));
    // Constructed before the first early return, so it is in scope at every return below.
    const UnreadResults unread(query);

    // Only whether the group has a plan today matters; its columns are never read.
    if (!query.next())
        return NoPlan;
    nextResultOrThrow(query);
    // With no rule of the day type covering now, the entry is still allowed (NoRuleNow), and the
    // break and visit limits are never checked.
    if (!query.next())
        return NoRuleNow;
    int tip = query.value(2).toInt();
    int windowStart = minutesOf(query.value(3));
    int windowEnd = minutesOf(query.value(4));
    int maxMinutes = minutesOf(query.value(5));
    int maxVisits = query.value(6).toInt();

    nextResultOrThrow(query);
    // The first special-plan row of today covering now replaces all five values. It is reached
    // only when the day type has a rule for the moment.
    if (query.next()) {
        tip = query.value(2).toInt();
        windowStart = minutesOf(query.value(3));
        windowEnd = minutesOf(query.value(4));
        maxMinutes = minutesOf(query.value(5));
        maxVisits = query.value(6).toInt();
    }

    nextResultOrThrow(query);
    QList<Interval> breaks;
    while (query.next())
        breaks << Interval{minutesOf(query.value(1)), minutesOf(query.value(2))};
    // Checked before the visits, so an entry during a break is admitted without limits and without
    // closing forgotten visits.
    if (duringBreak(read.nowMinute, breaks))
        return DuringBreak;

    nextResultOrThrow(query);
    QList<Visit> visits = readVisits(query);
    // Runs before the counting so that visits it closes count in the window too.
    closeForgottenVisits(read, personId, windowStart, breaks, visits);

    // Visits whose exit falls in the window, those just closed among them.
    QList<Interval> inWindow;
    for (const Visit &visit : visits) {
        // Window 08:00–12:00 is minutes 480–720, that is seconds 28800–43200. A visit that exits
        // at 09:15:30 (second 33330) counts as an interval ending at minute 555. A missing entry
        // counts from minute 0.
        if (visit.exitSecond && *visit.exitSecond >= windowStart * 60 && *visit.exitSecond <= windowEnd * 60)
            inWindow << Interval{visit.entrySecond.value_or(0) / 60, *visit.exitSecond / 60};
    }
    return ruleMessage({ruleTypeOf(tip), maxVisits, maxMinutes}, windowUse(inWindow, breaks));
}

QString PassControl::visitsStatement(const Read &read, int personId)
{
    // There is no order clause, so the rows come in whatever order the database returns them.
    return QStringLiteral("select id, giris_saat, cikis_saat, cikisvarmi from personel_giriscikis  where (personel_id=")
        + QString::number(personId) + QStringLiteral(") AND (tarih=\"") + SqlDate(read.today)
        + QStringLiteral("\") AND (giris_izin=1)");
}

QList<PassControl::Visit> PassControl::readVisits(QSqlQuery &query)
{
    QList<Visit> visits;
    while (query.next())
        visits << Visit{query.value(0), secondOf(query.value(1)), secondOf(query.value(2)), query.value(3).toInt() == 0};
    return visits;
}

void PassControl::closeForgottenVisits(const Read &read, int personId, int windowStart, const QList<Interval> &breaks,
                                       QList<Visit> &visits)
{
    for (Visit &visit : visits) {
        // Only open visits with an entry that falls between the window start and now are closed.
        // Earlier, later and entry-less ones are left as they are.
        if (!visit.open || !visit.entrySecond || *visit.entrySecond < windowStart * 60
            || *visit.entrySecond > read.nowMinute * 60)
            continue;
        // Written with ellecikis 1, where an exit read writes 0. The list entry is updated too, so
        // the caller's window count sees the new exit.
        const int close = forgottenVisitClose(*visit.entrySecond / 60, read.nowMinute, breaks, m_datalar.ekcikissaat());
        closeVisit(visit.id, personId, clockText(close), 1);
        visit.exitSecond = close * 60;
        visit.open = false;
    }
}

void PassControl::closeVisit(const QVariant &id, int personId, const QString &exitClock, int ellecikis)
{
    // The exit is written at minute precision, and cikisvarmi=1 closes the visit.
    execOrThrow(m_datalar.islemtable(),
                QStringLiteral("update personel_giriscikis set cikis_saat=\"%1\", ellecikis=%2, cikisvarmi=1 where id=%3")
                    .arg(exitClock)
                    .arg(ellecikis)
                    .arg(id.toLongLong()));
    // Keeps a shown visit list of this person in step with the update.
    m_datalar.giriscikistable()->reloadIfShowing(personId);
}

void PassControl::exit(const Read &read)
{
    const int row = personRow(read);
    if (row < 0) {
        record(read, ExitUnknownCard, UnknownCard);
        // An unknown card's exit is stored only when izinsizlerikaydet is set, with no person and
        // girisIzin -1.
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

    const int personId = m_datalar.personeltable()->value(row, QStringLiteral("id")).toInt();
    QSqlQuery &query = m_datalar.islemtable();
    execOrThrow(query, visitsStatement(read, personId));
    QVariant lastOpen;
    // The last open visit in result order is closed; any earlier open ones stay open.
    for (const Visit &visit : readVisits(query)) {
        if (visit.open)
            lastOpen = visit.id;
    }
    if (lastOpen.isValid()) {
        closeVisit(lastOpen, personId, clockText(read.nowMinute), 0);
        record(read, ExitAccepted, Granted);
        return;
    }

    // With no open visit the exit is still accepted, and a closed visit with made-up entry and
    // exit marks is stored.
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

void PassControl::noDoor(const Read &read)
{
    record(read, NoDoor, UnknownTerminal);
    // Stored only when izinsizlerikaydet is set: no door (-1), the read's time as exit and the
    // number-matched holder as person.
    if (!m_datalar.izinsizlerikaydet())
        return;
    RecordWriters::Pair pair;
    pair.personId = read.holder.id;
    pair.cardNumber = read.cardNumber;
    pair.doorId = -1;
    pair.date = read.today;
    pair.exit = read.now;
    pair.messageCode = UnknownTerminal;
    m_writers.giriscikisikaydet(pair);
}
