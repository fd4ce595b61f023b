#include "deductions/report/qraporlayouts.h"

#include <QDate>
#include <QTime>

namespace {

QString dateText(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
}

// The driver hands TIME values over as text; one it cannot read as a time
// of day is shown as stored.
QString timeText(const QVariant &value)
{
    const QTime time = value.toTime();
    return time.isValid() ? time.toString(QStringLiteral("hh:mm:ss")) : value.toString();
}

// Durations come as their stored text, hours past a day included
// ("25:10:00"); a person never computed has no overrun yet.
QString shownDuration(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("00:00:00") : value.toString();
}

QString amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

QString totalText(double amount)
{
    return amountText(amount) + QLatin1String(" YTL");
}

struct Column
{
    double left, width;
    bool alignRight = false;
    bool wraps = false;
};

QList<ReportCell> cells(const QList<Column> &columns, const QStringList &texts)
{
    QList<ReportCell> row;
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const Column &column = columns.at(index);
        row.append({texts.at(index), column.left, column.width, column.alignRight, column.wraps});
    }
    return row;
}

// Names and looked-up texts wrap; card numbers, dates, times and amounts
// always fit their columns.
const QList<Column> personColumns{
    {0, 35}, {.left = 35, .width = 50, .wraps = true}, {.left = 85, .width = 60, .wraps = true}};
const QList<Column> resultColumns{{0, 30}, {35, 30}, {70, 30}, {105, 30}, {140, 30, true}};
const QList<Column> totalColumns{{0, 90}, {95, 95}};
const QList<Column> generalColumns{{0, 30},
                                   {.left = 30, .width = 40, .wraps = true},
                                   {.left = 70, .width = 40, .wraps = true},
                                   {110, 35},
                                   {145, 45, true}};
const QList<Column> listColumns{{0, 22},
                                {.left = 22, .width = 24, .wraps = true},
                                {.left = 46, .width = 24, .wraps = true},
                                {.left = 70, .width = 30, .wraps = true},
                                {.left = 100, .width = 30, .alignRight = true, .wraps = true},
                                {.left = 130, .width = 30, .alignRight = true, .wraps = true},
                                {.left = 160, .width = 30, .alignRight = true, .wraps = true}};

} // namespace

ReportLayout detailedReport(const QList<ReportPerson> &persons, const ReportResults &results)
{
    ReportLayout layout{QStringLiteral("Ayrıntılı Kesinti Raporu"), {}, {}};
    QList<ReportBand> &body = layout.body;
    for (const ReportPerson &person : persons) {
        body << ReportBand::rule(true)
             << ReportBand::line(cells(personColumns, {person.kartno, person.adi, person.soyadi}), true, true)
             << ReportBand::rule(true)
             << ReportBand::line(
                    cells(resultColumns,
                          {QStringLiteral("Tarih"), QStringLiteral("Giriş Saati"), QStringLiteral("Çıkış Saati"),
                           QStringLiteral("Süre Aşımı"), QStringLiteral("Kesinti")}),
                    false, true)
             << ReportBand::rule(true);
        for (const ReportResult &result : results.value(person.id))
            body << ReportBand::line(
                cells(resultColumns,
                      {dateText(result.tarih), timeText(result.giris_saat), timeText(result.cikis_saat),
                       shownDuration(result.sureasimi), amountText(result.kesinti)}));
        body << ReportBand::rule(true)
             << ReportBand::line(cells(totalColumns,
                                       {QStringLiteral("Toplam Süre Aşımı: ") + shownDuration(person.kesintisuresi),
                                        QStringLiteral("Toplam Kesinti Miktarı: ") + totalText(person.toplamkesinti)}));
    }
    return layout;
}

ReportLayout generalReport(const QList<ReportPerson> &persons)
{
    ReportLayout layout{
        QStringLiteral("Genel Bazda Kesinti Raporu"),
        {ReportBand::line(cells(generalColumns,
                                {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                 QStringLiteral("Toplam Süre Aşımı"), QStringLiteral("Toplam Kesinti Ücreti")})),
         ReportBand::rule()},
        {}};
    for (const ReportPerson &person : persons)
        layout.body << ReportBand::line(cells(generalColumns,
                                              {person.kartno, person.adi, person.soyadi,
                                               shownDuration(person.kesintisuresi), totalText(person.toplamkesinti)}));
    return layout;
}

ReportLayout personnelList(const QList<ReportPerson> &persons)
{
    ReportLayout layout{
        QStringLiteral("Personel Listesi"),
        {ReportBand::line(cells(listColumns,
                                {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                 QStringLiteral("Şirket"), QStringLiteral("Departman"), QStringLiteral("Bölüm"),
                                 QStringLiteral("Hesap Grubu")})),
         ReportBand::rule()},
        {}};
    for (const ReportPerson &person : persons)
        layout.body << ReportBand::line(cells(
            listColumns,
            {person.kartno, person.adi, person.soyadi, person.sirket, person.departman, person.bolum, person.grup}));
    return layout;
}
