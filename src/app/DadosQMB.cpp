/*
 * Reads and replaces the record that names the open BDP's own parish, with each statement run
 * through cnBDP().
 */
#include "app/DadosQMB.h"
#include "core/LigacaoBDP.h"
#include "core/RegistoMostrado.h"

namespace DadosQMB {

std::optional<InfoPar> LeInfoPar(bool comPais)
{
    QSqlQuery q = cnBDP().exec(comPais ? QStringLiteral("select cod, nome, pais from infopar")
                                       : QStringLiteral("select cod, nome from infopar"));
    if (!q.next())
        return std::nullopt;
    InfoPar i;
    i.cod = q.value(0);
    i.nome = q.value(1);
    if (comPais) {
        i.pais = q.value(2);
        i.comPais = true;
    }
    return i;
}

void GravaInfoPar(const QString &cod, const QString &nome, const QString &pais)
{
    // Without the transaction, an insert that failed after the delete would leave infopar empty,
    // and LeInfoPar would then return nothing. An exception before commit() skips it.
    Transaccao t;
    cnBDP().exec(QStringLiteral("delete from infopar"));
    cnBDP().exec(QStringLiteral("insert into infopar (cod, nome, pais) values (?, ?, ?)"),
                 {cod, nome, TextoOuNulo(pais)});
    cnBDP().exec(QStringLiteral("update paroquia set prioridade = 2 where codparoquia = ?"), {cod});
    t.commit();
}

}
