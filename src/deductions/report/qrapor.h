#pragma once

#include "deductions/report/reportkind.h"

#include "deductions/report/reportlayout.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>

class Messages;
class QWidget;

// The report form: it is never shown itself. It opens the persons query
// and, for the deduction reports, the results query, lays out the report of
// the mode and shows it in the print preview, from which the user prints or
// saves it; a scheduled run exports it without a display.
class Tqrapor : public QObject
{
    Q_OBJECT

public:
    enum Format { Text, Csv, Html, Pdf, Xlsx };

    Tqrapor(const QSqlDatabase &connection, Messages &messages, QWidget *parent = nullptr);

    // Over the persons of personel_kartlari ids; the days count only for the
    // deduction reports. Throws DatabaseError when a query fails.
    void open(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to);
    // open(), then the preview until it is closed.
    void preview(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to);
    // A report laid out elsewhere, in the same preview.
    void preview(const ReportLayout &layout);
    // The report last opened; false when the file cannot be written.
    bool exportTo(const QString &path, Format format) const;

    const ReportLayout &layout() const { return m_layout; }

private:
    QSqlDatabase m_connection;
    Messages &m_messages;
    QWidget *m_window;
    ReportLayout m_layout;
    // The days of a deduction report, above the workbook's table.
    QString m_period;
};
