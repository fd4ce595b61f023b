#include "widgets/celleditwatch.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QMetaProperty>

CellEditWatch::CellEditWatch(QAbstractItemView *view)
    : QObject(view)
    , m_viewport(view->viewport())
{
    m_viewport->installEventFilter(this);
}

bool CellEditWatch::eventFilter(QObject *watched, QEvent *event)
{
    // An editor is born a child of the viewport and shown once it holds the
    // cell's value; from then on a change of its value is the user's.
    if (watched == m_viewport && event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (watched->parent() == m_viewport && event->type() == QEvent::Show) {
        const QMetaProperty value = watched->metaObject()->userProperty();
        if (value.hasNotifySignal())
            connect(watched, value.notifySignal(), this, QMetaMethod::fromSignal(&CellEditWatch::changed),
                    Qt::UniqueConnection);
    }
    return QObject::eventFilter(watched, event);
}
