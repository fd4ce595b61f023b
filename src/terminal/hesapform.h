#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window shared by the long jobs: a caption, a waiting text and
// a progress bar over the same spot. Callers set the caption, the bar's
// visibility, maximum and position, show it and close it.
class Thesapform : public QDialog
{
    Q_OBJECT

public:
    explicit Thesapform(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_label; }
    QProgressBar *ProgressBar1() const { return m_bar; }

    // While the bar shows it hides the waiting text.
    void setBarVisible(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    // Only the job that showed the window closes it (with done()).
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label;
    QProgressBar *m_bar;
};
