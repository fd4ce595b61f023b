/*
 * Turns change history into a ReportLayout. The columns table gives each column's caption, width
 * and wrapping, historyRow gives the texts, and cells places them side by side. The caption line
 * and a rule form the page header, followed by one body line per change.
 */
#include "deductions/report/historyreport.h"

namespace {

struct Column
{
    const char *caption;
    double width;
    bool wraps;
};

// Names, logins and values a hand may have typed wrap; times and row
// numbers fit.
const Column columns[] = {
    {"Zaman", 26, false},     {"Tablo", 24, true}, {"Satır", 10, false},
    {"Personel", 30, true},   {"Alan", 20, true},  {"Eski Değer", 18, true},
    {"Yeni Değer", 18, true}, {"Hesap", 22, true}, {"Kullanıcı", 22, true},
};

QList<ReportCell> cells(const QStringList &texts)
{
    QList<ReportCell> row;
    double left = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Each cell starts where the previous one ended: 0, 26, 50, 60 and so on. Only index 2,
        // the row number, gets the flag set. texts must not have more entries than columns.
        row.append({texts.at(i), left, columns[i].width, i == 2, columns[i].wraps});
        left += columns[i].width;
    }
    return row;
}

} // namespace

QStringList historyCaptions()
{
    QStringList captions;
    for (const Column &column : columns)
        captions << QString::fromUtf8(column.caption);
    return captions;
}

QStringList historyRow(const ChangeHistory::Change &change)
{
    QString author = change.user;
    if (!change.pc.isEmpty())
        author += u'@' + change.pc;
    if (!change.program.isEmpty())
        author += QStringLiteral(" (%1)").arg(change.program);
    // trimmed drops the space when the card number or the name is empty.
    const QString person = change.kartno + u' ' + change.name;
    return {change.when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
            change.table,
            QString::number(change.rowId),
            person.trimmed(),
            change.column,
            change.oldValue,
            change.newValue,
            change.account,
            author.trimmed()};
}

ReportLayout historyReport(const QList<ChangeHistory::Change> &changes, QDate from, QDate to)
{
    ReportLayout layout;
    layout.title = QStringLiteral("Değişiklik Geçmişi %1 - %2")
                       .arg(from.toString(QStringLiteral("dd.MM.yyyy")), to.toString(QStringLiteral("dd.MM.yyyy")));
    layout.pageHeader << ReportBand::line(cells(historyCaptions()), true) << ReportBand::rule();
    for (const ChangeHistory::Change &change : changes)
        layout.body << ReportBand::line(cells(historyRow(change)));
    return layout;
}
