#pragma once

#include <QByteArrayList>
#include <QString>

struct Setting;

// The settings file: plain INI text in UTF-8, sections in brackets and one
// key=value line per key. Section and key names match regardless of letter
// case. Every read looks at the file as it is now; every write reaches the
// file at once. A file the system creates is readable by its owner only,
// because it holds database passwords. A file that cannot be read, or of
// more than maxSize bytes, is not settings text: every key reads its default
// and writes are refused.
// Lines a write does not touch keep their bytes, whatever they hold.
class IniFile
{
public:
    static constexpr qint64 maxSize = 1024 * 1024;

    explicit IniFile(QString path);

    QString path() const { return m_path; }

    QString read(const QString &section, const QString &key, const QString &defaultValue) const;
    // The entry's value, or its default when the file does not hold it.
    QString read(const Setting &setting) const;
    // Why the file cannot be read as settings, or empty when it can or is
    // missing.
    QString readError() const;
    // A warning naming the file and the command that fixes it when users
    // other than its owner may read it, passwords and all; empty when they
    // may not or it is missing.
    QString exposure() const;

    // Returns false and keeps the file unchanged when it cannot be written;
    // errorString() then says why.
    bool write(const QString &section, const QString &key, const QString &value);
    QString errorString() const { return m_error; }

private:
    struct Content
    {
        QByteArrayList lines;
        QString error;
    };
    Content content() const;
    QString tooLarge() const;

    QString m_path;
    QString m_error;
};
