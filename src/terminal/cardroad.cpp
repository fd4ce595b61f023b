#include "terminal/cardroad.h"

#include "base/postedmessages.h"
#include "data/connectionkeeper.h"
#include "data/serverwatch.h"
#include "terminal/serialline.h"
#include "terminal/terminalservice.h"

#include <QSemaphore>

class CardRoad::Thread : public QThread
{
public:
    Thread(CardRoad &handle, Extension extend)
        : m_handle(handle)
        , m_extend(std::move(extend))
    {
        setObjectName(QStringLiteral("card road"));
    }

    // Set while the road stands; read by the handle only between its
    // start() and stop().
    TerminalService *service = nullptr;
    QSemaphore built;

protected:
    void run() override
    {
        // Everything of the road is made, used and let go on this thread,
        // in the reverse order of making.
        const RoadSettings &settings = m_handle.m_settings;
        DoorConnection door(settings.door, settings.hat);
        ServerWatch watch(settings.door);
        ConnectionKeeper keeper(door, &m_handle.m_errors, &watch);
        const QString failure = door.open();
        if (!failure.isEmpty())
            door.markLost(failure);
        const std::unique_ptr<SerialLine> line = m_handle.m_makeLine();
        PostedMessages &messages = *m_handle.m_messages;
        TerminalService terminals(*line, settings.comport, door, m_handle.m_errors, messages,
                                  [this, &messages] { messages.then([this] { Q_EMIT m_handle.endRequested(); }); });
        connect(&terminals.sequence(), &LineSequence::reportPhaseEnded, &m_handle, &CardRoad::reportPhaseEnded);
        connect(&terminals, &TerminalService::terminalsChanged, &m_handle, &CardRoad::terminalsChanged);
        std::unique_ptr<QObject> extension = m_extend ? m_extend(terminals, door, watch) : nullptr;
        service = &terminals;
        built.release();
        exec();
        extension.reset();
        line->close();
    }

private:
    CardRoad &m_handle;
    Extension m_extend;
};

CardRoad::CardRoad(RoadSettings settings, Messages &messages, RunningErrors &errors, LineFactory makeLine,
                   QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_errors(errors)
    , m_makeLine(std::move(makeLine))
    , m_messages(std::make_unique<PostedMessages>(messages))
{
}

CardRoad::~CardRoad()
{
    stop();
}

void CardRoad::start(Extension extend)
{
    if (m_thread)
        return;
    m_thread = std::make_unique<Thread>(*this, std::move(extend));
    m_thread->start();
    m_thread->built.acquire();
}

void CardRoad::stop()
{
    if (!isRunning())
        return;
    // The read in flight is one event of the road's loop: it ends, stored
    // and answered or rolled back, before the loop does.
    m_thread->quit();
    m_thread->wait();
    m_thread->service = nullptr;
}

bool CardRoad::isRunning() const
{
    return m_thread && m_thread->service;
}

void CardRoad::startAnnouncement()
{
    onRoad(&TerminalService::startAnnouncement);
}

void CardRoad::startAddressing()
{
    onRoad(&TerminalService::startAddressing);
}

void CardRoad::onRoad(void (TerminalService::*call)())
{
    if (isRunning())
        QMetaObject::invokeMethod(m_thread->service, call, Qt::QueuedConnection);
}
