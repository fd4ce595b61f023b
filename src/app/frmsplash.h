#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The splash window at start-up and the about box: the card picture laid
// over the screen area it covers, so that its rounded edges and shadow show
// the desktop behind. A click anywhere closes it.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    // programbasligi: the version line; empty at start-up.
    explicit TfrmSplash(const QString &programbasligi, QWidget *parent = nullptr);

    QLabel *versionLabel() const { return m_version; }
    // The picture as painted; null once released.
    const QImage &composed() const { return m_composed; }
    void releasePicture();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void centreOnScreen();
    QImage screenBehind() const;
    void compose();

    QLabel *m_version;
    QImage m_composed;
};
