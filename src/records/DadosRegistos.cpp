/*
 * Holds the steps the record writers share: numbering a new row, comparing the shown row with the
 * stored one, and requiring that a statement changed exactly one row. ConfereLinha, UmaLinha and
 * ProximoNumero open no transaction, so the caller must hold one around them and its write.
 * EliminaDoIndividuo opens its own.
 */
#include "records/DadosRegistos.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"

namespace DadosRegistos {

bool MesmoValor(const QVariant &a, const QVariant &b)
{
    // Null and invalid count as the same, but null and an empty text differ. Other values are
    // compared as text, so the number 5 equals the text 5.
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb)
        return na == nb;
    return a.toString() == b.toString();
}

void ConfereLinha(const QString &sql, const QVariantList &params, const LinhaGuardada &mostrada)
{
    const LinhaGuardada agora = LeLinhaGuardada(sql, params);
    bool igual = true;
    for (auto it = mostrada.cbegin(); it != mostrada.cend() && igual; ++it)
        igual = MesmoValor(it.value(), agora.value(it.key()));
    ConfereMostrado(!agora.isEmpty(), igual,
                    QStringLiteral("O registo mostrado foi eliminado entretanto. Nada foi gravado."),
                    QStringLiteral("O registo mostrado foi alterado entretanto. Nada foi gravado; "
                                   "veja-o como está agora."));
}

void UmaLinha(int alteradas)
{
    if (alteradas != 1)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada,
                      QStringLiteral("O registo já não existe na BDP: nada foi gravado."));
}

void EliminaDoIndividuo(const QString &tabela, const QString &coluna, const Dono &dono, const QVariant &chave)
{
    Transaccao t;
    Donos::Confere(dono);
    UmaLinha(cnBDP().executa(QStringLiteral("DELETE FROM %1 WHERE nind = ? AND %2 = ?").arg(tabela, coluna),
                             {dono.numero, chave}));
    t.commit();
}

qint64 ProximoNumero(const QString &tabela, const QString &coluna, qint64 nind)
{
    // MAX over no rows is null, hence 1 for the first row. With 1, 2 and 5 the next is 6; once 5
    // is deleted it is 3.
    return cnBDP()
               .valor(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2 WHERE nind = ?").arg(coluna, tabela),
                      {nind})
               .toLongLong();
}

}
