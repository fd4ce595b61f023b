#pragma once

#include <QComboBox>
#include <QPersistentModelIndex>

// A drop-down whose items are ticked and unticked by clicking them; the
// list stays open meanwhile. Each item shows a caption and carries a short
// text. The box's text is the short texts of the ticked items joined by ","
// in item order, or the empty text while nothing is ticked.
class MultiChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit MultiChoiceBox(const QString &emptyText, QWidget *parent = nullptr);

    void addChoice(const QString &caption, const QString &shortText);
    QString text() const;

Q_SIGNALS:
    void textChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_emptyText;
    QString m_text;
    QPersistentModelIndex m_pressed;
};
