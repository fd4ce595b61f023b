#pragma once

#include "data/doorconnection.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

class Messages;
class PostedMessages;
class RunningErrors;
class SerialLine;
class ServerWatch;
class TerminalService;

// The card road on a thread of its own: the serial line, Timer1's steps,
// the receive handler and whatever the application adds to them (the pass
// decision and its writers) live there, with their own database connection
// and its reconnection, so that no window, preview or long query ever
// delays a reply at a door. This handle lives on the user-interface thread
// and talks to the road only through queued calls and signals.
class CardRoad : public QObject
{
    Q_OBJECT

public:
    using LineFactory = std::function<std::unique_ptr<SerialLine>()>;
    // Runs on the road once the line is built; what it returns lives on
    // the road until it stops, and goes before the line does.
    using Extension = std::function<std::unique_ptr<QObject>(TerminalService &, DoorConnection &, ServerWatch &)>;

    // messages is shown on this thread; errors takes the road's running
    // errors. Nothing starts before start().
    CardRoad(RoadSettings settings, Messages &messages, RunningErrors &errors, LineFactory makeLine,
             QObject *parent = nullptr);
    ~CardRoad() override;

    // Starts the thread and builds the road on it; returns once it is
    // built.
    void start(Extension extend);
    // Finishes the read in flight, lets everything on the road go there and
    // ends the thread. Safe to call again; nothing of the road is touched
    // afterwards.
    void stop();
    bool isRunning() const;

    // Card mode and the announcement of the stored terminals' count.
    void startAnnouncement();
    // Forgets the stored terminals and starts the automatic addressing.
    void startAddressing();

Q_SIGNALS:
    // The addressing run's report phase is over.
    void reportPhaseEnded();
    // cihazlar was emptied or got a row.
    void terminalsChanged();
    // The line cannot be used at all; raised after its warning was closed.
    void endRequested();

private:
    class Thread;
    void onRoad(void (TerminalService::*call)());

    RoadSettings m_settings;
    RunningErrors &m_errors;
    LineFactory m_makeLine;
    std::unique_ptr<PostedMessages> m_messages;
    std::unique_ptr<Thread> m_thread;
};
