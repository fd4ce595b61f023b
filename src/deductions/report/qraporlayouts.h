#pragma once

#include "deductions/report/reportlayout.h"

#include <QHash>
#include <QVariant>

// One row of the persons query, with the texts its codes look up; the
// durations as their stored text.
struct ReportPerson
{
    qint64 id = 0;
    QString kartno, adi, soyadi;
    QString sirket, departman, bolum, grup;
    QVariant kesintisuresi;
    double toplamkesinti = 0;
};

// One row of the results query.
struct ReportResult
{
    QVariant tarih, giris_saat, cikis_saat, sureasimi;
    double kesinti = 0;
};

// The results of each person by id, in the order they were stored.
using ReportResults = QHash<qint64, QList<ReportResult>>;

// The three layouts of the report form; persons come in card-number order.
ReportLayout detailedReport(const QList<ReportPerson> &persons, const ReportResults &results);
ReportLayout generalReport(const QList<ReportPerson> &persons);
ReportLayout personnelList(const QList<ReportPerson> &persons);
