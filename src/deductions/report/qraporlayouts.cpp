/*
 * Builds the three report layouts from the query rows. Each person and each result becomes a band
 * of cells, placed by fixed column tables in millimetres. The typed cell helpers format dates,
 * times, durations and amounts as text and attach a CellValue so the workbook can keep a number; a
 * value they cannot read stays plain text. The detailed report chains each person's heading bands
 * with keepWithNext, while the other two reports put their captions in the page header so they
 * repeat on every page.
 */
#include "deductions/report/qraporlayouts.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <optional>

namespace {

// The layout's columns place it.
ReportCell cell(const QString &text, CellValue value = {})
{
    // Left and width stay 0 here; cells() copies them, with the alignment and wrapping, from the
    // matching column.
    return {text, 0, 0, false, false, std::move(value)};
}

ReportCell dateCell(const QVariant &value)
{
    // A null or unreadable value gives an invalid QDate, and the cell then shows the raw text as a
    // Text cell.
    const QDate date = value.toDate();
    if (!date.isValid())
        return cell(value.toString());
    return cell(date.toString(QStringLiteral("dd.MM.yyyy")), {CellValue::Date, date, {}});
}

// The driver hands TIME values over as text; one it cannot read as a time
// of day is shown as stored.
ReportCell timeCell(const QVariant &value)
{
    const QTime time = value.toTime();
    if (!time.isValid())
        return cell(value.toString());
    return cell(time.toString(QStringLiteral("hh:mm:ss")), {CellValue::Time, time, {}});
}

// Seconds of a stored duration ("25:10:00", "-00:03:00"); nothing when the
// text is no duration.
std::optional<qint64> durationSeconds(const QString &text)
{
    // Accepts an optional minus, any number of hour digits, two-digit minutes and seconds, and an
    // ignored fraction, so hours past 24 still parse.
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d+):(\\d{2}):(\\d{2})(\\.\\d*)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // "25:10:00" gives 25*3600 + 10*60 + 0 = 90600 seconds.
    const qint64 seconds =
        match.captured(2).toLongLong() * 3600 + match.captured(3).toLongLong() * 60 + match.captured(4).toLongLong();
    // The sign applies to the whole sum, so "-01:30:00" gives -5400 rather than -3600 + 1800.
    return match.captured(1).isEmpty() ? seconds : -seconds;
}

// Durations come as their stored text, hours past a day included
// ("25:10:00"); a person never computed has no overrun yet.
ReportCell durationCell(const QVariant &value, const QString &caption = {})
{
    // A null total shows as "00:00:00" and so becomes a Duration of 0 seconds, not an empty cell.
    const QString shown = value.isNull() ? QStringLiteral("00:00:00") : value.toString();
    const std::optional<qint64> seconds = durationSeconds(shown);
    // Text that does not match the pattern is still shown with its caption, but as a Text cell.
    if (!seconds)
        return cell(caption + shown);
    // The trimmed caption drops the trailing space, so "Toplam Süre Aşımı: " is kept as "Toplam
    // Süre Aşımı:".
    return cell(caption + shown, {CellValue::Duration, *seconds, caption.trimmed()});
}

ReportCell amountCell(double amount, const QString &caption = {}, const QString &unit = {})
{
    // 12.5 with unit " YTL" shows as "12.50 YTL"; the value keeps the unrounded double, so the
    // rounding affects only the text.
    return cell(caption + QString::number(amount, 'f', 2) + unit, {CellValue::Amount, amount, caption.trimmed()});
}

// Position and width in millimetres from the page's left margin.
struct Column
{
    double left, width;
    bool alignRight = false;
    bool wraps = false;
};

// Column i places content i. Every caller passes exactly one content per column.
QList<ReportCell> cells(const QList<Column> &columns, QList<ReportCell> contents)
{
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const Column &column = columns.at(index);
        ReportCell &placed = contents[index];
        placed.left = column.left;
        placed.width = column.width;
        placed.alignRight = column.alignRight;
        placed.wraps = column.wraps;
    }
    return contents;
}

QList<ReportCell> cells(const QList<Column> &columns, const QStringList &texts)
{
    QList<ReportCell> contents;
    for (const QString &text : texts)
        contents.append(cell(text));
    return cells(columns, contents);
}

// Names and looked-up texts wrap; card numbers, dates, times and amounts
// always fit their columns.
const QList<Column> personColumns{
    {0, 35}, {.left = 35, .width = 50, .wraps = true}, {.left = 85, .width = 60, .wraps = true}};
// Each column is 30 mm with 5 mm between columns; only the last column, the deduction, is
// right-aligned.
const QList<Column> resultColumns{{0, 30}, {35, 30}, {70, 30}, {105, 30}, {140, 30, true}};
// The two totals split the 190 mm page, with a 5 mm gap between them.
const QList<Column> totalColumns{{0, 90}, {95, 95}};
// The five columns run edge to edge up to 190 mm, with the total deduction right-aligned.
const QList<Column> generalColumns{{0, 30},
                                   {.left = 30, .width = 40, .wraps = true},
                                   {.left = 70, .width = 40, .wraps = true},
                                   {110, 35},
                                   {145, 45, true}};
// Seven columns fill 190 mm; the last three looked-up texts are right-aligned and, like the names,
// wrap.
const QList<Column> listColumns{{0, 22},
                                {.left = 22, .width = 24, .wraps = true},
                                {.left = 46, .width = 24, .wraps = true},
                                {.left = 70, .width = 30, .wraps = true},
                                {.left = 100, .width = 30, .alignRight = true, .wraps = true},
                                {.left = 130, .width = 30, .alignRight = true, .wraps = true},
                                {.left = 160, .width = 30, .alignRight = true, .wraps = true}};

} // namespace

// The page header stays empty, and each person repeats their own caption block in the body. The
// rules and lines before the first result carry keepWithNext, so a person's heading never ends a
// page apart from that result.
ReportLayout detailedReport(const QList<ReportPerson> &persons, const ReportResults &results)
{
    ReportLayout layout{QStringLiteral("Ayrıntılı Kesinti Raporu"), {}, {}};
    QList<ReportBand> &body = layout.body;
    for (const ReportPerson &person : persons) {
        body << ReportBand::rule(true)
             << ReportBand::line(cells(personColumns, QStringList{person.kartno, person.adi, person.soyadi}), true,
                                 true)
             << ReportBand::rule(true)
             << ReportBand::headings(cells(resultColumns,
                                           QStringList{QStringLiteral("Tarih"), QStringLiteral("Giriş Saati"),
                                                       QStringLiteral("Çıkış Saati"), QStringLiteral("Süre Aşımı"),
                                                       QStringLiteral("Kesinti")}),
                                     true)
             << ReportBand::rule(true);
        // A person without rows in the period gets an empty list from value(), so the block goes
        // straight from the headings to the totals.
        for (const ReportResult &result : results.value(person.id))
            body << ReportBand::line(
                cells(resultColumns,
                      {dateCell(result.tarih), timeCell(result.giris_saat), timeCell(result.cikis_saat),
                       durationCell(result.sureasimi), amountCell(result.kesinti)}));
        // The rule is kept with the totals line, so the totals never begin a page on their own.
        body << ReportBand::rule(true)
             << ReportBand::line(cells(totalColumns,
                                       {durationCell(person.kesintisuresi, QStringLiteral("Toplam Süre Aşımı: ")),
                                        amountCell(person.toplamkesinti, QStringLiteral("Toplam Kesinti Miktarı: "),
                                                   QStringLiteral(" YTL"))}));
    }
    return layout;
}

// The captions and their rule sit in the page header, so they print under the title on every page
// and come once in the exports.
ReportLayout generalReport(const QList<ReportPerson> &persons)
{
    ReportLayout layout{
        QStringLiteral("Genel Bazda Kesinti Raporu"),
        {ReportBand::line(
             cells(generalColumns,
                   QStringList{QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                               QStringLiteral("Toplam Süre Aşımı"), QStringLiteral("Toplam Kesinti Ücreti")})),
         ReportBand::rule()},
        {}};
    // The rows carry no keepWithNext, so a page may break between any two persons.
    for (const ReportPerson &person : persons)
        layout.body << ReportBand::line(
            cells(generalColumns,
                  {cell(person.kartno), cell(person.adi), cell(person.soyadi), durationCell(person.kesintisuresi),
                   amountCell(person.toplamkesinti, {}, QStringLiteral(" YTL"))}));
    return layout;
}

ReportLayout personnelList(const QList<ReportPerson> &persons)
{
    ReportLayout layout{
        QStringLiteral("Personel Listesi"),
        {ReportBand::line(cells(listColumns,
                                QStringList{QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                            QStringLiteral("Şirket"), QStringLiteral("Departman"),
                                            QStringLiteral("Bölüm"), QStringLiteral("Hesap Grubu")})),
         ReportBand::rule()},
        {}};
    // A code with no looked-up text has already become an empty string, so its cell prints blank.
    for (const ReportPerson &person : persons)
        layout.body << ReportBand::line(cells(listColumns,
                                              QStringList{person.kartno, person.adi, person.soyadi, person.sirket,
                                                          person.departman, person.bolum, person.grup}));
    return layout;
}
