/*
 * Reads and writes the rows of one individual in the assinatura table. The window hands a row it
 * got from Assinaturas back to Altera or Elimina, which find the stored row by nind and
 * idassinatura. Each write checks the owner inside a transaction before it touches a row; Altera
 * also compares the shown row with the stored one.
 */
#include "records/DadosAssinatura.h"
#include "records/DadosRegistos.h"
#include "core/LigacaoBDP.h"

namespace DadosAssinatura {

namespace {
// Ends after the nind condition, with a space, so that an ORDER BY or a further AND can be
// appended; both readings then give the same columns, which the comparison in Altera relies on.
const QString Lista = QStringLiteral(
    "SELECT nind, idassinatura, dataref, idade, datafixa, nivelassinatura, assinatura, assina, fonte, funcao, obs "
    "FROM assinatura WHERE nind = ? ");
}

QList<LinhaGuardada> Assinaturas(qint64 nind)
{
    return LeLinhasGuardadas(Lista + QStringLiteral("ORDER BY dataref"), {nind});
}

qint64 Insere(const Dono &dono, const Assinatura &a)
{
    const qint64 nind = dono.numero;
    Transaccao t;
    Donos::Confere(dono);
    // Read inside the transaction that inserts, as the number depends on the rows present: 1 and 4
    // give 5.
    const qint64 id = DadosRegistos::ProximoNumero(QStringLiteral("assinatura"), QStringLiteral("idassinatura"), nind);
    cnBDP().executa(QStringLiteral("INSERT INTO assinatura (nind, idassinatura, dataref, datafixa, idade, "
                                   "nivelassinatura, assina, fonte, funcao, assinatura, obs) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {nind, id, a.dataref, a.datafixa ? 1 : 0, a.idade, a.nivelassinatura, a.assina, a.fonte,
                     a.funcao, a.assinatura, a.obs});
    t.commit();
    return id;
}

void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Assinatura &a)
{
    const qint64 nind = dono.numero;
    const QVariant id = mostrada.value(QStringLiteral("idassinatura"));
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::ConfereLinha(Lista + QStringLiteral("AND idassinatura = ?"), {nind, id}, mostrada);
    DadosRegistos::UmaLinha(cnBDP().executa(
        QStringLiteral("UPDATE assinatura SET dataref = ?, datafixa = ?, idade = ?, nivelassinatura = ?, assina = ?, "
                       "fonte = ?, funcao = ?, assinatura = ?, obs = ? WHERE nind = ? AND idassinatura = ?"),
        {a.dataref, a.datafixa ? 1 : 0, a.idade, a.nivelassinatura, a.assina, a.fonte, a.funcao, a.assinatura, a.obs,
         nind, id}));
    t.commit();
}

void Elimina(const Dono &dono, const LinhaGuardada &mostrada)
{
    DadosRegistos::EliminaDoIndividuo(QStringLiteral("assinatura"), QStringLiteral("idassinatura"), dono,
                                      mostrada.value(QStringLiteral("idassinatura")));
}

}
