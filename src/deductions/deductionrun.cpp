#include "deductions/deductionrun.h"

#include "base/longrun.h"
#include "data/databaseerror.h"
#include "deductions/kisipuantaji.h"

#include <QEventLoop>
#include <QSet>
#include <QSqlDatabase>
#include <QThread>

#include <memory>
#include <optional>

namespace {

// Persons read ahead and committed together: few statements and commits
// for a month-end run, and a batch's rows of a month stay a few megabytes.
constexpr int personsPerBatch = 100;

void computeOn(const QSqlDatabase &connection, const ConnectionSettings &login, const PuantajAyarlari &ayarlar,
               const QList<qlonglong> &personIds, QDate from, QDate to, const DeductionRun::Progress &progress)
{
    const QList<TPersonelItem> persons = personelItems(connection, personIds);
    // The results of an id without its person row go at once; a person's
    // own go with the storing of the new ones.
    QSet<qlonglong> found;
    for (const TPersonelItem &person : persons)
        found.insert(person.id);
    QList<qlonglong> withoutPerson;
    for (const qlonglong id : personIds)
        if (!found.contains(id))
            withoutPerson << id;
    DeleteBefore(connection, withoutPerson, from, to);
    const auto total = int(persons.size());
    progress(0, total);
    KisiPuantaji puantaj(connection, login, ayarlar);
    for (int first = 0; first < total; first += personsPerBatch) {
        const QList<TPersonelItem> batch = persons.mid(first, personsPerBatch);
        puantaj.prepare(batch, from, to);
        for (int i = first; i < first + batch.size(); ++i) {
            KisiToplami toplam;
            puantaj.PuantajKisi(persons.at(i), from, to, toplam);
            progress(i + 1, total);
        }
        puantaj.store();
    }
    puantaj.finish();
}

// The whole run on the worker thread; the failure that ended it, if any.
std::optional<DatabaseError> compute(const ConnectionSettings &login, const PuantajAyarlari &ayarlar,
                                     const QList<qlonglong> &personIds, QDate from, QDate to,
                                     const DeductionRun::Progress &progress)
{
    const QString name = newConnectionName(QStringLiteral("nimbora-deductions"));
    std::optional<DatabaseError> failure;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        login.applyTo(connection);
        if (const QSqlError refused = login.open(connection); refused.isValid()) {
            failure.emplace(refused);
        } else {
            try {
                computeOn(connection, login, ayarlar, personIds, from, to, progress);
            } catch (const DatabaseError &error) {
                failure = error;
            }
        }
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

} // namespace

DeductionRun::DeductionRun(const ConnectionSettings &login, const PuantajAyarlari &ayarlar)
    : m_login(login)
    , m_ayarlar(ayarlar)
{
}

DeductionRun DeductionRun::of(const RoadSettings &settings)
{
    return {settings.login, {settings.ekcikissaat, settings.kotaasimi}};
}

void DeductionRun::run(const QList<qlonglong> &personIds, QDate from, QDate to, const Progress &progress) const
{
    if (personIds.isEmpty())
        return;
    const LongRun running;
    QEventLoop waiting;
    // Posted calls to one receiver arrive in the order posted, and the
    // thread's end is posted after its last step.
    const Progress toCaller = [&](int done, int total) {
        if (progress)
            QMetaObject::invokeMethod(
                &waiting, [&progress, done, total] { progress(done, total); }, Qt::QueuedConnection);
    };
    std::optional<DatabaseError> failure;
    const std::unique_ptr<QThread> worker(
        QThread::create([&] { failure = compute(m_login, m_ayarlar, personIds, from, to, toCaller); }));
    QObject::connect(worker.get(), &QThread::finished, &waiting, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    waiting.exec();
    worker->wait();
    if (failure)
        throw *failure;
}
