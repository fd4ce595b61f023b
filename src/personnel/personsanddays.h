#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class Clock;
class DateBox;
class QCheckBox;
class QGroupBox;
class QPushButton;
class Tdatalar;

// The upper part of the report and the transfer windows: "Personel Seçimi"
// with "Tüm Personel" in one box and the days "Tarihinden" and "Tarihine"
// in another, under the window's own titles. It keeps the persons picked in
// the selection dialog until told to forget them.
class PersonsAndDays : public QWidget
{
    Q_OBJECT

public:
    // The persons of the selection dialog's "Tamam": main-database ids and
    // card numbers as stored, in the list's order.
    struct Chosen
    {
        QList<qlonglong> ids;
        QStringList cardNos;
    };

    PersonsAndDays(Tdatalar &datalar, const Clock &clock, const QString &personsTitle, const QString &daysTitle,
                   QWidget *parent);

    QPushButton *personelsec() const { return m_personelsec; }
    QCheckBox *tumpersonel() const { return m_tumpersonel; }
    QGroupBox *tarihgrubu() const { return m_tarihgrubu; }
    DateBox *tarihinden() const { return m_tarihinden; }
    DateBox *tarihine() const { return m_tarihine; }

    // Nothing until the selection dialog was left with "Tamam".
    const std::optional<Chosen> &chosen() const { return m_chosen; }
    void forget() { m_chosen.reset(); }

private:
    void personelsecClick();

    Tdatalar &m_datalar;
    std::optional<Chosen> m_chosen;
    QPushButton *m_personelsec;
    QCheckBox *m_tumpersonel;
    QGroupBox *m_tarihgrubu;
    DateBox *m_tarihinden;
    DateBox *m_tarihine;
};
