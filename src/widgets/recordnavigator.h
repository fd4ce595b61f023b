#pragma once

#include <QWidget>

#include <functional>

class DataTable;
class Messages;
class QAbstractItemView;
class QPushButton;

// The buttons that walk a view in the order its list shows the rows and
// begin, store, drop and re-read them. A window may run a step of its own
// before any button's action and skip the action. Deleting is the window's:
// it connects the click of Delete. "Kaydet" and "İptal" are enabled while
// the view holds unsaved changes.
class RecordNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

    RecordNavigator(DataTable &table, QAbstractItemView &list, Messages &messages, QWidget *parent = nullptr);

    QPushButton *button(Button which) const { return m_buttons.at(which); }
    // Runs before the action of the button clicked; false skips the action.
    void setBeforeAction(std::function<bool(Button)> step) { m_beforeAction = std::move(step); }

Q_SIGNALS:
    // Edit was clicked: the window opens the current row's fields.
    void editRequested();

private:
    void act(Button which);
    void moveTo(int listRow);
    bool postPending();
    void keepCurrentRowInRange();
    void showPending();

    DataTable &m_table;
    QAbstractItemView &m_list;
    Messages &m_messages;
    QList<QPushButton *> m_buttons;
    std::function<bool(Button)> m_beforeAction;
};
