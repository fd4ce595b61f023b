/*
 * Records errors, notices and dropped reads on the calling thread, emitting changed() after each.
 */
#include "core/runningerrors.h"

void RunningErrors::report(const QString &text)
{
    m_latest = text;
    ++m_count;
    Q_EMIT changed();
}

void RunningErrors::notice(const QString &text)
{
    m_latest = text;
    Q_EMIT changed();
}

void RunningErrors::dropRead()
{
    ++m_droppedReads;
    Q_EMIT changed();
}
