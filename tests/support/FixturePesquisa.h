#pragma once
// Fixture of the search tests: a few individuals whose names exercise the
// matching rules, and João married twice with children in both families.
#include "BdpTeste.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"

#include <QStringList>

// 1 d'Ávila; 2 Álvaro Pires (born 1790-05-01); 3 Alvaro Gomes; 4 João da
// Silva, married 1800-01-01 to 5 Maria (family 10) and 1810-06-15 to 6 Ana
// (family 11); 7 Rui, child of 11 born 1811-03-01; 8 child of 10 without a
// birth date; 9 child of 10 born 1812-01-01; 12 "Karl" spelt with the
// KELVIN SIGN. Family 13 has a child (14, born 1820-02-02) but no spouse.
inline void fixturePesquisa(BdpTeste &bdp)
{
    bdp.executa({
        "INSERT INTO individuo (nind, nome, sexo) VALUES (1, 'd''Ávila', 'm')",
        "INSERT INTO individuo (nind, nome, sexo, datanasc) VALUES (2, 'Álvaro Pires', 'm', '1790-05-01')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (3, 'Alvaro Gomes', 'm')",
        "INSERT INTO individuo (nind, nome, sexo, obs) VALUES (4, 'João da Silva', 'm', 'casou 2 vezes')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (5, 'Maria', 'f')",
        "INSERT INTO individuo (nind, nome, sexo) VALUES (6, 'Ana', 'f')",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (7, 'Rui', 'm', 11, '1811-03-01')",
        "INSERT INTO individuo (nind, nome, sexo, famorig) VALUES (8, 'Inês', 'f', 10)",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (9, 'Pedro', 'm', 10, '1812-01-01')",
        "INSERT INTO individuo (nind, nome, sexo, famorig, datanasc) VALUES (14, 'Sem Pais', 'm', 13, '1820-02-02')",
        "INSERT INTO familia (nfamilia, tipocasal, datacasam, sfamilia) VALUES (10, 'C', '1800-01-01', 1)",
        "INSERT INTO familia (nfamilia, tipocasal, datacasam, sfamilia) VALUES (11, 'C', '1810-06-15', 2)",
        "INSERT INTO familia (nfamilia, tipocasal) VALUES (13, 'X')",
        "INSERT INTO familias (nfamilia, nind) VALUES (10, 4)",
        "INSERT INTO familias (nfamilia, nind) VALUES (10, 5)",
        "INSERT INTO familias (nfamilia, nind) VALUES (11, 4)",
        "INSERT INTO familias (nfamilia, nind) VALUES (11, 6)",
    });
    cnBDP().exec(QStringLiteral("INSERT INTO individuo (nind, nome, sexo) VALUES (12, ?, 'm')"),
                 {QStringLiteral("\u212Aarl")});
}

// The values of one column of every row of a query, in order.
inline QStringList colunaDe(const QString &sql, const QVariantList &params, const QString &coluna)
{
    Recordset rs;
    rs.open(sql, params);
    QStringList r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << rs.field(coluna).toString();
    return r;
}
