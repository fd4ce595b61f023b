#pragma once

#include <QDate>
#include <QLineEdit>

class Clock;
class QCalendarWidget;

// A date field that may also be empty: the date is typed as day.month.year
// or picked from the drop-down, which also offers today and clearing.
class DateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateBox(const Clock &clock, QWidget *parent = nullptr);

    // The date shown; invalid when the box is empty or holds no date.
    QDate date() const;
    void setDate(QDate date);
    void setToday();

private:
    const Clock &m_clock;
    QCalendarWidget *m_calendar;
};
