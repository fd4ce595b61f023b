#pragma once

#include <QString>

class QSqlDatabase;
class QSqlError;

// Encrypted, verified connections through Qt's MySQL driver and the MariaDB
// client library it loads.
//
// Qt 6.4's driver hands the authority to the library (mysql_ssl_set) but
// not MYSQL_OPT_SSL_VERIFY_SERVER_CERT, and without that option the library
// checks the certificate's signature only: it accepts a certificate issued
// to another host and talks in clear to a server that offers no TLS. This
// module's mysql_ssl_set, which every program linking nimbora_data exports
// so that the driver calls it in place of the library's own, passes the
// call on and turns that option on: the library then refuses a certificate
// for another name, and a server without TLS, before it sends the login.
// Whether it did so is checked on every connection opened
// (unverifiedSession), so a driver that passed it by is refused rather
// than trusted.
namespace MariadbTls {

// The reason, in Turkish, why a connection asked to be encrypted and
// verified was not opened, from the driver's error; empty when the failure
// was not about TLS (a server that does not answer, a wrong password).
QString refusalReason(const QSqlError &error);

// Why an open connection that was to be encrypted and verified is not:
// the session is in clear, or the library was not told to check the
// server's name. Empty when it is.
QString unverifiedSession(const QSqlDatabase &connection);

} // namespace MariadbTls
