/*
 * Reads and writes the residencia table, where a row is addressed by numero, tiporesid and dataref
 * together. Each write opens its transaction first, confirms the owner inside it, runs its
 * statement and commits last, so an exception on the way leaves before the commit. The reads open
 * no transaction of their own.
 */
#include "records/DadosResid.h"
#include "records/DadosRegistos.h"
#include "core/Datas.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"

namespace DadosResid {

namespace {
// Altera rereads the row with these same columns, so its comparison covers what Residencias gave
// the window. The trailing space lets a WHERE clause follow directly.
const QString Colunas = QStringLiteral(
    "SELECT numero, dataref, datafixa, tiporesid, localresid, tipolocal, fonte, obs FROM residencia ");
}

QList<LinhaGuardada> Residencias(qint64 numero, const QString &tipo)
{
    return LeLinhasGuardadas(Colunas + QStringLiteral("WHERE numero = ? AND tiporesid = ? ORDER BY dataref"),
                             {numero, tipo});
}

int ContaMesmaData(qint64 numero, const QString &tipo, const QVariant &dataref, const QVariant &excepto)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM residencia WHERE numero = ? AND tiporesid = ? AND dataref = ?");
    QVariantList p{numero, tipo, dataref};
    // Without this a residence being altered would count as a duplicate of itself. With no date to
    // leave out, as for a new row, the count takes in the whole date.
    if (excepto.isValid() && !excepto.isNull()) {
        sql += QStringLiteral(" AND dataref <> ?");
        p << excepto;
    }
    return cnBDP().valor(sql, p).toInt();
}

void Insere(const Dono &dono, const Residencia &r)
{
    const qint64 numero = dono.numero;
    const QString &tipo = dono.tipo;
    Transaccao t;
    Donos::Confere(dono);
    cnBDP().executa(QStringLiteral("INSERT INTO residencia (numero, tiporesid, dataref, datafixa, localresid, "
                                   "tipolocal, fonte, obs) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {numero, tipo, r.dataref, r.datafixa ? 1 : 0, r.localresid, r.tipolocal, r.fonte, r.obs});
    t.commit();
}

void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Residencia &r)
{
    const qint64 numero = dono.numero;
    const QString &tipo = dono.tipo;
    // The UPDATE may change the date, which is part of the key, so the row is found by its stored
    // date while r.dataref goes into SET.
    const QVariant antiga = mostrada.value(QStringLiteral("dataref"));
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::ConfereLinha(Colunas + QStringLiteral("WHERE numero = ? AND tiporesid = ? AND dataref = ?"),
                                {numero, tipo, antiga}, mostrada);
    DadosRegistos::UmaLinha(cnBDP().executa(
        QStringLiteral("UPDATE residencia SET dataref = ?, datafixa = ?, localresid = ?, tipolocal = ?, "
                       "fonte = ?, obs = ? WHERE numero = ? AND tiporesid = ? AND dataref = ?"),
        {r.dataref, r.datafixa ? 1 : 0, r.localresid, r.tipolocal, r.fonte, r.obs, numero, tipo, antiga}));
    t.commit();
}

void Elimina(const Dono &dono, const LinhaGuardada &mostrada)
{
    Transaccao t;
    Donos::Confere(dono);
    // Unlike Altera, this compares no columns: a row edited elsewhere is still deleted if its date
    // is unchanged.
    DadosRegistos::UmaLinha(
        cnBDP().executa(QStringLiteral("DELETE FROM residencia WHERE numero = ? AND tiporesid = ? AND dataref = ?"),
                        {dono.numero, dono.tipo, mostrada.value(QStringLiteral("dataref"))}));
    t.commit();
}

QList<Resumo> ResidenciasDe(const QString &tipo, qint64 numero)
{
    QList<Resumo> r;
    for (const LinhaGuardada &l : Residencias(numero, tipo))
        r << Resumo{Datas::Resumo(l.value(QStringLiteral("dataref"))),
                    NomeLocal(l.value(QStringLiteral("localresid")), l.value(QStringLiteral("tipolocal")))};
    return r;
}

}
