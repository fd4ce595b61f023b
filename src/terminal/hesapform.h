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

// The progress window over a window while its per-person job runs: the
// window is disabled and the bar follows the persons done, until the job
// ends, however it ends.
class PersonProgress
{
public:
    PersonProgress(Thesapform &hesapform, QWidget &window, const QString &caption);
    ~PersonProgress();
    PersonProgress(const PersonProgress &) = delete;
    PersonProgress &operator=(const PersonProgress &) = delete;

    // done of total persons are finished; the bar stands on the last one.
    void step(int done, int total);

private:
    Thesapform &m_hesapform;
    QWidget &m_window;
};
