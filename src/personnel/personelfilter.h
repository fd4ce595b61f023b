#pragma once

#include "personnel/personelsearch.h"

#include <QSortFilterProxyModel>

// The personnel list as the search leaves it: the persons the search
// matches, in the list's order, and a person begun but not stored yet.
// Editing a person neither hides nor shows it until the next search.
class PersonelFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Where the source model holds the fields the search reads.
    struct Columns
    {
        int id;
        int kartno;
        int adi;
        int soyadi;
    };

    PersonelFilter(QAbstractItemModel &source, Columns columns, QObject *parent = nullptr);

    void setSearch(const QString &text);

    // A list moving to another row stores nothing through here: the window
    // stores a person's changes before it lets another be chosen.
    bool submit() override { return true; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    struct Person
    {
        bool stored;
        QString kartno;
        QString adi;
        QString soyadi;
    };

    const Person &person(int sourceRow) const;

    Columns m_columns;
    PersonelSearch m_search;
    // The searched texts of every row, read once from the source until it
    // changes: reading them through the source costs a keystroke too much.
    mutable QList<Person> m_persons;
};
