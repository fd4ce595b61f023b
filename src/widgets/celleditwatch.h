#pragma once

#include <QObject>

class QAbstractItemView;

// Tells when the user changes the value in a cell editor of a view. The
// view hands the value to its model only when the editor closes; a window
// may want to know of the change as it is typed.
class CellEditWatch : public QObject
{
    Q_OBJECT

public:
    explicit CellEditWatch(QAbstractItemView *view);

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_viewport;
};
