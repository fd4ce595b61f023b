#pragma once

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

// The captions of a grid's columns from left to right up to the last one
// shown; a hidden column among them reads "-".
inline QStringList shownCaptions(const QTableView &grid)
{
    const QHeaderView *header = grid.horizontalHeader();
    QStringList captions;
    qsizetype shown = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section)) {
            captions << QStringLiteral("-");
            continue;
        }
        captions << grid.model()->headerData(section, Qt::Horizontal).toString();
        shown = captions.size();
    }
    return captions.first(shown);
}
