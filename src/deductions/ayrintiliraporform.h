#pragma once

#include "deductions/report/reportrun.h"

#include <QDialog>

class Clock;
class Messages;
class PersonsAndDays;
class QPushButton;
class Tdatalar;
class Thesapform;
class Tqrapor;

// The report window: the persons and days of a report, the recomputation
// of their deductions and the preview of the report. It is opened modally
// for one of the three reports; a finished run closes it after the
// preview.
class Tayrintiliraporform : public QDialog
{
    Q_OBJECT

public:
    Tayrintiliraporform(Tdatalar &datalar, Messages &messages, const Clock &clock, Thesapform &hesapform,
                        QWidget *parent = nullptr);

    PersonsAndDays *secim() const { return m_secim; }
    QPushButton *raporcikarbuton() const { return m_raporcikarbuton; }
    Tqrapor &qrapor() const { return *m_qrapor; }

    using QDialog::open;
    // Shows the window for the report of kind until it is closed.
    void open(ReportKind kind);
    // The report the window makes when next shown.
    void setKind(ReportKind kind);
    ReportKind kind() const { return m_kind; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void raporcikarbutonClick();
    // False when the run stopped, the window open and unchanged.
    bool ayrintilirapor();

    Messages &m_messages;
    Thesapform &m_hesapform;
    ReportRun m_run;
    Tqrapor *m_qrapor;
    ReportKind m_kind = ReportKind::Ayrintili;
    PersonsAndDays *m_secim;
    QPushButton *m_raporcikarbuton;
};
