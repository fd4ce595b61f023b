/*
 * Builds a dialog with seven weekday day-type boxes and two date boxes. The start button reads the
 * boxes into a WeekPlan, expands the date range through planDays and hands the days to writePlan
 * for the group last given to setGrupId. Each show refills the boxes from the gun table and resets
 * both dates to today. Each close, by either button, resets the boxes to their empty entry. A
 * writePlan failure is shown through Messages and keeps the dialog open, while success accepts it.
 */
#include "rules/planlamaform.h"

#include "base/messages.h"
#include "data/datatable.h"
#include "rules/plangenerator.h"
#include "rules/planwriter.h"
#include "widgets/datebox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tplanlamaform::Tplanlamaform(const DataTable &gun, DataTable &plan, Messages &messages, const Clock &clock,
                             QWidget *parent)
    : QDialog(parent)
    , m_gun(gun)
    , m_plan(plan)
    , m_messages(messages)
    , m_tarihbas(new DateBox(clock, this))
    , m_tarihson(new DateBox(clock, this))
    , m_islembaslat(new QPushButton(QStringLiteral("İşlemi başlat"), this))
    , m_BitBtn3(new QPushButton(QStringLiteral("Çıkış"), this))
{
    setWindowTitle(QStringLiteral("Plan Oluştur"));
    auto *fields = new QFormLayout;
    const auto addField = [&](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        fields->addRow(label, box);
    };
    const QStringList weekdays{QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                               QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                               QStringLiteral("Pazar")};
    // Boxes are created in Monday-first order, so box i matches weekdayIndex i and WeekPlan slot i
    // in islembaslatClick.
    for (int weekday = 0; weekday < 7; ++weekday) {
        m_gunkutulari[weekday] = new QComboBox(this);
        addField(weekdays.at(weekday), m_gunkutulari[weekday]);
    }
    addField(QStringLiteral("Tarihinden"), m_tarihbas);
    addField(QStringLiteral("Tarihine"), m_tarihson);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {m_islembaslat, m_BitBtn3}) {
        // With auto-default off, a focused button does not become the default that Enter would
        // press.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    connect(m_islembaslat, &QPushButton::clicked, this, &Tplanlamaform::islembaslatClick);
    connect(m_BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    resize(340, sizeHint().height());
}

void Tplanlamaform::showEvent(QShowEvent *event)
{
    // Day types may have changed since the last run.
    fillDayTypes();
    m_tarihbas->setToday();
    m_tarihson->setToday();
    // front() is Monday's box, the first row of the form.
    m_gunkutulari.front()->setFocus();
    QDialog::showEvent(event);
}

void Tplanlamaform::done(int result)
{
    for (QComboBox *box : m_gunkutulari)
        box->setCurrentIndex(0);
    QDialog::done(result);
}

void Tplanlamaform::fillDayTypes()
{
    for (QComboBox *box : m_gunkutulari) {
        box->clear();
        // The leading entry carries a null QVariant, which planDays passes on as a day without a
        // day type; done() returns every box to this entry by selecting index 0.
        box->addItem(QString(), QVariant());
        for (int row = 0; row < m_gun.rowCount(); ++row)
            box->addItem(m_gun.value(row, QStringLiteral("aciklama")).toString(),
                         m_gun.value(row, QStringLiteral("id")));
    }
}

void Tplanlamaform::islembaslatClick()
{
    // Slot i takes currentData of box i, so the empty first entry gives a null gunId for that
    // weekday.
    WeekPlan week;
    for (int weekday = 0; weekday < 7; ++weekday)
        week[weekday] = m_gunkutulari.at(weekday)->currentData();
    QString error;
    // m_grupId stays 0 unless setGrupId ran before this click.
    if (!writePlan(m_plan, m_grupId, planDays(m_tarihbas->date(), m_tarihson->date(), week), error)) {
        m_messages.error(error);
        return;
    }
    accept();
}
