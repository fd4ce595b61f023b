#pragma once

#include <QSqlError>
#include <QString>

#include <stdexcept>

class QSqlQuery;

// A failed statement or post. It ends the handler that ran it; whatever was
// stored before stays stored, and the handler's caller shows the text.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString &text);
    explicit DatabaseError(const QSqlError &error);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// Runs sql on query, throwing DatabaseError when it fails.
void execOrThrow(QSqlQuery &query, const QString &sql);
