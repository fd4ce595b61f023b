/*
 * Shows each kind of message as a modal box. The box opens over whichever window is active at the
 * moment, or over the parent given at construction when none is. question and confirm return
 * whether the affirmative button closed the box.
 */
#include "app/messageboxes.h"

#include "app/titles.h"

#include <QApplication>
#include <QMessageBox>

MessageBoxes::MessageBoxes(QWidget *parent)
    : m_parent(parent)
{
}

QWidget *MessageBoxes::owner() const
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    // m_parent is a QPointer, so a parent deleted in the meantime gives null and the box opens
    // without an owner.
    return m_parent;
}

void MessageBoxes::error(const QString &text)
{
    QMessageBox::critical(owner(), Titles::application, text);
}

void MessageBoxes::warning(const QString &title, const QString &text)
{
    QMessageBox::warning(owner(), title, text);
}

void MessageBoxes::inform(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner());
    box.exec();
}

bool MessageBoxes::question(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, owner());
    // Any other way of closing the box than Yes, such as No or Escape, returns false.
    return box.exec() == QMessageBox::Yes;
}

bool MessageBoxes::confirm(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, owner());
    // Cancel and closing the box both return false.
    return box.exec() == QMessageBox::Ok;
}
