#pragma once

#include <QFile>
#include <QTemporaryDir>

// A new settings file in dir holding content, for tests that read one.
inline QString settingsFileWith(const QTemporaryDir &dir, const QByteArray &content)
{
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(++n));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    return path;
}
