/*
 * Builds the decision's view of one card frame, taking the terminal from the frame's first byte
 * and fixing date, time and minute from one moment.
 */
#include "pass/cardfacts.h"

#include "base/helpers.h"
#include "data/readrows.h"
#include "terminal/frames.h"

CardRead CardRead::of(const QByteArray &frame, const QDateTime &moment, int line)
{
    CardRead read;
    read.terminal = quint8(frame.at(0));
    read.cardNumber = Frame::cardNumber(frame);
    read.kartno = kartMetni(read.cardNumber);
    read.today = moment.date();
    read.time = moment.time();
    read.nowMinute = minutesOfDay(read.time);
    read.line = line;
    return read;
}
