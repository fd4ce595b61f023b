#pragma once

#include <QDialog>

#include <array>

class Clock;
class DataTable;
class DateBox;
class Messages;
class QComboBox;
class QPushButton;

// Generates a group's plan for a range of dates, one day type per weekday,
// from the day types of gun into the plan view.
class Tplanlamaform : public QDialog
{
    Q_OBJECT

public:
    Tplanlamaform(const DataTable &gun, DataTable &plan, Messages &messages, const Clock &clock,
                  QWidget *parent = nullptr);

    // The group whose plan the next run writes.
    void setGrupId(qlonglong grupId) { m_grupId = grupId; }

    // Day-type box of a weekday, 0 for Monday up to 6 for Sunday.
    QComboBox *gunkutusu(int weekday) const { return m_gunkutulari.at(weekday); }
    DateBox *tarihbas() const { return m_tarihbas; }
    DateBox *tarihson() const { return m_tarihson; }
    QPushButton *islembaslat() const { return m_islembaslat; }
    QPushButton *BitBtn3() const { return m_BitBtn3; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void islembaslatClick();
    void fillDayTypes();

    const DataTable &m_gun;
    DataTable &m_plan;
    Messages &m_messages;
    std::array<QComboBox *, 7> m_gunkutulari{};
    DateBox *m_tarihbas;
    DateBox *m_tarihson;
    QPushButton *m_islembaslat;
    QPushButton *m_BitBtn3;
    qlonglong m_grupId = 0;
};
