/*
 * Reads the settings file as UTF-8 lines after capping its size and dropping a byte-order mark and
 * carriage returns, and every read or write starts again from the file. read() finds the first
 * matching key inside a matching section; write() changes the line list in place, replacing the
 * key's line, adding it after the section's last non-blank line, or adding a new section at the
 * end. The whole text then goes through QSaveFile, so the file is replaced only when the write
 * commits, and a failure leaves its text in m_error.
 */
#include "data/inifile.h"

#include "data/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>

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
    // equals > 0 excludes a line that begins with '='; "Port = 5" matches the key "port".
    return equals > 0 && !isComment(trimmed) && trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

// The folder of a file about to be written, made for its owner only when it
// is missing: an installed program's first write into the user's
// configuration folder.
bool makeFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // A folder that exists keeps the permissions it has.
    if (QFileInfo::exists(folder))
        return true;
    // mkpath also makes missing parents, but permissions are set on the last folder only.
    return QDir().mkpath(folder)
        && QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The path as one shell word.
QString shellWord(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    // Each quote becomes '\'' inside single quotes: "x's" gives 'x'\''s'.
    return u'\'' + QString(path).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

IniFile::Content IniFile::content() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Written over, a file that is there but cannot be read would lose
        // every other entry.
        if (!file.exists())
            return {};
        return {{}, QStringLiteral("Ayar dosyası okunamadı: %1 (%2)").arg(m_path, file.errorString())};
    }
    // Read in pieces up to one byte beyond the limit: a device or a growing
    // file has no size to trust, and a buffer of the limit's size would be
    // taken on every read.
    QByteArray bytes;
    while (bytes.size() <= maxSize) {
        // With maxSize 1048576 and 1048570 bytes held, the next read asks for at most 7, so at
        // most maxSize + 1 bytes are ever held.
        const QByteArray piece = file.read(std::min<qint64>(16 * 1024, maxSize + 1 - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    // One byte past the limit is enough to know the file is too large.
    if (bytes.size() > maxSize)
        return {{}, tooLarge()};
    // Without this the first line's section header would not match.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        // Lines ending in CRLF lose the carriage return, which would otherwise stay in the last
        // value.
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return {lines, {}};
}

QString IniFile::tooLarge() const
{
    return QStringLiteral("Ayar dosyası %1 bayttan büyük olamaz: %2").arg(maxSize).arg(m_path);
}

QString IniFile::exposure() const
{
    const QFileInfo file(m_path);
    if (!file.exists() || !(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)))
        return {};
    const QString absolute = file.absoluteFilePath();
    return QStringLiteral("Ayar dosyasını başka kullanıcılar da okuyabiliyor, veritabanı parolalarıyla birlikte: %1. "
                          "Yalnız sahibinin okuması için: chmod 600 %2")
        .arg(absolute, shellWord(absolute));
}

QString IniFile::readError() const
{
    return content().error;
}

QString IniFile::read(const QString &section, const QString &key, const QString &defaultValue) const
{
    bool inSection = false;
    for (const QByteArray &line : content().lines) {
        const QString trimmed = QString::fromUtf8(line).trimmed();
        const QString name = sectionName(trimmed);
        // A second section of the same name counts again; the first matching key line in file
        // order wins.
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
    // Line breaks in the value become spaces, so the value stays on its key's line.
    singleLine.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString keyLine = key + u'=' + singleLine;

    Content current = content();
    // A file that could not be read, or is too large, is refused rather than written over.
    if (!current.error.isEmpty()) {
        m_error = current.error;
        return false;
    }
    QByteArrayList &content = current.lines;
    // With trailing blank lines dropped, a new section follows exactly one blank line.
    while (!content.isEmpty() && content.last().trimmed().isEmpty())
        content.removeLast();

    qsizetype sectionStart = -1;
    qsizetype insertAt = -1;
    bool replaced = false;
    for (qsizetype i = 0; i < content.size() && !replaced; ++i) {
        const QString trimmed = QString::fromUtf8(content.at(i)).trimmed();
        const QString name = sectionName(trimmed);
        if (!name.isNull()) {
            // Scanning ends at the first section after the wanted one.
            if (sectionStart >= 0)
                break;
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = insertAt = i + 1;
        } else if (sectionStart >= 0) {
            if (isKeyLine(trimmed, key)) {
                content[i] = keyLine.toUtf8();
                replaced = true;
            } else if (!trimmed.isEmpty()) {
                // The new key goes after the section's last non-blank line: with "[a]", "x=1", "",
                // "[b]", it goes before the blank line.
                insertAt = i + 1;
            }
        }
    }
    if (!replaced) {
        if (sectionStart < 0) {
            if (!content.isEmpty())
                content << QByteArray();
            content << (u'[' + section + u']').toUtf8();
            insertAt = content.size();
        }
        content.insert(insertAt, keyLine.toUtf8());
    }
    const QByteArray text = content.join('\n') + '\n';
    // The size is checked before anything on disk is touched.
    if (text.size() > maxSize) {
        m_error = tooLarge();
        return false;
    }

    if (!makeFolderOf(m_path)) {
        m_error = QStringLiteral("Ayar dosyasının klasörü oluşturulamadı: %1").arg(QFileInfo(m_path).absolutePath());
        return false;
    }
    // Checked before QSaveFile opens, since only a file made now gets owner-only permissions.
    const bool existed = QFile::exists(m_path);
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (!existed)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    // Only commit() replaces the file; if it fails, the old file stays as it was.
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    m_error.clear();
    return true;
}
