/*
 * Writes a report layout as a one-sheet xlsx workbook with libxlsxwriter. writeBook fills a Sheet
 * with the title, the period, the captions and every band that is not a rule. Typed cells become
 * numbers or dates in the shared Formats, and Sheet records column widths and any write error as
 * it goes. The book is built in a temporary directory and then copied through a QSaveFile, so the
 * target is replaced only once the whole book exists.
 */
#include "deductions/report/reportworkbook.h"

#include "deductions/report/reportlayout.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTime>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Excel stores times and durations as fractions of a day: 5400 seconds (90 minutes) is 5400 /
// 86400 = 0.0625.
constexpr double secondsPerDay = 24 * 60 * 60;
// Excel's own limit on a sheet's name.
constexpr int sheetNameLength = 31;
// Column widths in characters, counted after fitColumns adds two of padding: a 3-character column
// gets 8 and an 80-character one gets 60.
constexpr int narrowest = 8;
constexpr int widest = 60;

// The workbook's cell formats, all created on the book passed in and used only while it is open.
struct Formats
{
    explicit Formats(lxw_workbook *book)
        : title(workbook_add_format(book))
        , bold(workbook_add_format(book))
        , heading(workbook_add_format(book))
        , amount(workbook_add_format(book))
        , count(workbook_add_format(book))
        , date(workbook_add_format(book))
        , time(workbook_add_format(book))
        , duration(workbook_add_format(book))
    {
        format_set_bold(title);
        format_set_font_size(title, 14);
        format_set_bold(bold);
        format_set_bold(heading);
        format_set_bottom(heading, LXW_BORDER_THIN);
        format_set_num_format(amount, "0.00");
        format_set_num_format(count, "0");
        format_set_num_format(date, "dd.mm.yyyy");
        format_set_num_format(time, "hh:mm:ss");
        // Hours past a day stay whole: 25:10, not 01:10.
        format_set_num_format(duration, "[h]:mm");
    }

    lxw_format *title, *bold, *heading, *amount, *count, *date, *time, *duration;
};

class Sheet
{
public:
    Sheet(lxw_worksheet *sheet, const Formats &formats)
        : m_sheet(sheet)
        , m_formats(formats)
    {
    }

    // A line above the table: it runs on into the empty cells beside it, so
    // its length says nothing of the first column's width.
    void note(int row, const QString &text, lxw_format *format)
    {
        check(worksheet_write_string(m_sheet, lxw_row_t(row), 0, text.toUtf8().constData(), format));
    }

    void text(int row, int column, const QString &text, lxw_format *format)
    {
        // An empty text writes no cell but still calls widen, so the column gets an entry in
        // m_widths.
        if (!text.isEmpty())
            check(
                worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), format));
        widen(column, text.size());
    }

    // The cells of a band from column 0; a value with a caption takes the
    // caption's column and the next.
    void band(int row, const ReportBand &band, lxw_format *textFormat)
    {
        // A text cell takes one column and a typed cell takes one, or two with a caption. For
        // example, cells Text, Amount captioned "Toplam" and Date fill columns 0, 1–2 and 3.
        int column = 0;
        for (const ReportCell &cell : band.cells) {
            const CellValue &value = cell.value;
            if (value.kind == CellValue::Text) {
                text(row, column++, cell.text, textFormat);
                continue;
            }
            if (!value.caption.isEmpty())
                text(row, column++, value.caption, textFormat);
            typed(row, column++, cell);
        }
    }

    // Every column as wide as its longest text, within bounds.
    void fitColumns()
    {
        // A column whose longest text is 10 characters gets width 12. Columns past the end of
        // m_widths keep the sheet's default width.
        for (int column = 0; column < int(m_widths.size()); ++column)
            check(worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column),
                                       std::clamp(m_widths.at(column) + 2, narrowest, widest), nullptr));
    }

    bool failed() const { return m_failed; }

private:
    // Writes the value as a number the spreadsheet can compute with, and the matching format sets
    // how it is shown.
    void typed(int row, int column, const ReportCell &cell)
    {
        const CellValue &value = cell.value;
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        switch (value.kind) {
        case CellValue::Amount:
            check(worksheet_write_number(m_sheet, r, c, value.value.toDouble(), m_formats.amount));
            break;
        case CellValue::Count:
            check(worksheet_write_number(m_sheet, r, c, value.value.toDouble(), m_formats.count));
            break;
        case CellValue::Date: {
            const QDate date = value.value.toDate();
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
            check(worksheet_write_datetime(m_sheet, r, c, &when, m_formats.date));
            break;
        }
        case CellValue::Time:
            // Milliseconds since midnight divided by a day's milliseconds: 12:00:00 is 43,200,000
            // / 86,400,000 = 0.5.
            check(worksheet_write_number(
                m_sheet, r, c, value.value.toTime().msecsSinceStartOfDay() / (secondsPerDay * 1000), m_formats.time));
            break;
        case CellValue::Duration:
            // The value is a count of seconds: 93,600 gives 1.0833 days, which the [h]:mm format
            // shows as 26:00.
            check(worksheet_write_number(m_sheet, r, c, value.value.toLongLong() / secondsPerDay, m_formats.duration));
            break;
        case CellValue::Text:
            break;
        }
        // The text shows the value as the sheet does, or a little longer.
        widen(column, cell.text.size() - value.caption.size());
    }

    void widen(int column, qsizetype characters)
    {
        // Missing columns, including any skipped over, are added with width zero.
        if (m_widths.size() <= column)
            m_widths.resize(column + 1);
        m_widths[column] = std::max(m_widths.at(column), int(characters));
    }

    void check(lxw_error error)
    {
        // A failed write marks the sheet as failed, but writing carries on. writeBook turns the
        // flag into false after the book is closed.
        if (error != LXW_NO_ERROR)
            m_failed = true;
    }

    lxw_worksheet *m_sheet;
    const Formats &m_formats;
    QList<int> m_widths;
    bool m_failed = false;
};

// The captions of the table: the page heading's line, or else the first
// heading the body repeats.
const ReportBand *headings(const ReportLayout &layout)
{
    for (const ReportBand &band : layout.pageHeader)
        if (band.kind == ReportBand::Line)
            return &band;
    for (const ReportBand &band : layout.body)
        if (band.heading)
            return &band;
    return nullptr;
}

// Only the cell texts are compared, position by position. Kinds and values are ignored.
bool sameTexts(const ReportBand &a, const ReportBand &b)
{
    if (a.cells.size() != b.cells.size())
        return false;
    for (qsizetype index = 0; index < a.cells.size(); ++index)
        if (a.cells.at(index).text != b.cells.at(index).text)
            return false;
    return true;
}

// The workbook written to a file of its own; false on any failure.
bool writeBook(const ReportLayout &layout, const QString &period, const QString &file)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(file).constData());
    if (!book)
        return false;
    const Formats formats(book);
    // When workbook_add_worksheet returns null, the book is still closed, and the result is false.
    lxw_worksheet *worksheet = workbook_add_worksheet(book, layout.title.left(sheetNameLength).toUtf8().constData());
    if (!worksheet) {
        workbook_close(book);
        return false;
    }
    Sheet sheet(worksheet, formats);
    int row = 0;
    sheet.note(row++, layout.title, formats.title);
    if (!period.isEmpty())
        sheet.note(row++, period, nullptr);
    ++row;
    const ReportBand *captions = headings(layout);
    if (captions) {
        sheet.band(row++, *captions, formats.heading);
        // row now points below the captions. With a period, the rows run title 0, period 1, blank
        // 2, captions 3, and the freeze is at row 4.
        worksheet_freeze_panes(worksheet, lxw_row_t(row), 0);
        worksheet_repeat_rows(worksheet, lxw_row_t(row - 1), lxw_row_t(row - 1));
    }
    for (const QList<ReportBand> *bands : {&layout.pageHeader, &layout.body})
        for (const ReportBand &band : *bands) {
            // A body heading with the same texts as the captions repeats the frozen row and is
            // left out. A heading with other texts is kept.
            const bool repeated = band.heading && captions && sameTexts(band, *captions);
            // The address comparison skips exactly the band already written as the captions row.
            if (band.kind == ReportBand::Rule || &band == captions || repeated)
                continue;
            sheet.band(row++, band, band.bold ? formats.bold : nullptr);
        }
    sheet.fitColumns();
    // Printed from the spreadsheet, every column on one page's width.
    worksheet_fit_to_pages(worksheet, 1, 0);
    // Card numbers are text on purpose: no warning triangle on each.
    worksheet_ignore_errors(worksheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");
    // The result is false when the close fails or when any cell write failed.
    const bool written = !sheet.failed();
    return workbook_close(book) == LXW_NO_ERROR && written;
}

} // namespace

bool writeReportWorkbook(const ReportLayout &layout, const QString &period, const QString &path)
{
    // The directory, and book.xlsx inside it, are removed when dir goes out of scope, whatever the
    // outcome.
    const QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    if (!dir.isValid() || !writeBook(layout, period, book))
        return false;
    QFile written(book);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile replaces path only on commit, so an early return leaves path as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(written.readAll());
    return file.commit();
}
