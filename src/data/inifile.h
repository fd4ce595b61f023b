#pragma once

#include <QString>
#include <QStringList>

struct Setting;

// The settings file: plain INI text in UTF-8, sections in brackets and one
// key=value line per key. Section and key names match regardless of letter
// case. Every read looks at the file as it is now; every write reaches the
// file at once. A file the system creates is readable by its owner only,
// because it holds database passwords.
class IniFile
{
public:
    explicit IniFile(QString path);

    QString path() const { return m_path; }

    QString read(const QString &section, const QString &key, const QString &defaultValue) const;
    // The entry's value, or its default when the file does not hold it.
    QString read(const Setting &setting) const;

    // Returns false and keeps the file unchanged when it cannot be written;
    // errorString() then says why.
    bool write(const QString &section, const QString &key, const QString &value);
    QString errorString() const { return m_error; }

private:
    QStringList lines() const;

    QString m_path;
    QString m_error;
};
