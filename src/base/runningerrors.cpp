/*
 * Keeps the running-error texts and counts on the object's own thread. A call from another thread
 * is posted there as the same call and returns at once, and each change emits changed().
 */
#include "base/runningerrors.h"

#include <QThread>

namespace {

// The card road reports from a thread of its own; the counts are the
// display's, so every change is made on the thread that shows them.
template<typename Change> bool postedElsewhere(RunningErrors *errors, Change change)
{
    // On the owner thread the caller goes on and applies the change itself.
    if (errors->thread() == QThread::currentThread())
        return false;
    // The lambda calls the same method again on the owner thread, where it applies the change;
    // calls posted from one thread run in the order posted.
    QMetaObject::invokeMethod(errors, std::move(change), Qt::QueuedConnection);
    return true;
}

} // namespace

void RunningErrors::report(const QString &text)
{
    if (postedElsewhere(this, [this, text] { report(text); }))
        return;
    m_latest = text;
    // Only report counts; notice replaces the latest text alone.
    ++m_count;
    Q_EMIT changed();
}

void RunningErrors::notice(const QString &text)
{
    if (postedElsewhere(this, [this, text] { notice(text); }))
        return;
    m_latest = text;
    Q_EMIT changed();
}

void RunningErrors::warnStanding(const QString &text)
{
    if (postedElsewhere(this, [this, text] { warnStanding(text); }))
        return;
    m_standing = text;
    Q_EMIT changed();
}

void RunningErrors::dropRead()
{
    if (postedElsewhere(this, [this] { dropRead(); }))
        return;
    ++m_droppedReads;
    Q_EMIT changed();
}

void RunningErrors::dropBytes(qint64 count)
{
    if (postedElsewhere(this, [this, count] { dropBytes(count); }))
        return;
    // dropBytes and dropFrames add the counts given, while dropRead adds one.
    m_droppedBytes += count;
    Q_EMIT changed();
}

void RunningErrors::dropFrames(qint64 count)
{
    if (postedElsewhere(this, [this, count] { dropFrames(count); }))
        return;
    m_droppedFrames += count;
    Q_EMIT changed();
}

void RunningErrors::setHeldDecisions(int waiting)
{
    if (postedElsewhere(this, [this, waiting] { setHeldDecisions(waiting); }))
        return;
    // A count that stayed the same emits no changed().
    if (waiting == m_heldDecisions)
        return;
    m_heldDecisions = waiting;
    Q_EMIT changed();
}

QString RunningErrors::doorState() const
{
    // -1 gives no text, while 0 still gives the sentence with 0 reads waiting.
    if (m_heldDecisions < 0)
        return {};
    return QStringLiteral("Veritabanına ulaşılamıyor: kapılar kayıtlı bilgilerle karar veriyor, %1 okuma bekliyor")
        .arg(m_heldDecisions);
}
