#pragma once

#include "widgets/recordnavigator.h"

#include <QDialog>

#include <functional>

class CardPage;
class DataTable;
class EditorGrid;
class Messages;
class PersonelFilter;
class QLineEdit;
class QTabWidget;
class QTableView;
class Tbolumform;
class Tdatalar;

// The personnel window: finds a person by the start of the card number or
// name, edits the person's card and special plans and shows the person's
// recorded visits. The list, the navigator and the pages all stand on the
// personnel list's current person.
class Tpersonelform : public QDialog
{
    Q_OBJECT

public:
    Tpersonelform(Tdatalar &datalar, Messages &messages, Tbolumform &bolumform, QWidget *parent = nullptr);

    QLineEdit *aratext() const { return m_aratext; }
    QTableView *personellist() const { return m_personellist; }
    RecordNavigator *cxDBNavigator2() const { return m_cxDBNavigator2; }
    QTabWidget *pages() const { return m_pages; }
    CardPage *card() const { return m_card; }
    // "PDKS Eşitle" on the card: the list is read again after it, so what is
    // typed and not stored yet is stored first (or the refusal shown).
    void setEsitle(std::function<void()> esitle);
    QTableView *giriscikislist() const { return m_giriscikislist; }
    EditorGrid *ozellist() const { return m_ozellist; }

    void cxTextEdit1PropertiesChange(const QString &text);
    bool cxDBNavigator2ButtonsButtonClick(RecordNavigator::Button button);
    void silbutonClick();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

    // Closing stores what is pending; a row that cannot be stored keeps the window open.
    void done(int result) override;

private:
    QWidget *buildSearch();
    QWidget *buildVisits(DataTable &giriscikis);
    QWidget *buildSpecialPlans();
    void personChosen(const QModelIndex &current);
    void showCurrentPerson();
    void personStored();
    void openCard();
    bool settleSpecialPlans();
    bool settle();
    void removeCurrentPerson();

    Messages &m_messages;
    Tbolumform &m_bolumform;
    DataTable &m_personel;
    PersonelFilter *m_filter;
    QLineEdit *m_aratext;
    QTableView *m_personellist;
    RecordNavigator *m_cxDBNavigator2;
    QTabWidget *m_pages;
    CardPage *m_card;
    QTableView *m_giriscikislist;
    EditorGrid *m_ozellist;
    bool m_showing = false;
};
