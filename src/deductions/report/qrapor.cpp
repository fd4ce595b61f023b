/*
 * Shows a report in a print preview and saves it in five formats. open runs the queries for a
 * report kind and keeps the layout, plus a period text for kinds that recomputes names. preview
 * shows the kept layout. The save menu it adds calls exportTo, which always writes m_layout. Every
 * file goes through QSaveFile, so a failed write leaves an existing file as it was.
 */
#include "deductions/report/qrapor.h"

#include "base/messages.h"
#include "deductions/report/qraporqueries.h"
#include "deductions/report/reportexport.h"
#include "deductions/report/reportpainter.h"
#include "deductions/report/reportworkbook.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

struct FormatChoice
{
    Tqrapor::Format format;
    const char *caption;
    const char *filter;
};

// The order here is the menu's order, and each filter also suggests the file's extension.
const FormatChoice formatChoices[] = {
    {Tqrapor::Text, "Düz Metin", "Metin dosyası (*.txt)"},
    {Tqrapor::Csv, "CSV", "Virgülle ayrılmış değerler (*.csv)"},
    {Tqrapor::Html, "HTML", "HTML sayfası (*.html)"},
    {Tqrapor::Pdf, "PDF", "PDF belgesi (*.pdf)"},
    {Tqrapor::Xlsx, "Excel Çalışma Kitabı", "Excel çalışma kitabı (*.xlsx)"},
};

bool writePdf(const ReportLayout &layout, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer sits in its own scope so it is destroyed, and done with the file, before
        // commit.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(layout.title);
        paintReport(layout, writer);
    }
    // commit fails if any write failed, discarding the temporary file and keeping the target
    // unchanged.
    return file.commit();
}

bool writeText(const QString &text, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // UTF-8 for the text, CSV and HTML exports alike.
    file.write(text.toUtf8());
    return file.commit();
}

void saveAs(QWidget *dialog, const Tqrapor &qrapor, Messages &messages, const FormatChoice &choice)
{
    // The title is offered as the file name. An empty path means the dialog was cancelled, and
    // only a failed export is reported.
    const QString path = QFileDialog::getSaveFileName(dialog, QStringLiteral("Farklı Kaydet"), qrapor.layout().title,
                                                      QString::fromUtf8(choice.filter));
    if (!path.isEmpty() && !qrapor.exportTo(path, choice.format))
        messages.error(QStringLiteral("Rapor '%1' dosyasına yazılamadı.").arg(path));
}

// Beside the preview's own print button: a button whose menu saves the
// report in each format.
void addSaveMenu(QPrintPreviewDialog &dialog, const Tqrapor &qrapor, Messages &messages)
{
    auto *menu = new QMenu(&dialog);
    for (const FormatChoice &choice : formatChoices)
        menu->addAction(QString::fromUtf8(choice.caption), &dialog,
                        [&dialog, &qrapor, &messages, &choice] { saveAs(&dialog, qrapor, messages, choice); });
    auto *save = new QToolButton(&dialog);
    save->setObjectName(QStringLiteral("kaydet"));
    save->setText(QStringLiteral("Kaydet"));
    save->setToolTip(QStringLiteral("Farklı Kaydet"));
    save->setIcon(dialog.style()->standardIcon(QStyle::SP_DialogSaveButton));
    save->setMenu(menu);
    save->setPopupMode(QToolButton::InstantPopup);
    // The preview's tool bar is found by its type. Without one, the button is not placed in a tool
    // bar.
    if (QToolBar *toolbar = dialog.findChild<QToolBar *>()) {
        toolbar->addSeparator();
        toolbar->addWidget(save);
    }
}

} // namespace

Tqrapor::Tqrapor(const QSqlDatabase &connection, Messages &messages, QWidget *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_messages(messages)
    , m_window(parent)
{
}

void Tqrapor::open(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to)
{
    const QList<ReportPerson> persons = reportPersons(m_connection, personIds);
    switch (kind) {
    case ReportKind::Ayrintili:
        m_layout = detailedReport(persons, reportResults(m_connection, persons, from, to));
        break;
    case ReportKind::Genel:
        m_layout = generalReport(persons);
        break;
    case ReportKind::PersonelListesi:
        m_layout = personnelList(persons);
        break;
    }
    // The period is used only by the workbook export; the other kinds get an empty text.
    m_period = recomputes(kind) ? QStringLiteral("%1 - %2").arg(from.toString(QStringLiteral("dd.MM.yyyy")),
                                                                to.toString(QStringLiteral("dd.MM.yyyy")))
                                : QString();
}

void Tqrapor::preview(ReportKind kind, const QList<qlonglong> &personIds, QDate from, QDate to)
{
    open(kind, personIds, from, to);
    preview(m_layout);
}

void Tqrapor::preview(const ReportLayout &layout)
{
    // The layout is kept so that repaints and the menu's exports use this one.
    m_layout = layout;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_layout.title);
    QPrintPreviewDialog dialog(&printer, m_window);
    dialog.setWindowTitle(m_layout.title);
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *device) { paintReport(m_layout, *device); });
    addSaveMenu(dialog, *this, m_messages);
    dialog.exec();
}

bool Tqrapor::exportTo(const QString &path, Format format) const
{
    switch (format) {
    case Text:
        return writeText(reportText(m_layout), path);
    case Csv:
        return writeText(reportCsv(m_layout), path);
    case Html:
        return writeText(reportHtml(m_layout), path);
    case Pdf:
        return writePdf(m_layout, path);
    case Xlsx:
        return writeReportWorkbook(m_layout, m_period, path);
    }
    // Reached only for a value outside the listed formats.
    return false;
}
