#pragma once

#include <QDialog>

class DataTable;
class Messages;
class QPushButton;
class QTableView;
class Tdatalar;
class CardRoad;
class Thesapform;

// The terminal and door window: edits doors and terminals and starts the
// automatic addressing on the card road's line.
class Tkapiayarform : public QDialog
{
    Q_OBJECT

public:
    Tkapiayarform(CardRoad &road, Tdatalar &datalar, Messages &messages, Thesapform &hesapform,
                  QWidget *parent = nullptr);

    QTableView *kapilist() const { return m_kapilist; }
    QTableView *cihazlist() const { return m_cihazlist; }
    QPushButton *otoadresbuton() const { return m_otoadresbuton; }

    void otoadresbutonClick();

    // Closing stores a door or terminal typed and not stored yet; a refusal
    // is shown and keeps the window open.
    void done(int result) override;

private:
    QWidget *buildGrid(QTableView *grid, DataTable *table, bool withInsert);

    CardRoad &m_road;
    Messages &m_messages;
    Thesapform &m_hesapform;
    DataTable *m_doors;
    DataTable *m_terminals;
    QTableView *m_kapilist;
    QTableView *m_cihazlist;
    QPushButton *m_otoadresbuton;
};
