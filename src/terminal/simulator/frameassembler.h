#pragma once

#include <QByteArray>
#include <QList>

// Cuts the byte stream from the system into 8-byte frames, whatever pieces
// the bytes arrive in. The start of a frame that stays incomplete is dropped
// once it is older than staleAfterMs, so one lost byte does not shift every
// frame after it.
class FrameAssembler
{
public:
    static constexpr qint64 staleAfterMs = 100;

    struct Result
    {
        QList<QByteArray> frames;
        QByteArray dropped;
    };

    // nowMs: a monotonic clock in milliseconds.
    Result add(const QByteArray &bytes, qint64 nowMs);

private:
    QByteArray m_partial;
    qint64 m_partialSince = 0;
};
