/*
 * Shows a RunningErrors object in two views: a status-bar button and a non-modal detail dialog
 * that the button opens. On each changed signal, takeChange rewrites the button's caption, its
 * tooltip and the tray tooltip, and picks the moment shown with the figures. It passes that moment
 * to the dialog's showAt, which refills every label from the error object. The dialog is refreshed
 * this way only while it is visible.
 */
#include "app/errorstatus.h"

#include "app/titles.h"
#include "base/clock.h"
#include "base/runningerrors.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

namespace {
// Each value label is tied to its caption as buddy and carries the caption as accessible name. Its
// text can be selected with the mouse for copying.
QLabel *addRow(QFormLayout *form, const QString &caption)
{
    auto *value = new QLabel(form->parentWidget());
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *label = new QLabel(caption, form->parentWidget());
    label->setBuddy(value);
    value->setAccessibleName(caption);
    form->addRow(label, value);
    return value;
}
} // namespace

ErrorWindow::ErrorWindow(const RunningErrors &errors, QWidget *parent)
    : QDialog(parent)
    , m_errors(&errors)
{
    setWindowTitle(QStringLiteral("Çalışma Hataları"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    m_latest = addRow(form, QStringLiteral("Son durum:"));
    m_latest->setWordWrap(true);
    // The minimum width keeps a long wrapped text from squeezing the window into a narrow column.
    m_latest->setMinimumWidth(400);
    m_moment = addRow(form, QStringLiteral("Zaman:"));
    m_count = addRow(form, QStringLiteral("Hata sayısı:"));
    m_dropped = addRow(form, QStringLiteral("Cevapsız okuma sayısı:"));
    m_droppedBytes = addRow(form, QStringLiteral("Hatta atılan bayt sayısı:"));
    m_droppedFrames = addRow(form, QStringLiteral("Hatta atılan çerçeve sayısı:"));
    m_warning = addRow(form, QStringLiteral("Kurulum uyarısı:"));
    m_warning->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    close->setAccessibleName(close->text());
    // Closing only hides the dialog. It stays a child of the button and is reused on the next
    // click.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    layout->addWidget(buttons);
}

void ErrorWindow::showAt(const QDateTime &moment)
{
    // Once the error object is gone, the labels keep their last text.
    if (!m_errors)
        return;
    m_latest->setText(m_errors->latest());
    m_moment->setText(moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    m_count->setText(QString::number(m_errors->count()));
    m_dropped->setText(QString::number(m_errors->droppedReads()));
    m_droppedBytes->setText(QString::number(m_errors->droppedBytes()));
    m_droppedFrames->setText(QString::number(m_errors->droppedFrames()));
    m_warning->setText(m_errors->standingWarning());
    // A longer text takes more lines; an open window grows with it.
    adjustSize();
}

ErrorStatus::ErrorStatus(RunningErrors &errors, const Clock &clock, QSystemTrayIcon &tray, QWidget *parent)
    : QToolButton(parent)
    , m_errors(&errors)
    , m_clock(clock)
    , m_tray(tray)
    , m_window(new ErrorWindow(errors, this))
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button stays hidden until the first changed signal shows it.
    hide();
    connect(&errors, &RunningErrors::changed, this, &ErrorStatus::takeChange);
    connect(this, &QToolButton::clicked, this, [this] {
        // The dialog shows the moment recorded at the last change, not the time of the click.
        m_window->showAt(m_moment);
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    });
}

void ErrorStatus::takeChange()
{
    // A dropped read, byte or frame leaves the latest text and its moment as
    // they are.
    const std::tuple dropped{m_errors->droppedReads(), m_errors->droppedBytes(), m_errors->droppedFrames()};
    // Example: if the tuple goes from (2, 10, 1) to (3, 10, 1), only m_droppedSeen moves. A later
    // change with the tuple still (3, 10, 1) is some other error, and the moment becomes now. The
    // first change always sets the moment, because it starts invalid.
    if (dropped == m_droppedSeen || !m_moment.isValid())
        m_moment = m_clock.now();
    m_droppedSeen = dropped;
    // While the doors decide from held data, that is what the status says.
    const QString doors = m_errors->doorState();
    const QString standing = m_errors->standingWarning();
    QString caption = doors;
    // With no door state, a setup warning with zero errors gets the warning caption. Otherwise the
    // caption carries the error count, e.g. 3.
    if (caption.isEmpty())
        caption = m_errors->count() == 0 && !standing.isEmpty() ? QStringLiteral("Kurulum uyarısı")
                                                                : QStringLiteral("Hatalar: %1").arg(m_errors->count());
    QStringList said{m_errors->latest(), standing};
    // Empty parts are dropped, so the tooltip has no blank line when either text is missing.
    said.removeAll(QString());
    setText(caption);
    setAccessibleName(caption);
    setToolTip(said.join(u'\n'));
    show();
    // The tray tooltip starts with the application title, then the door state if there is one, or
    // else the same text as the button's tooltip.
    m_tray.setToolTip(Titles::application + u'\n' + (doors.isEmpty() ? said.join(u'\n') : doors));
    // A hidden dialog is not refilled here; it gets fresh figures from the click handler when
    // opened.
    if (m_window->isVisible())
        m_window->showAt(m_moment);
}
