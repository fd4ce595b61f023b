#pragma once

#include <QToolBox>

class QAction;

// The main window's left-hand bar: the commands in folding groups, one
// flat button per item.
class NavigationBar : public QToolBox
{
    Q_OBJECT

public:
    static constexpr int preferredWidth = 241;

    explicit NavigationBar(QWidget *parent = nullptr);

    void addGroup(const QString &title, const QList<QAction *> &items);
};
