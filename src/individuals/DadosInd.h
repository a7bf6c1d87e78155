#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The individual's SQL on cnBDP: the browse list, one row by its number,
// the families of an individual, the code lists of the window, and the
// insert, alteration and delete (with every reference to the individual),
// each in one transaction. Every value is a bound parameter.
namespace DadosInd {

// Column name -> value to write (NULL for an empty box).
using Valores = QHash<QString, QVariant>;

// The columns the individual window writes, besides `nind`. The others
// (family of origin, testamenteiro, priests, funeral, register documents,
// physical traits) belong to other windows and are never touched here.
const QStringList &ColunasEditaveis();

// The browse list: the numbers only, in order (a narrow list for big
// parishes; the row shown is read by its number).
QString SqlLista();
// The browse list as the table's keys (the data control steps through them
// without reading them all) and the individuals' count the BDP keeps.
inline const char *TabelaLista = "individuo";
inline const char *ChaveLista = "nind";
QString SqlContagem();
// The whole row of one individual; one parameter, the number.
QString SqlLinha();
// The families of an individual (one parameter, the number): nfamilia,
// tipocasal, sfamilia, situacao (description of the SitFa code), datacasam;
// by marriage date.
QString SqlFamilias();
// The codes of one category of infocomplementar (one parameter), in the
// order they were written.
QString SqlCodigos();

// Highest number plus one (1 for an empty table).
qint64 ProximoNind();
// The highest individual number below n (0 when there is none).
qint64 IndividuoAnterior(qint64 n);
bool ExisteIndividuo(qint64 nind);

// Inserts a new individual. Without a number, the highest plus one is read
// inside the transaction that writes the row. A number already in use is
// refused. Returns the number written.
qint64 Insere(const Valores &valores, std::optional<qint64> nind = std::nullopt);
// The window's columns of an individual as stored (empty when there is no
// such individual): what an alteration is checked against.
LinhaGuardada LeMostrado(qint64 nind);
// The message for an individual the window showed and that is gone.
QString MsgEliminado(qint64 nind);
// Rewrites the window's columns of an individual, in one transaction that
// first checks that the individual is still there with the values
// `mostrado` (read by LeMostrado when the window showed it); otherwise
// nothing is written and ErroQMB (RegistoMudou) says what happened.
void Altera(qint64 nind, const Valores &valores, const LinhaGuardada &mostrado);
// Deletes an individual in one transaction: its own records (residences,
// professions, bequests, suffrages, signatures, passports), the
// participants of its baptism and its own participations, its links to
// families (a family of which it was the only member goes whole, through
// the family cascade), every reference other rows hold to its number
// (priests, testamenteiro, heirs), and its row. All or nothing.
void Elimina(qint64 nind);
// Whether family nfamilia is stored and the individual still linked to it:
// as a child (his or her family of origin) or as a spouse.
bool LigadoAFamilia(qint64 nind, qint64 nfamilia, bool comoFilho);
// The families of which the individual is a spouse.
QList<qint64> FamiliasDoConjuge(qint64 nind);
// The families the individual formed alone: his or her delete removes them.
QList<qint64> FamiliasQueSaem(qint64 nind);

// Stores the testamenteiro of an individual at once. Both are given as the
// window showed them (Donos::DoMostrado): a testator or a testamenteiro gone
// or changed since is refused (ErroQMB RegistoMudou), nothing written.
void DefineTestamenteiro(const Dono &testador, const Dono &testamenteiro);

}
