/*
 * Joins incoming bytes into whole frames and drops a partial frame that is 100 ms old or more.
 */
#include "terminal/simulator/frameassembler.h"

#include "terminal/frames.h"

FrameAssembler::Result FrameAssembler::add(const QByteArray &bytes, qint64 nowMs)
{
    Result result;
    // Example: 3 bytes arrive at 0 ms, then 5 at 150 ms; the 3 are dropped and the 5 start a new
    // partial at 150.
    if (!m_partial.isEmpty() && nowMs - m_partialSince >= staleAfterMs) {
        result.dropped = m_partial;
        m_partial.clear();
    }
    if (m_partial.isEmpty())
        m_partialSince = nowMs;
    m_partial += bytes;
    while (m_partial.size() >= frameSize) {
        result.frames << m_partial.left(frameSize);
        m_partial.remove(0, frameSize);
        m_partialSince = nowMs;
    }
    return result;
}
