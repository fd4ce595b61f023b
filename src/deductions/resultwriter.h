#pragma once

#include "data/connectionsettings.h"
#include "data/databaseerror.h"
#include "deductions/puantaj.h"

#include <QDate>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

// Stores the computed persons of a deduction run on a connection and a
// thread of its own, so that the server replaces one batch's results while
// the next batch is computed. Batches are stored in the order handed over,
// each in one transaction: the persons' old results of the range go, their
// new rows come and their totals are set. After a failure nothing more is
// stored, and the failure is thrown to the run at its next step.
class ResultWriter
{
public:
    struct Row
    {
        QDate tarih;
        HesapSatiri satir;
    };

    // One computed person: the result rows in the order computed, and the
    // totals.
    struct Person
    {
        qlonglong id = 0;
        QString kartno;
        QList<Row> rows;
        KisiToplami toplam;
    };

    struct Batch
    {
        QDate start;
        QDate end;
        QList<Person> persons;
    };

    explicit ResultWriter(const ConnectionSettings &login);
    // Waits for the batches handed over, stored or failed.
    ~ResultWriter();
    ResultWriter(const ResultWriter &) = delete;
    ResultWriter &operator=(const ResultWriter &) = delete;

    // Hands a batch over, after waiting while another one waits; throws
    // DatabaseError when an earlier batch failed.
    void write(Batch batch);
    // Waits until every batch handed over is stored; throws DatabaseError
    // when one failed.
    void finish();

private:
    void run();
    void waitUntil(std::unique_lock<std::mutex> &lock, qsizetype waiting);
    void throwFailure();

    const ConnectionSettings m_login;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    bool m_storing = false;
    bool m_ending = false;
    std::optional<DatabaseError> m_failure;
    std::thread m_thread;
};
