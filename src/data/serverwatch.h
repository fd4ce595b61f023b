#pragma once

#include "data/connectionsettings.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

// Asks the server, from a thread and a connection of its own, whether it
// answers, twice a second: a server that stops answering without closing
// its connections (a cut cable, a hung node) is noticed within about a
// second, and trying it again never holds up the thread that made the
// watch. Work that may take long on the server runs there too. The handle
// lives on the thread that made it; its signals come there.
class ServerWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int pingMilliseconds = 500;

    explicit ServerWatch(const ConnectionSettings &login, QObject *parent = nullptr);
    ~ServerWatch() override;

    // As last asked; true until the first answer says otherwise.
    bool isAnswering() const { return m_answering; }
    // When the server last answered; an answer after a connection was lost
    // tells that connecting again will not wait for a silent server.
    std::chrono::steady_clock::time_point lastAnswer() const { return m_lastAnswer; }

    // What work hands back runs on this handle's thread, unless context is
    // gone by then. work runs on the watch's connection, open if the server
    // answers.
    using Completion = std::function<void()>;
    void run(std::function<Completion(QSqlDatabase &)> work, QObject *context);

Q_SIGNALS:
    void answeringChanged(bool answering, const QString &reason);

private:
    class Prober;
    class Thread;
    void takeAnswer(bool answering, const QString &reason);

    bool m_answering = true;
    std::chrono::steady_clock::time_point m_lastAnswer;
    std::unique_ptr<Thread> m_thread;
};
