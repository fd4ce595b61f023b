#pragma once

#include "base/runningerrors.h"
#include "data/datalar.h"
#include "data/doorconnection.h"
#include "data/inifile.h"
#include "data/serverwatch.h"
#include "fakeserialline.h"
#include "fixedclock.h"
#include "pass/passservice.h"
#include "scriptedmessages.h"
#include "terminal/terminalservice.h"
#include "testdatabase.h"
#include "testframes.h"

#include <QTemporaryDir>

#include <memory>

// The whole road of a card read on a test database, on the test's thread,
// with the road's own connection beside the data module: a door (7) with entry
// terminal 1 and exit terminal 2, terminal 3 on no door, group 1 planned
// for Monday 2026-12-14 with a count rule 08:00-12:00 (3 visits) and a
// minute rule 13:00-17:00 (15 minutes), and three persons: 1 "0000123456"
// Ayşe Kaya, 2 stored as "123457" Ali Şahin, 3 "0000000099" of a missing
// group.
struct LineFixture
{
    static const QDate day;

    // extraSql runs after the standard rows (";"-separated), settings are
    // extra lines of nimbora.ini.
    explicit LineFixture(const QString &extraSql = {}, const QString &settings = {});

    // Shows card number at terminal at the given time of the day; returns
    // the reply written to the line, empty when none was.
    QByteArray card(int terminal, quint32 number, QTime at, QDate on = day);

    QVariant scalar(const QString &sql) const { return db.scalar(sql); }

    TestDatabase db;
    QTemporaryDir dir;
    ScriptedMessages messages;
    FixedClock clock;
    FakeSerialLine port;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Tdatalar> datalar;
    RunningErrors errors;
    std::unique_ptr<DoorConnection> door;
    std::unique_ptr<ServerWatch> watch;
    std::unique_ptr<TerminalService> terminals;
    std::unique_ptr<PassService> pass;
};

// The rows LineFixture starts from, as one ";"-separated script.
QString lineFixtureRows();
