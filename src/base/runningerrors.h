#pragma once

#include <QObject>
#include <QString>

// What went wrong while the system ran unattended: in a card read, a tick
// of the line's timer, the database connection or the serial device. Such
// errors come while reads keep arriving, so they are kept here for one
// display that never blocks, instead of a message box each. Any thread
// may report; the change reaches the display on its own thread.
class RunningErrors : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An error: becomes the latest text and counts.
    void report(const QString &text);
    // News that ends a reported trouble (e.g. the connection is back):
    // becomes the latest text without counting as an error.
    void notice(const QString &text);
    // A warning about how the system is set up (a settings file others may
    // read) that holds for the whole run: shown beside the errors, never
    // replaced by them.
    void warnStanding(const QString &text);
    QString standingWarning() const { return m_standing; }
    // A card read taken off the line and left unanswered because nothing
    // could decide it.
    void dropRead();
    // Bytes the serial line threw away while it never fell silent, and
    // frames that came in one burst behind the first, which alone is read.
    void dropBytes(qint64 count);
    void dropFrames(qint64 count);

    // The doors decide from held data while the database does not answer,
    // with waiting reads not yet stored; -1 once they decide from the
    // database again.
    void setHeldDecisions(int waiting);
    int heldDecisions() const { return m_heldDecisions; }
    // What the doors do while they decide from held data; empty otherwise.
    QString doorState() const;

    QString latest() const { return m_latest; }
    int count() const { return m_count; }
    int droppedReads() const { return m_droppedReads; }
    qint64 droppedBytes() const { return m_droppedBytes; }
    qint64 droppedFrames() const { return m_droppedFrames; }

Q_SIGNALS:
    void changed();

private:
    QString m_latest;
    QString m_standing;
    int m_count = 0;
    int m_droppedReads = 0;
    // A line that never falls silent drops a thousand bytes a second.
    qint64 m_droppedBytes = 0;
    qint64 m_droppedFrames = 0;
    int m_heldDecisions = -1;
};
