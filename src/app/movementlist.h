#pragma once

#include <QPointer>
#include <QTableView>

class Messages;
class MovementListModel;
class Tdatalar;

// The main window's live list of this run's card reads. Each new movement
// becomes the current row and is scrolled into view. Its context menu
// empties the log.
class MovementList : public QTableView
{
    Q_OBJECT

public:
    explicit MovementList(Messages &messages, QWidget *parent = nullptr);

    void showMovements(Tdatalar &datalar);
    // "Tabloyu Temizle": empties hareketler after asking.
    void clearLog();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void followNewRow(int row);

    Messages &m_messages;
    QPointer<Tdatalar> m_datalar;
    MovementListModel *m_model = nullptr;
};
