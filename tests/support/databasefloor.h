#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

// What one round trip and one committed row cost on a connection, whatever
// a decision does: the floor the doors' benchmarks are measured against in
// the same run. The row goes to a table of the server's own engine: a
// temporary table's commit writes no log to disk, and the floor would leave
// out the flush every read pays.
struct DatabaseFloor
{
    double selectMedian = 0;
    double selectP99 = 0;
    double insertMedian = 0;
    double insertP99 = 0;

    static DatabaseFloor measure(const QSqlDatabase &connection, int times = 1000)
    {
        QSqlQuery query(connection);
        if (!query.exec(QStringLiteral("create table if not exists floor_rows (id int auto_increment primary key, "
                                       "v int) engine=InnoDB")))
            qFatal("%s", qPrintable(query.lastError().text()));
        const auto timed = [&](const QString &sql) {
            QList<double> millis;
            for (int i = 0; i < times; ++i) {
                QElapsedTimer timer;
                timer.start();
                if (!query.exec(sql))
                    qFatal("%s", qPrintable(query.lastError().text()));
                millis << timer.nsecsElapsed() / 1e6;
            }
            std::sort(millis.begin(), millis.end());
            return std::pair{millis.at(times / 2), millis.at(times * 99 / 100)};
        };
        DatabaseFloor floor;
        std::tie(floor.selectMedian, floor.selectP99) = timed(QStringLiteral("select 1"));
        std::tie(floor.insertMedian, floor.insertP99) = timed(QStringLiteral("insert into floor_rows (v) values (1)"));
        query.exec(QStringLiteral("drop table floor_rows"));
        return floor;
    }

    void print() const
    {
        std::printf("  floor: select 1 median %.3f ms, p99 %.3f ms; one-row insert committed median %.3f ms, "
                    "p99 %.3f ms\n",
                    selectMedian, selectP99, insertMedian, insertP99);
    }
};
