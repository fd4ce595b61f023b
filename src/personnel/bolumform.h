#pragma once

#include <QDialog>

class EditorGrid;
class Messages;
class QStackedWidget;
class Tdatalar;

enum class CodeTable { Sirket, Departman, Bolum };

// The one code window: edits the company, department or section codes,
// whichever it is opened on.
class Tbolumform : public QDialog
{
    Q_OBJECT

public:
    Tbolumform(Tdatalar &datalar, Messages &messages, QWidget *parent = nullptr);

    // Shows the window modally on the given code table.
    void ShowCodeTable(CodeTable table);
    // Captions the window after the code table and shows its list.
    void setCodeTable(CodeTable table);
    // The list of the code table shown.
    EditorGrid *kodlist() const;

    // Closing stores what is pending; a code that cannot be stored keeps
    // the window open.
    void done(int result) override;

private:
    QStackedWidget *m_lists;
};
