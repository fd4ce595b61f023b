#pragma once

#include "base/messages.h"

#include <QObject>

#include <deque>
#include <functional>

// Messages raised on a thread that must not wait for an answer (the card
// road), shown by the user-interface thread's messages. They are shown one
// after the other in the order raised, and a step queued with then() runs
// only after every message raised before it was closed: a box open in its
// own event loop would otherwise let the next posted step (ending the
// program, say) run underneath it.
class PostedMessages : public QObject, public Messages
{
    Q_OBJECT

public:
    // Lives on the thread of shown.
    explicit PostedMessages(Messages &shown, QObject *parent = nullptr);

    void error(const QString &text) override;
    void warning(const QString &title, const QString &text) override;
    void inform(const QString &title, const QString &text) override;
    // Nothing may wait for an answer here: counts as No, and is shown as a
    // warning so the text is not lost.
    bool question(const QString &title, const QString &text) override;
    bool confirm(const QString &title, const QString &text) override;

    // Runs step on this object's thread after the messages raised before.
    void then(std::function<void()> step);

private:
    void post(std::function<void()> step);
    void runWaiting();

    Messages &m_shown;
    std::deque<std::function<void()>> m_waiting;
    bool m_running = false;
};
