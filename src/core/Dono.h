#pragma once
#include "core/RegistoMostrado.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Janela;

// The owner of a window that works on one individual ("i") or one family
// ("f"): its number, its name as stored (individuals) and its identity as
// stored when the window took it. Numbers come back after a delete, so a
// write checks the identity as well as the number.
struct Dono {
    qint64 numero = 0;
    QString tipo = QStringLiteral("i");
    QString nome;
    LinhaGuardada identidade{};
    bool operator==(const Dono &o) const { return numero == o.numero && tipo == o.tipo; }
};

// The people a write names besides its owner that were picked into their
// boxes since the row was shown, by the column each fills.
using Escolhidos = QHash<QString, Dono>;

// A window that holds owners: an owner it holds is not deleted meanwhile.
class DetentorDono {
public:
    virtual ~DetentorDono() = default;
    virtual QList<Dono> donosDetidos() const = 0;
};

namespace Donos {

// The owner as stored now (name and identity); nothing when it is not in
// the BDP (deleted, or an insert not confirmed yet).
std::optional<Dono> Le(const QString &tipo, qint64 numero);

// Inside a write's transaction: the owner must still be stored and be the
// one the window took; otherwise ErroQMB RegistoMudou, nothing written.
void Confere(const Dono &dono);

// A person a write names besides its owner (a participant, a priest, an
// heir, a testamenteiro), picked into a box: as stored at the pick. Read it
// then (Le), never at the write. Someone the box no longer finds is kept by
// number alone, so that the write refuses him.
Dono Escolhido(qint64 nind);
// An individual as a window showed him, from the row it read (his name, sex
// and birth among its columns): the identity a later write is checked
// against.
Dono DoMostrado(qint64 nind, const LinhaGuardada &linha);
// Inside the write's transaction, the same check for such a person: still
// stored and still the one picked; otherwise ErroQMB RegistoMudou naming
// the box (`caixa`: "testemunha", "1.º padre", ...), nothing written.
void ConfereEscolhido(const Dono &pessoa, const QString &caixa);

// A family's identity after the delete of the individual `nind` took his or
// her link away: the same family, one spouse fewer. Nothing changes when
// `nind` was not among the spouses taken.
void ConjugeSaiu(Dono &familia, qint64 nind);

// "O indivíduo n.º 5" / "A família n.º 2".
QString Designacao(const QString &tipo, qint64 numero);
// "A família n.º 2 já não existe na BDP."
QString MsgInexistente(const QString &tipo, qint64 numero);
// The refusal to open a window for an owner not stored yet.
QString MsgNaoGuardado(const QString &tipo, qint64 numero);

// The loaded window that holds the owner (nullptr when none).
Janela *Detentor(const QString &tipo, qint64 numero);
// The refusal of a delete while `detentor` holds the owner.
QString MsgDetido(const Janela *detentor, const QString &tipo, qint64 numero);
// The refusal to turn `janela`, open on `dono`'s act with work under way,
// to another act: the user ends that work first (`como`: the window's
// buttons that end it).
QString MsgEmCurso(const Janela *janela, const Dono &dono,
                   const QString &como = QStringLiteral("confirme ou cancele"));

}
