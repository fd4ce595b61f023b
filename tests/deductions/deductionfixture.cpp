/*
 * Builds a test database from an SQL script, writes a settings file for it and starts the data
 * module on it. It also gives helpers that read query results as pipe-joined text lines for
 * comparison, and a deduction run built from the module's road settings. perDayRun computes
 * deductions one person and one day at a time: it runs separate plan, break, rule and visit
 * queries, passes the day to PuantajGunluk with a running per-person total, inserts each resulting
 * hesapsonuc row, and then writes the person's totals.
 */
#include "deductionfixture.h"

#include "base/helpers.h"
#include "data/databaseerror.h"
#include "data/guntipleri.h"
#include "data/sqlscript.h"
#include "deductions/kisipuantaji.h"
#include "deductions/puantaj.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

// The script runs before the settings file is written and the data module starts, so the module
// opens on filled tables. If the module is not ready, the program aborts and prints the collected
// errors.
DeductionFixture::DeductionFixture(const QString &rows, const QString &settings)
{
    for (const QString &statement : splitSqlScript(rows))
        db.exec(statement);
    ini = std::make_unique<IniFile>(db.writeIni(dir, settings));
    datalar = std::make_unique<Tdatalar>(*ini, messages);
    if (!datalar->isReady())
        qFatal("Data module did not start: %s", qPrintable(messages.errors.join(u'\n')));
}

// Turns each row into its columns joined by '|'. Nulls become "null" and doubles are written with
// the given number of significant digits: for example, 12.3456 with 4 digits gives "12.35". A
// failing query aborts the program.
QStringList DeductionFixture::rows(const QString &sql, int digits) const
{
    QSqlQuery query(datalar->baglanti());
    if (!query.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    QStringList rows;
    while (query.next()) {
        QStringList columns;
        for (int i = 0; i < query.record().count(); ++i) {
            const QVariant value = query.value(i);
            if (value.isNull())
                columns << QStringLiteral("null");
            else if (value.metaType().id() == QMetaType::Double)
                columns << QString::number(value.toDouble(), 'g', digits);
            else
                columns << value.toString();
        }
        rows << columns.join(u'|');
    }
    return rows;
}

QStringList DeductionFixture::results(int digits) const
{
    // Ordered by id, so the rows come out in insertion order.
    return rows(QStringLiteral("select personel_id, kartno, tarih, giris_saat, cikis_saat, girissay, suresay, "
                               "girishesap, surehesap, sureasimi, kesinti, mesaj from hesapsonuc order by id"),
                digits);
}

QStringList DeductionFixture::totals(int digits) const
{
    return rows(QStringLiteral("select id, toplamkesinti, kesintisuresi from personel_kartlari order by id"), digits);
}

DeductionRun DeductionFixture::deductionRun() const
{
    // A new run object is made from the module's current road settings on each call.
    return DeductionRun::of(datalar->roadSettings());
}

namespace {

QSqlQuery run(Tdatalar &datalar, const QString &sql)
{
    QSqlQuery query(datalar.baglanti());
    execOrThrow(query, sql);
    return query;
}

QVariant time(int minutes)
{
    // A negative minute count stands for "no time" and becomes an SQL null. minuteOrEmpty maps a
    // null back to -1.
    return minutes < 0 ? QVariant() : QVariant(clockText(minutes));
}

int minuteOrEmpty(const QVariant &value)
{
    return value.isNull() ? -1 : minutesOf(value);
}

// Each row's rule is read starting at column 0 of that row.
QList<Kural> kurallar(QSqlQuery query)
{
    QList<Kural> kurallar;
    while (query.next())
        kurallar.append(kuralOf(query, 0));
    return kurallar;
}

// Computes one person's day. The plan is looked up by the person's hesapKod as the group and by
// the date. When a plan exists, its breaks are read, and the person's ozel_plan rules replace the
// day's gun_detay rules whenever there are any. Without a plan row, the day has no breaks or
// rules, but its visits are still read and computed. toplam carries the total across the days.
void perDay(Tdatalar &datalar, const TPersonelItem &person, QDate day, KisiToplami &toplam)
{
    const QString tarih = SqlDate(day);
    PuantajGunu gun;
    QSqlQuery plan = run(datalar,
                         QStringLiteral("select gun_id from plan where (grup_id=\"%1\") AND (tarih=\"%2\")")
                             .arg(person.hesapKod, tarih));
    if (plan.next()) {
        // The day id is quoted and followed by a space, and this text is appended to both the
        // break query and the gun_detay query.
        const QString gunId = u'"' + QString::number(plan.value(0).toInt()) + QStringLiteral("\" ");
        QSqlQuery mola = run(datalar, QStringLiteral("select basla,bitis  from mola where gun_id=") + gunId);
        while (mola.next())
            gun.molalar.append({minutesOf(mola.value(0)), minutesOf(mola.value(1))});
        gun.kurallar = kurallar(run(datalar,
                                    QStringLiteral("select tip, basla, bitis, sure, giris_sayisi from "
                                                   "ozel_plan where  (personel_id=\"%1\") AND (tarih=\"%2\")")
                                        .arg(QString::number(person.id), tarih)));
        if (gun.kurallar.isEmpty())
            gun.kurallar = kurallar(run(
                datalar,
                QStringLiteral("select tip, basla, bitis, sure, giris_sayisi  from gun_detay where gun_id=") + gunId));
    }
    // Only visits with giris_izin=1 are read.
    QSqlQuery ziyaret = run(datalar,
                            QStringLiteral("select tarih, giris_saat, cikis_saat,cikisvarmi,mesaj from "
                                           "personel_giriscikis where (personel_id=\"%1\") AND "
                                           "(tarih=\"%2\") AND (giris_izin=1)")
                                .arg(QString::number(person.id), tarih));
    while (ziyaret.next())
        gun.ziyaretler.append(
            {minuteOrEmpty(ziyaret.value(1)), minuteOrEmpty(ziyaret.value(2)), ziyaret.value(4).toInt()});

    QSqlQuery insert(datalar.baglanti());
    insert.prepare(QStringLiteral("insert into hesapsonuc (personel_id, kartno, tarih, giris_saat, cikis_saat, "
                                  "girissay, suresay, girishesap, surehesap, sureasimi, kesinti, mesaj) "
                                  "values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"));
    const PuantajAyarlari ayarlar{datalar.ekcikissaat(), datalar.kotaasimi()};
    // One hesapsonuc row is inserted for each computed line. girissay is fixed at 1 in the SQL,
    // and the card number is cut to 15 characters.
    for (const HesapSatiri &s : PuantajGunluk(gun, person.dakikaUcreti, ayarlar, toplam)) {
        for (const QVariant &value : {QVariant(person.id), QVariant(person.kartno.left(15)), QVariant(day),
                                      time(s.giris), time(s.cikis), time(s.suresay), QVariant(s.girishesap),
                                      time(s.surehesap), time(s.sureasimi), QVariant(s.kesinti), QVariant(s.mesaj)})
            insert.addBindValue(value);
        if (!insert.exec())
            throw DatabaseError(insert.lastError());
    }
}

} // namespace

// First deletes the stored results of these persons in the range, then computes every day from
// `from` to `to` inclusive for each person, then writes the totals. For December 1–31 this is 31
// perDay calls per person.
void perDayRun(Tdatalar &datalar, const QList<qlonglong> &personIds, QDate from, QDate to)
{
    DeleteBefore(datalar.baglanti(), personIds, from, to);
    for (const TPersonelItem &person : personelItems(datalar.baglanti(), personIds)) {
        // Each person starts from a new total, so one person's deductions never carry into the
        // next person's.
        KisiToplami toplam;
        for (QDate day = from; day <= to; day = day.addDays(1))
            perDay(datalar, person, day, toplam);
        QSqlQuery totals(datalar.baglanti());
        totals.prepare(QStringLiteral("update personel_kartlari set toplamkesinti=?, kesintisuresi=? where id=?"));
        totals.addBindValue(toplam.kesinti);
        totals.addBindValue(durationText(toplam.asimDakika));
        totals.addBindValue(person.id);
        if (!totals.exec())
            throw DatabaseError(totals.lastError());
    }
}
