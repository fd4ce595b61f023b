#include "data/mariadbtls.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <dlfcn.h>
#include <mysql.h>

namespace {

MYSQL *handleOf(const QSqlDatabase &connection)
{
    const QVariant handle = connection.driver() ? connection.driver()->handle() : QVariant();
    // Qt names the type as its headers spell it: MYSQL* or st_mysql*.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

bool saysAny(const QString &text, std::initializer_list<const char *> phrases)
{
    for (const char *phrase : phrases) {
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

// Called by Qt's driver, in place of the library's own, for a connection
// given SSL_KEY, SSL_CERT or SSL_CA; see mariadbtls.h.
extern "C" int mysql_ssl_set(MYSQL *mysql, const char *key, const char *cert, const char *ca, const char *capath,
                             const char *cipher)
{
    using Set = int (*)(MYSQL *, const char *, const char *, const char *, const char *, const char *);
    static const auto library = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "mysql_ssl_set"));
    // Without the library's own nothing is set; the session then is in
    // clear and unverifiedSession refuses it.
    if (!library)
        return 1;
    const int result = library(mysql, key, cert, ca, capath, cipher);
    const my_bool verify = 1;
    return mysql_optionsv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify) != 0 ? 1 : result;
}

namespace MariadbTls {

QString refusalReason(const QSqlError &error)
{
    // CR_SSL_CONNECTION_ERROR: the library's words follow the reason.
    if (error.nativeErrorCode() != QLatin1String("2026"))
        return {};
    const QString said = error.databaseText();
    if (saysAny(said, {"does not support", "doesn't support"}))
        return QStringLiteral("Sunucu şifreli bağlantı sunmuyor");
    // The library's words when the certificate names neither the host nor
    // its address.
    if (saysAny(said, {"Validation of SSL server certificate failed"}))
        return QStringLiteral("Sunucunun sertifikası bu sunucunun adını taşımıyor");
    if (saysAny(said, {"self-signed", "self signed", "unable to get local issuer", "unable to get issuer",
                       "unable to verify the first certificate", "certificate signature failure",
                       "unable to decrypt certificate's signature", "invalid CA certificate"}))
        return QStringLiteral("Sunucunun sertifikası güvenilen yetkiliyle imzalanmamış");
    if (saysAny(said, {"certificate has expired"}))
        return QStringLiteral("Sunucunun sertifikasının süresi dolmuş");
    if (saysAny(said, {"certificate is not yet valid"}))
        return QStringLiteral("Sunucunun sertifikası henüz geçerli değil");
    return QStringLiteral("Sunucuyla şifreli bağlantı kurulamadı");
}

QString unverifiedSession(const QSqlDatabase &connection)
{
    MYSQL *mysql = handleOf(connection);
    if (!mysql)
        return QStringLiteral("Bağlantının şifrelendiği denetlenemedi: veritabanı sürücüsü tanınmadı");
    my_bool verifies = 0;
    if (mysql_get_optionv(mysql, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verifies) != 0 || !verifies)
        return QStringLiteral("Sunucunun sertifikasındaki ad denetlenmedi: veritabanı sürücüsü ad denetimini açmadı");
    const char *cipher = mysql_get_ssl_cipher(mysql);
    if (!cipher || !*cipher)
        return QStringLiteral("Sunucu şifreli bağlantı sunmuyor");
    return {};
}

} // namespace MariadbTls
