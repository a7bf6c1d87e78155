#pragma once
// Fixture of the individual tests: the code lists of dados.dat, a few places
// (the BDP's parish on the working list, another parish off it, a name with
// hyphens), and a handful of individuals and families.
#include "BdpTeste.h"
#include "core/CriaBDP.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/Pastas.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

inline void codigosInd()
{
    const FicheiroDados f = LeFicheiroDados(PastaDados() + QStringLiteral("/dados.dat"));
    for (const LinhaDados &l : f.linhas)
        cnBDP().exec(QStringLiteral("INSERT INTO infocomplementar (categoria, codigo, descricao) VALUES (?, ?, ?)"),
                     {l.valores.value(0), l.valores.value(1), l.valores.value(2)});
}

inline void locaisInd(BdpTeste &bdp)
{
    bdp.executa({
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('PT', 'Portugal', 1)",
        "INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('16', 'Viana do Castelo', 'PT', 0)",
        "INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('07', 'Évora', 'PT', 0)",
        "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('1603', 'Melgaço', '16', 0)",
        "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('0706', 'Montemor-o-Novo', '07', 1)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160302', 'Cristóval', '1603', 2)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('070601', 'Cortiçadas', '0706', 0)",
        "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('16030201', 'Vila', '160302', 1)",
    });
    bdp.defineParoquia(QStringLiteral("160302"), QStringLiteral("Cristóval"));
    CodParoquia = QStringLiteral("160302");
}

// 1 João: every column of the window filled, DnascFixa and menor Null,
//   testam and escrit both 1, classparoquial 0; husband of family 10 (with
//   Maria) and alone in family 11.
// 2 Maria: died, place of death off the working list, dobitofixa Null.
// 3 Zé: sex "x", a type code not in the list, no family.
// 4, 5: children of family 10.
inline void individuosInd(BdpTeste &bdp)
{
    bdp.executa({
        "INSERT INTO individuo (nind, nome, tipo, sexo, famorig, titulo, alcunha, inicioobs, fimobs, datanasc, "
        "DnascFixa, localnasc, tipolocalnasc, filiacao, idadepai, idademae, estadocivilpai, estadocivilmae, "
        "sacramentos, estadoobito, menor, causa, classparoquial, testam, escrit, obs, testamenteiro) VALUES "
        "(1, 'João da Silva', '1', 'm', 11, 'Padre', 'o Ruivo', '1850-03-02', '1899-12-31', '1850-03-02', NULL, "
        "'160302', 'F', 1, 30, 25.5, 2, 2, 3, 3, NULL, 'febres', 0, 1, 1, 'Nota d''ele: 100% certa', 3)",
        "UPDATE individuo SET menor = NULL, DnascFixa = NULL WHERE nind = 1",
        "INSERT INTO individuo (nind, nome, tipo, sexo, datanasc, DnascFixa, dataobito, dobitofixa, localobito, "
        "tipolocalobito, classparoquial) VALUES (2, 'Maria', '4', 'f', '1852-05-06', 1, '1900-01-01', NULL, "
        "'070601', 'F', 2)",
        "UPDATE individuo SET dobitofixa = NULL WHERE nind = 2",
        "INSERT INTO individuo (nind, nome, tipo, sexo) VALUES (3, 'Zé', 'Q', 'x')",
        "INSERT INTO individuo (nind, nome, tipo, sexo, famorig) VALUES (4, 'Ana', '1', 'f', 10)",
        "INSERT INTO individuo (nind, nome, tipo, sexo, famorig) VALUES (5, 'Rui', '1', 'm', 10)",
        "INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam) VALUES (10, 1, '2', '1875-06-07')",
        "INSERT INTO familia (nfamilia, sfamilia, tipocasal, datacasam) VALUES (11, 3, '1', NULL)",
        "INSERT INTO familias (nfamilia, nind) VALUES (10, 1)",
        "INSERT INTO familias (nfamilia, nind) VALUES (10, 2)",
        "INSERT INTO familias (nfamilia, nind) VALUES (11, 1)",
    });
}

inline void fixtureInd(BdpTeste &bdp)
{
    codigosInd();
    locaisInd(bdp);
    individuosInd(bdp);
}

// A row as "col=value" texts, NULL shown as "N", for comparisons.
inline QStringList linhaInd(qint64 nind, const QStringList &colunas)
{
    QStringList r;
    QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT %1 FROM individuo WHERE nind = ?").arg(colunas.join(", ")),
                               {nind});
    if (!q.next())
        return r;
    for (int i = 0; i < colunas.size(); ++i)
        r << colunas[i] + "=" + (q.value(i).isNull() ? QStringLiteral("N") : q.value(i).toString());
    return r;
}

// Every row of every table the individual's delete touches, for "nothing
// changed" checks.
inline QString retratoBdp()
{
    const char *tabelas[] = {"individuo", "familia", "familias", "assistente", "residencia", "profissoes",
                             "assinatura", "legadosprofanos", "rituaismorte", "passaporte"};
    QStringList linhas;
    for (const char *t : tabelas) {
        QSqlQuery q = cnBDP().exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(t)));
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("N") : q.value(i).toString());
            linhas << QString::fromLatin1(t) + ":" + c.join('|');
        }
    }
    return linhas.join('\n');
}
