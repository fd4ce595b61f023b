/*
 * Provides a modal progress dialog whose waiting label and progress bar are stacked on the same
 * spot, with exactly one of them shown at a time. PersonProgress is a scoped guard around it:
 * construction disables a window and shows the dialog with a busy bar, and destruction closes the
 * dialog and enables the window again.
 */
#include "terminal/hesapform.h"

#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>

Thesapform::Thesapform(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_label(new QLabel(QStringLiteral("Cihazlar adresleniyor. Lütfen bekleyin..."), this))
    , m_bar(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Kesintiler Hesaplanıyor..."));
    m_label->setAlignment(Qt::AlignCenter);
    auto *layout = new QStackedLayout(this);
    // StackAll lays both widgets over each other, and setBarVisible then picks which one is seen.
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->setContentsMargins(16, 16, 16, 16);
    setFixedSize(360, 80);
}

void Thesapform::setBarVisible(bool visible)
{
    m_bar->setVisible(visible);
    m_label->setVisible(!visible);
}

void Thesapform::keyPressEvent(QKeyEvent *event)
{
    // Escape is swallowed so that QDialog does not reject the window on that key.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void Thesapform::showEvent(QShowEvent *event)
{
    // Centres on the parent's top-level window each time the dialog is shown.
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

PersonProgress::PersonProgress(Thesapform &hesapform, QWidget &window, const QString &caption)
    : m_hesapform(hesapform)
    , m_window(window)
{
    m_window.setEnabled(false);
    m_hesapform.setWindowTitle(caption);
    m_hesapform.setBarVisible(true);
    // A range of 0 to 0 shows a busy indicator until step sets a maximum.
    m_hesapform.ProgressBar1()->setRange(0, 0);
    m_hesapform.show();
}

PersonProgress::~PersonProgress()
{
    m_hesapform.done(QDialog::Accepted);
    m_window.setEnabled(true);
}

void PersonProgress::step(int done, int total)
{
    QProgressBar *bar = m_hesapform.ProgressBar1();
    bar->setMaximum(total);
    // Subtracting one keeps the bar on the person in progress: step(1, 10) shows 0 of 10, and qMax
    // stops step(0, n) from going negative.
    bar->setValue(qMax(0, done - 1));
}
