#include "rules/rulestatements.h"

#include "data/datalar.h"

namespace {

QString run(Tdatalar &datalar, const QString &statement)
{
    ScriptRunner &isci = datalar.isci();
    return isci.execute(statement) ? QString() : isci.lastError().text();
}

} // namespace

QString deletePlansOf(Tdatalar &datalar, qlonglong grupId)
{
    return run(datalar, QStringLiteral("delete  from plan where grup_id=%1").arg(grupId));
}

QString deleteAllPlansOf(Tdatalar &datalar, qlonglong grupId)
{
    return run(datalar, QStringLiteral("delete from plan where grup_id = %1").arg(grupId));
}

QString deleteRulesOf(Tdatalar &datalar, qlonglong gunId)
{
    return run(datalar, QStringLiteral("delete  from gun_detay where gun_id=%1").arg(gunId));
}
