#pragma once

#include "fakeserialline.h"
#include "terminal/cardroad.h"
#include "terminal/terminalservice.h"

#include <QMetaObject>

// A card road on its own thread over a fake line, as the application runs
// it. The line and the terminal service live on the road: the test reaches
// them only through onRoad(), which runs a step there and waits for it.
struct RoadOnThread
{
    RoadOnThread(const RoadSettings &settings, Messages &messages, RunningErrors &errors)
        : road(settings, messages, errors, [this] {
            auto made = std::make_unique<FakeSerialLine>();
            line = made.get();
            return made;
        })
    {
    }

    // extend runs on the road after the line is built, as the application's does.
    void start(CardRoad::Extension extend = {})
    {
        road.start([this, extend](TerminalService &built, DoorConnection &door,
                                  ServerWatch &watch) -> std::unique_ptr<QObject> {
            terminals = &built;
            return extend ? extend(built, door, watch) : nullptr;
        });
    }

    template<typename Step> void onRoad(Step step)
    {
        QMetaObject::invokeMethod(line, step, Qt::BlockingQueuedConnection);
    }

    QList<QByteArray> written()
    {
        QList<QByteArray> copy;
        onRoad([&] { copy = line->written; });
        return copy;
    }

    void feed(const QByteArray &burst)
    {
        onRoad([&] { line->feed(burst); });
    }

    CardRoad road;
    FakeSerialLine *line = nullptr;
    TerminalService *terminals = nullptr;
};
