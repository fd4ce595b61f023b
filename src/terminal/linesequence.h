#pragma once

#include <QList>
#include <QObject>

#include <functional>

class Messages;
class SerialLine;

// A terminal as stored in cihazlar: its reported address and given number.
struct StoredTerminal
{
    int address = 0;
    int number = 0;
};

// The step machine that a 250 ms timer drives on the terminal line: the
// automatic addressing run (steps 1-1450), the announcement of the number of
// terminals (steps 1485-1488), and the line's mode between address reports
// and card reads. The owner's timer calls tick() while timerOn() is true.
class LineSequence : public QObject
{
    Q_OBJECT

public:
    // What the machine needs from the rest of the system.
    struct Environment
    {
        std::function<bool()> databaseConnected;
        std::function<QList<StoredTerminal>()> storedTerminals; // in stored order
        std::function<void()> endApplication;
        // An error inside a step, shown without stopping the steps.
        std::function<void(const QString &text)> reportError;
    };

    static constexpr int tickMilliseconds = 250;
    // Terminal numbers travel in one byte.
    static constexpr int maxTerminals = 255;

    LineSequence(SerialLine &comPort, Messages &messages, Environment environment, QObject *parent = nullptr);

    int sayac() const { return m_sayac; }
    int cihazsayisi() const { return m_cihazsayisi; }
    bool gecismodu() const { return m_gecismodu; }
    bool mesgul() const { return m_mesgul; }
    bool timerOn() const { return m_timerOn; }

    // Timer1Timer: one step, unless the database is not connected.
    void tick();

    // Card mode and the announcement of the stored terminals' count.
    void startAnnouncement();
    // The first steps of an addressing run; the caller has emptied cihazlar.
    void startAddressing();
    void ComPortDSRChange(bool on);

    // Report phase, driven by the receive handler: a report takes the next
    // number (0 when all numbers are taken); the end frame shows the result
    // and moves on to the number assignment.
    int takeReport();
    void finishReports();

Q_SIGNALS:
    void timerSwitched(bool on);
    // The report phase is over: the progress window can close.
    void reportPhaseEnded();
    // The device that worked earlier in this run could not be opened again;
    // the steps wait until it is back.
    void lineLost(const QString &reason);

private:
    void otomatikadresle(int n);
    void reopen(bool guarded);
    void send(const QString &hexText);
    void sendCount(int count);
    void switchTimer(bool on);
    void endReportPhase();

    SerialLine &m_comPort;
    Messages &m_messages;
    Environment m_environment;
    int m_sayac = 0;
    int m_cihazsayisi = 0;
    bool m_gecismodu = false;
    bool m_mesgul = true;
    bool m_timerOn = true;
    bool m_numbersRanOut = false;
    bool m_lineWorked = false;
    QList<StoredTerminal> m_terminals;
    int m_currentTerminal = 0;
};
