#pragma once

#include "data/readrows.h"

#include <QMetaType>

#include <optional>

// A card read once its terminal is answered, as the card road hands it to
// the windows on the user-interface thread: its rows as decided, with the
// ids the database gave them.
struct StoredRead
{
    ReadRows rows;
    // None for a read decided from the held copy: the database numbers its
    // movement once the journal is stored.
    std::optional<qlonglong> movementId;
    qlonglong pairId = 0; // of rows.pair; 0: no pair, or not stored yet
    // Decided from the held copy and journaled while the database did not answer.
    bool offline = false;

    // The read closed visits or added an entry/exit row.
    bool changesVisits() const { return !rows.closedVisits.isEmpty() || rows.pair.has_value(); }
};

Q_DECLARE_METATYPE(StoredRead)
