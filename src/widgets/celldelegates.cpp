/*
 * Item delegates that write a cell back only when the user really changed it. TypedOnlyDelegate
 * records the editor's value as shown under a dynamic property and compares against it on commit.
 * TimeDelegate edits "HH:MM" text and normalises it through typedTime into "HH:MM:00".
 * ChoiceDelegate maps stored numbers to names in a combo box.
 */
#include "widgets/celldelegates.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// The width is a minimum: 7 gives "07", and 125 keeps all its digits as "125".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Dynamic property holding the editor's value as setEditorData left it.
constexpr const char *shownValue = "nimboraShownValue";

QVariant editorValue(const QWidget *editor)
{
    // The user property is the editor's main value, e.g. text for a line edit or value for a spin
    // box.
    return editor->metaObject()->userProperty().read(editor);
}

// Typing "0" into a number shown as 0 changes no value but is the user's.
bool typedInto(const QWidget *editor)
{
    // A spin box keeps its typing in an inner line edit, so the line edit is looked up among the
    // children too.
    const auto *line = qobject_cast<const QLineEdit *>(editor);
    if (!line)
        line = editor->findChild<QLineEdit *>();
    // Editors without a line edit, such as a combo box, count as typed only when their value
    // differs from the recorded one.
    return (line && line->isModified()) || editorValue(editor) != editor->property(shownValue);
}

} // namespace

void TypedOnlyDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    editor->setProperty(shownValue, editorValue(editor));
}

void TypedOnlyDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Only an empty cell is guarded; a cell that already holds a value is written back as usual.
    if (index.data(Qt::EditRole).isNull() && !typedInto(editor))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

QString typedTime(const QString &text)
{
    static const QRegularExpression withColon(QStringLiteral("^(\\d{1,3}):([0-5]?\\d)$"));
    // Digits alone try one or two hour digits first and then backtrack: "145" reads as 01:45.
    // Hours with a colon may have three digits, so "100:5" gives 100:05, while "7:60" matches
    // neither pattern and yields empty.
    static const QRegularExpression digits(QStringLiteral("^(\\d{1,2})([0-5]\\d)?$"));
    const QString trimmed = text.trimmed();
    QRegularExpressionMatch match = withColon.match(trimmed);
    if (!match.hasMatch())
        match = digits.match(trimmed);
    if (!match.hasMatch())
        return {};
    return twoDigits(match.captured(1).toInt()) + u':' + twoDigits(match.captured(2).toInt()) + QStringLiteral(":00");
}

QWidget *TimeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    // Digits and one colon, no sign: nothing below 00:00 can be typed.
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}:?\\d{0,2}")), editor));
    editor->setPlaceholderText(QStringLiteral("ss:dd"));
    return editor;
}

void TimeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The driver hands TIME values over as text, seconds included.
    const QVariant value = index.data(Qt::EditRole);
    auto *line = static_cast<QLineEdit *>(editor);
    // Only hour and minute are shown, e.g. "08:30:00" becomes "08:30"; clearing the modified flag
    // keeps this text from counting as typed.
    line->setText(value.isNull() ? QString() : value.toString().section(u':', 0, 1));
    line->setModified(false);
}

void TimeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *line = static_cast<QLineEdit *>(editor);
    // An editor only opened and left writes nothing.
    if (!line->isModified())
        return;
    if (line->text().trimmed().isEmpty()) {
        model->setData(index, QVariant());
        return;
    }
    const QString time = typedTime(line->text());
    // Text the validator lets through but typedTime rejects, such as "12345", leaves the cell
    // unchanged.
    if (!time.isEmpty())
        model->setData(index, time);
}

ChoiceDelegate::ChoiceDelegate(QList<Choice> choices, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_choices(std::move(choices))
{
}

QString ChoiceDelegate::displayText(const QVariant &value, const QLocale &) const
{
    for (const Choice &choice : m_choices) {
        // A null value is checked first, since its toInt() is 0 and would match a choice numbered
        // 0; with duplicate numbers, the first choice wins.
        if (!value.isNull() && value.toInt() == choice.first)
            return choice.second;
    }
    return {};
}

QWidget *ChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    for (const Choice &choice : m_choices)
        box->addItem(choice.second, choice.first);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // A number without a name, where findData returns -1, leaves nothing selected; a null value is
    // looked up as 0.
    box->setCurrentIndex(box->findData(index.data(Qt::EditRole).toInt()));
}

void ChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *box = static_cast<QComboBox *>(editor);
    // With nothing selected the cell keeps its value.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentData());
}
