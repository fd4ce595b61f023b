/*
 * Each message and then() step becomes a queued call on this object's thread, and the queue runs
 * in order, one step at a time; question and confirm show a warning and answer false at once.
 */
#include "base/postedmessages.h"

PostedMessages::PostedMessages(Messages &shown, QObject *parent)
    : QObject(parent)
    , m_shown(shown)
{
}

void PostedMessages::error(const QString &text)
{
    // The texts are captured by value, since the caller's strings may be gone when the queued call
    // runs.
    post([this, text] { m_shown.error(text); });
}

void PostedMessages::warning(const QString &title, const QString &text)
{
    post([this, title, text] { m_shown.warning(title, text); });
}

void PostedMessages::inform(const QString &title, const QString &text)
{
    post([this, title, text] { m_shown.inform(title, text); });
}

bool PostedMessages::question(const QString &title, const QString &text)
{
    warning(title, text);
    return false;
}

bool PostedMessages::confirm(const QString &title, const QString &text)
{
    return question(title, text);
}

void PostedMessages::then(std::function<void()> step)
{
    post(std::move(step));
}

void PostedMessages::post(std::function<void()> step)
{
    // Queued even when called on this object's own thread, so a step never runs inside the call
    // that raised it.
    QMetaObject::invokeMethod(
        this,
        [this, step = std::move(step)]() mutable {
            m_waiting.push_back(std::move(step));
            runWaiting();
        },
        Qt::QueuedConnection);
}

void PostedMessages::runWaiting()
{
    // A box's own event loop delivers the next post while it is open; that
    // one waits in line instead of opening over it.
    if (m_running)
        return;
    m_running = true;
    while (!m_waiting.empty()) {
        // Taken off the queue before it runs: a post delivered inside step's box loop only
        // appends, and this loop runs it afterwards.
        const std::function<void()> step = std::move(m_waiting.front());
        m_waiting.pop_front();
        step();
    }
    m_running = false;
}
