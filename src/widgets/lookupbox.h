#pragma once

#include <QComboBox>

class DataTable;

// A drop-down of the rows of a view: shows one column of each stored row
// and holds its id, with an empty choice first. It follows the view, so a
// row added or renamed elsewhere is offered at once.
class LookupBox : public QComboBox
{
    Q_OBJECT

public:
    LookupBox(DataTable &source, QString shownColumn, QWidget *parent = nullptr);

    // The id chosen; null when nothing is.
    QVariant value() const;
    // Shows the row with that id; nothing for null or an id of no row.
    void setValue(const QVariant &id);

Q_SIGNALS:
    // The user chose a row (null: the empty choice).
    void chosen(const QVariant &id);

private:
    void fill();

    DataTable &m_source;
    QString m_shownColumn;
};
