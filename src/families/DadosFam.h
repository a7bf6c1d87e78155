#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The family window's access to the BDP: every statement on cnBDP, every
// value bound. The browse list holds family numbers only; a family is read
// whole, by key, when it is shown.
namespace DadosFam {

// Browse list: the family numbers in number order (one column, nfamilia).
QString SqlLista();
// The highest family number below n (0 when there is none).
qint64 FamiliaAnterior(qint64 n);
// The same list as the table's keys, stepped through without reading them
// all, and the families' count the BDP keeps.
inline const char *TabelaLista = "familia";
inline const char *ChaveLista = "nfamilia";
QString SqlContagem();
// Children of a family (one parameter, the family number): nind, nome,
// datanasc, dataCasam (the child's own earliest marriage), fimobs, dataobito;
// by birth date, undated first.
QString SqlFilhos();

// A code list of infocomplementar (one parameter, the category): codigo and
// descricao, or codigo alone.
QString SqlCodigos(bool comDescricao);

// A row of familia, as stored.
struct Familia {
    qint64 nfamilia = 0;
    QVariant sfamilia, tipocasal, datacasam, dcasamfixa, localcasam, tipolocalcasam, inicioobs, fimobs,
        obs, primpadrecasam, funcprimpcasam, segpadrecasam, funcsegpcasam, rpCas;
};
std::optional<Familia> LeFamilia(qint64 nfamilia);

// A spouse row of familias with the spouse's sex (Null when the individual
// does not exist or has none).
struct LinhaConjuge {
    qint64 nind = 0;
    QVariant sexo, idade, estadocivil, numcasam;
};
// The family's spouse rows in the order they were linked.
QList<LinhaConjuge> LeConjuges(qint64 nfamilia);

// What the window shows of a spouse.
struct Pessoa {
    QVariant nome, sexo, datanasc, localnasc, tipolocalnasc, dataobito;
};
std::optional<Pessoa> LePessoa(qint64 nind);

// Highest family number + 1 (1 in an empty BDP).
qint64 ProximoNumero();

// What an insertion or an alteration writes. A spouse with nind 0 is none.
struct ConjugeEscrito {
    qint64 nind = 0;
    QVariant idade, estadocivil, numcasam;
};
struct FamiliaEscrita {
    QVariant sfamilia, tipocasal, datacasam, localcasam, tipolocalcasam, inicioobs, fimobs, obs;
    QVariant dcasamfixa = 0;
    ConjugeEscrito pai, mae;
};

// Writes a new family and its spouse rows in one transaction; its number,
// the highest + 1, is taken inside it. Returns the number.
qint64 InsereFamilia(const FamiliaEscrita &f);
// The family as the window shows it, as stored: its own columns, and each
// spouse row with what the window shows of that spouse. An alteration is
// checked against it. An empty `familia` when there is no such family.
struct FamiliaMostrada {
    LinhaGuardada familia;
    QList<LinhaGuardada> conjuges;
    bool operator==(const FamiliaMostrada &o) const { return familia == o.familia && conjuges == o.conjuges; }
    bool operator!=(const FamiliaMostrada &o) const { return !(*this == o); }
};
FamiliaMostrada LeMostrada(qint64 nfamilia);
// A family as columns, to be compared field by field with what was shown:
// the family's own, and each spouse's under "pai." and "mae.".
LinhaGuardada ComoColunas(const FamiliaEscrita &f);
FamiliaEscrita DeColunas(const LinhaGuardada &l);
// The stored family `m` as such columns, each slot holding the stored row
// of the spouse `f` puts in it.
LinhaGuardada ColunasGuardadas(const FamiliaMostrada &m, const FamiliaEscrita &f);
// The message for a family the window showed and that is gone.
QString MsgEliminada(qint64 nfamilia);

// Rewrites family nfamilia and its spouse rows in one transaction, which
// first checks that the family and its spouses are still as `mostrada`
// (read when the window showed it): otherwise nothing is written and
// ErroQMB (RegistoMudou) says what happened. Only the
// spouse rows of `conjugesMostrados` (the spouses the window showed) and of
// the spouses written are touched: links the window did not show stay, and
// a spouse's existing row is rewritten where it stands.
void AlteraFamilia(qint64 nfamilia, const FamiliaEscrita &f, const QList<qint64> &conjugesMostrados,
                   const FamiliaMostrada &mostrada);
// Deletes the family and what refers to it, in one transaction. A family
// that is gone is refused (ErroQMB RegistoMudou).
void EliminaFamilia(qint64 nfamilia);

// The children: the family of origin of an individual (Null when none or
// when there is no such individual).
QVariant FamiliaDeOrigem(qint64 nind);
// The family a child was asked for, as taken then: whether it is still
// stored and still that family (numbers come back after a delete).
bool FamiliaDoFilhoGuardada(const Dono &familia);
QString MsgFamiliaDoFilho(qint64 nfamilia);
// Makes an individual a child of the family a child was asked for, in one
// transaction that first checks that family as FamiliaDoFilhoGuardada; a
// family or an individual that is gone is refused (ErroQMB RegistoMudou)
// and nothing is written.
void LigaFilho(qint64 nind, const Dono &familia);
// Takes a child off a family (its family of origin becomes Null), only while
// it is still that family's child; otherwise refused (ErroQMB RegistoMudou),
// nothing written.
void RetiraFilho(qint64 nind, qint64 nfamilia);

}
