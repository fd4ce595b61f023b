/*
 * The handle starts a thread whose run builds a Prober on its own stack and then waits in its
 * event loop; the constructor blocks on the semaphore until the Prober exists. The Prober owns a
 * named MySQL connection, asks the server every pingMilliseconds and posts each result to the
 * handle's thread, where takeAnswer emits answeringChanged only when the state flips. run posts
 * work to the Prober's thread and posts the completion it returns back to the handle's thread.
 */
#include "data/serverwatch.h"

#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

class ServerWatch::Prober : public QObject
{
public:
    Prober(ServerWatch &watch, const ConnectionSettings &login)
        : m_watch(watch)
        , m_login(login)
        , m_name(newConnectionName(QStringLiteral("nimbora-watch")))
    {
        m_connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
        login.applyTo(m_connection, ConnectionSettings::QueryWait::Watch);
        m_timer.setInterval(pingMilliseconds);
        connect(&m_timer, &QTimer::timeout, this, &Prober::ask);
        m_timer.start();
        // The first question goes out at once, not after the first interval.
        ask();
    }

    ~Prober() override
    {
        m_connection.close();
        // The handle is dropped before removeDatabase so that no QSqlDatabase still refers to the
        // connection it removes.
        m_connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    // Whoever asked hears back either way: on a closed connection the work
    // meets the failure itself.
    void runWork(const std::function<Completion(QSqlDatabase &)> &work, const std::function<void(Completion)> &deliver)
    {
        // A closed connection gets one try to open before the work runs on it.
        if (!m_connection.isOpen())
            ask();
        deliver(work(m_connection));
    }

private:
    void ask()
    {
        QString failure;
        if (!m_connection.isOpen()) {
            if (const QSqlError refused = m_login.open(m_connection, ConnectionSettings::Begin::AfterCurrent);
                refused.isValid())
                failure = refused.text();
        } else {
            QSqlQuery query(m_connection);
            // A round trip that does no work; on failure the connection is closed so the next tick
            // opens it again.
            if (!query.exec(QStringLiteral("do 1"))) {
                failure = query.lastError().text();
                m_connection.close();
            }
        }
        const bool answering = failure.isEmpty();
        // Queued, so takeAnswer runs on the handle's thread and not on this one.
        QMetaObject::invokeMethod(
            &m_watch, [watch = &m_watch, answering, failure] { watch->takeAnswer(answering, failure); },
            Qt::QueuedConnection);
    }

    ServerWatch &m_watch;
    ConnectionSettings m_login;
    QString m_name;
    QSqlDatabase m_connection;
    QTimer m_timer;
};

class ServerWatch::Thread : public QThread
{
public:
    Thread(ServerWatch &watch, const ConnectionSettings &login)
        : m_watch(watch)
        , m_login(login)
    {
        setObjectName(QStringLiteral("server watch"));
    }

    Prober *prober = nullptr;
    QSemaphore built;

protected:
    void run() override
    {
        // On the stack of run: it is built and destroyed on this thread, where its timer and
        // connection live, once exec returns.
        Prober made(m_watch, m_login);
        prober = &made;
        // Released only after prober is set, so the constructor sees the pointer.
        built.release();
        exec();
    }

private:
    ServerWatch &m_watch;
    ConnectionSettings m_login;
};

ServerWatch::ServerWatch(const ConnectionSettings &login, QObject *parent)
    : QObject(parent)
    , m_thread(std::make_unique<Thread>(*this, login))
{
    m_thread->start();
    m_thread->built.acquire();
}

ServerWatch::~ServerWatch()
{
    // Nothing is posted to this handle once the thread has ended.
    m_thread->quit();
    // After quit, exec returns and the Prober is destroyed before wait ends.
    m_thread->wait();
}

void ServerWatch::run(std::function<Completion(QSqlDatabase &)> work, QObject *context)
{
    // Becomes null if context is deleted; tested on the handle's thread when the completion
    // arrives.
    const QPointer<QObject> guard(context);
    const auto deliver = [this, guard](Completion completion) {
        QMetaObject::invokeMethod(
            this,
            [guard, completion = std::move(completion)] {
                // Work may hand back an empty completion, which is then skipped.
                if (guard && completion)
                    completion();
            },
            Qt::QueuedConnection);
    };
    Prober *prober = m_thread->prober;
    QMetaObject::invokeMethod(
        prober, [prober, work = std::move(work), deliver] { prober->runWork(work, deliver); }, Qt::QueuedConnection);
}

void ServerWatch::takeAnswer(bool answering, const QString &reason)
{
    // Moved on every answer, even when the state stays the same.
    if (answering)
        m_lastAnswer = std::chrono::steady_clock::now();
    // m_answering starts true, so the first failed answer is signalled and the first good one is
    // not.
    if (answering == m_answering)
        return;
    m_answering = answering;
    Q_EMIT answeringChanged(answering, reason);
}
