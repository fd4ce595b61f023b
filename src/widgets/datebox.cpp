/*
 * A date line edit whose trailing arrow action opens a menu holding a calendar, "Bugün" and
 * "Temizle". Text is read back through a few accepted formats and always written as dd.MM.yyyy.
 * The injected Clock supplies today, both for "Bugün" and for where the calendar opens.
 */
#include "widgets/datebox.h"

#include "base/clock.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>

namespace {

const QString shownFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

DateBox::DateBox(const Clock &clock, QWidget *parent)
    : QLineEdit(parent)
    , m_clock(clock)
    , m_calendar(new QCalendarWidget(this))
{
    setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    auto *menu = new QMenu(this);
    auto *calendarAction = new QWidgetAction(menu);
    calendarAction->setDefaultWidget(m_calendar);
    menu->addAction(calendarAction);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Bugün"), this, &DateBox::setToday);
    menu->addAction(QStringLiteral("Temizle"), this, &QLineEdit::clear);
    // Picking a day writes it into the box and closes the whole menu, not only the calendar.
    connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](QDate picked) {
        setDate(picked);
        menu->close();
    });

    QAction *dropDown = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    // The text names the button for whoever cannot see its arrow.
    dropDown->setText(QStringLiteral("Tarih seç"));
    dropDown->setToolTip(dropDown->text());
    connect(dropDown, &QAction::triggered, this, [this, menu] {
        // The calendar opens on the date already typed, or on today when the text holds no date.
        m_calendar->setSelectedDate(date().isValid() ? date() : m_clock.now().date());
        // The menu drops down from the box's bottom-left corner.
        menu->popup(mapToGlobal(rect().bottomLeft()));
    });
}

QDate DateBox::date() const
{
    const QString typed = text().trimmed();
    // The formats are tried in order; d and M accept one or two digits, so unpadded days and
    // months read too.
    for (const QString &format : {QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yyyy"), QStringLiteral("yyyy-M-d")}) {
        const QDate date = QDate::fromString(typed, format);
        if (date.isValid())
            return date;
    }
    return {};
}

void DateBox::setDate(QDate date)
{
    // An invalid date empties the box, matching what date() returns for empty text.
    setText(date.isValid() ? date.toString(shownFormat) : QString());
}

void DateBox::setToday()
{
    setDate(m_clock.now().date());
}
