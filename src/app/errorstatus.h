#pragma once

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QToolButton>

#include <tuple>

class Clock;
class QLabel;
class QSystemTrayIcon;
class RunningErrors;

// The running errors in full: the latest text, when it came, how many
// errors there were, how many card reads went unanswered, what the serial
// line threw away and the standing warning about the setup. It never
// blocks: the doors are served while it is open.
class ErrorWindow : public QDialog
{
    Q_OBJECT

public:
    ErrorWindow(const RunningErrors &errors, QWidget *parent = nullptr);

    void showAt(const QDateTime &moment);

private:
    QPointer<const RunningErrors> m_errors;
    QLabel *m_latest = nullptr;
    QLabel *m_moment = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_dropped = nullptr;
    QLabel *m_droppedBytes = nullptr;
    QLabel *m_droppedFrames = nullptr;
    QLabel *m_warning = nullptr;
};

// The running errors in the main window's status bar: a button, shown from
// the first error on, with the count, opening the error window. The tray
// icon's tooltip carries the latest text for a window hidden in the tray.
class ErrorStatus : public QToolButton
{
    Q_OBJECT

public:
    ErrorStatus(RunningErrors &errors, const Clock &clock, QSystemTrayIcon &tray, QWidget *parent = nullptr);

    ErrorWindow *errorWindow() const { return m_window; }

private:
    void takeChange();

    // The errors belong to the line, which goes before the main window at the end.
    QPointer<RunningErrors> m_errors;
    const Clock &m_clock;
    QSystemTrayIcon &m_tray;
    ErrorWindow *m_window = nullptr;
    QDateTime m_moment;
    // What was counted as dropped at the last change.
    std::tuple<int, qint64, qint64> m_droppedSeen;
};
