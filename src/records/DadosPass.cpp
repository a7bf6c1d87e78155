/*
 * Keeps an individual's passports, the physical traits stored in the individuo row, and the list
 * of places offered as destinations. A passport is found by nind and npass, and npass itself may
 * be altered, so Altera carries both the stored number and the new one. Writes run in a
 * transaction that starts with the owner check; an exception on the way leaves commit unreached.
 */
#include "records/DadosPass.h"
#include "records/DadosRegistos.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"

namespace DadosPass {

namespace {
const QString Lista =
    QStringLiteral("SELECT nind, npass AS npass, dataref, localdestino, tipolocaldest, obs FROM passaporte WHERE nind = ? ");
}

bool TemNumero(qint64 nind, qint64 npass, const QVariant &excepto)
{
    // IS NOT compares null as a value: with excepto Null each row of that number passes, while <>
    // would give null for every row and a count of 0. With excepto 7, asking for 7 answers false.
    return cnBDP()
               .valor(QStringLiteral("SELECT COUNT(*) FROM passaporte WHERE nind = ? AND npass = ? AND npass IS NOT ?"),
                      {nind, npass, excepto})
               .toInt()
           > 0;
}

QList<LinhaGuardada> Passaportes(qint64 nind)
{
    return LeLinhasGuardadas(Lista + QStringLiteral("ORDER BY npass"), {nind});
}

void Insere(const Dono &dono, const Passaporte &p)
{
    const qint64 nind = dono.numero;
    Transaccao t;
    Donos::Confere(dono);
    cnBDP().executa(QStringLiteral("INSERT INTO passaporte (nind, npass, dataref, localdestino, tipolocaldest, obs) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {nind, p.npass, p.dataref, p.localdestino, p.tipolocaldest, p.obs});
    t.commit();
}

void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Passaporte &p)
{
    const qint64 nind = dono.numero;
    // The number as stored, which the WHERE needs: changing passport 3 to 8 must look for 3 and
    // set 8.
    const QVariant antigo = mostrada.value(QStringLiteral("npass"));
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::ConfereLinha(Lista + QStringLiteral("AND npass = ?"), {nind, antigo}, mostrada);
    DadosRegistos::UmaLinha(cnBDP().executa(
        QStringLiteral("UPDATE passaporte SET npass = ?, dataref = ?, localdestino = ?, tipolocaldest = ?, obs = ? "
                       "WHERE nind = ? AND npass = ?"),
        {p.npass, p.dataref, p.localdestino, p.tipolocaldest, p.obs, nind, antigo}));
    t.commit();
}

void Elimina(const Dono &dono, const LinhaGuardada &mostrada)
{
    DadosRegistos::EliminaDoIndividuo(QStringLiteral("passaporte"), QStringLiteral("npass"), dono,
                                      mostrada.value(QStringLiteral("npass")));
}

QStringList ListaDestinos()
{
    struct Nivel {
        const char *tabela, *codigo, *nome, *letra;
    };
    // The order of these entries is the order of the levels in the list.
    static const Nivel niveis[] = {
        {"sitio", "codsitio", "nomesitio", "S"},         {"lugar", "codlugar", "nomelugar", "L"},
        {"paroquia", "codparoquia", "nomeparoquia", "F"}, {"concelho", "codconcelho", "nomeconcelho", "C"},
        {"distrito", "coddistrito", "nomedistrito", "D"}, {"zonapais", "codzona", "nomezona", "Z"},
        {"pais", "codpais", "nomepais", "P"},
    };
    QStringList r{QStringLiteral("  ")};
    for (const Nivel &n : niveis) {
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the fixed array above. A null prioridade fails the <> test, so such rows are left out
        // along with those at 0.
        QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE prioridade <> 0")
                                       .arg(QLatin1String(n.codigo), QLatin1String(n.nome), QLatin1String(n.tabela)));
        while (q.next())
            r << ItemLocal(q.value(1).toString(), QLatin1String(n.letra), q.value(0).toString());
    }
    return r;
}

LinhaGuardada Tracos(qint64 nind)
{
    return LeLinhaGuardada(QStringLiteral("SELECT estatura, altura, cFisicas FROM individuo WHERE nind = ?"), {nind});
}

void GravaTracos(const Dono &dono, const QVariant &estatura, const QVariant &altura, const QVariant &cFisicas)
{
    Transaccao t;
    Donos::Confere(dono);
    DadosRegistos::UmaLinha(cnBDP().executa(
        QStringLiteral("UPDATE individuo SET estatura = ?, altura = ?, cFisicas = ? WHERE nind = ?"),
        {estatura, altura, cFisicas, dono.numero}));
    t.commit();
}

}
