#include "data/inifile.h"

#include "data/settings.h"

#include <QFile>
#include <QSaveFile>

namespace {

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The section name of a "[name]" line, or a null string for any other line.
QString sectionName(const QString &trimmed)
{
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString &trimmed, const QString &key)
{
    const qsizetype equals = trimmed.indexOf(u'=');
    return equals > 0 && !isComment(trimmed) && trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

QStringList IniFile::lines() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(u'\n');
}

QString IniFile::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool inSection = false;
    for (const QString &line : lines()) {
        const QString trimmed = line.trimmed();
        const QString name = sectionName(trimmed);
        if (!name.isNull())
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
        else if (inSection && isKeyLine(trimmed, key))
            return trimmed.mid(trimmed.indexOf(u'=') + 1).trimmed();
    }
    return defaultValue;
}

QString IniFile::read(const Setting &setting) const
{
    return read(setting.section.toString(), setting.key.toString(), setting.defaultValue.toString());
}

bool IniFile::write(const QString &section, const QString &key, const QString &value)
{
    QString singleLine = value;
    singleLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString keyLine = key + u'=' + singleLine;

    QStringList content = lines();
    while (!content.isEmpty() && content.last().trimmed().isEmpty())
        content.removeLast();

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < content.size() && !replaced; ++i) {
        const QString trimmed = content.at(i).trimmed();
        const QString name = sectionName(trimmed);
        if (!name.isNull()) {
            if (sectionStart >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = insertAt = i + 1;
        } else if (sectionStart >= 0) {
            if (isKeyLine(trimmed, key)) {
                content[i] = keyLine;
                replaced = true;
            } else if (!trimmed.isEmpty()) {
                insertAt = i + 1;
            }
        }
    }
    if (!replaced) {
        if (sectionStart < 0) {
            if (!content.isEmpty())
                content << QString();
            content << u'[' + section + u']';
            insertAt = content.size();
        }
        content.insert(insertAt, keyLine);
    }

    const bool existed = QFile::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write((content.join(u'\n') + u'\n').toUtf8());
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    m_error.clear();
    return true;
}
