/*
 * Each group becomes one tool box page holding one flat, full-width text button per action, so
 * each button follows its action's text, state and trigger.
 */
#include "app/navigationbar.h"

#include <QToolButton>
#include <QVBoxLayout>

NavigationBar::NavigationBar(QWidget *parent)
    : QToolBox(parent)
{
    setMinimumWidth(120);
}

void NavigationBar::addGroup(const QString &title, const QList<QAction *> &items)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    for (QAction *item : items) {
        auto *button = new QToolButton(page);
        button->setDefaultAction(item);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(button);
    }
    // The trailing stretch keeps the buttons packed at the top when the page is taller than they
    // need.
    layout->addStretch();
    addItem(page, title);
}
