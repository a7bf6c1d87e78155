#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QDate>
#include <QString>
#include <QVariant>

// SQL of the acts windows. A participant row has no key column of its own:
// the engine's row id is its key, so that a change or a delete reaches
// exactly the row the user chose. Every write is given the owner its window
// took (the baptised individual, the family, the deceased) and checks in its
// transaction that it is still that owner (Donos::Confere).
namespace DadosActos {

// "b" baptism (owner: an individual), "c" marriage (owner: a family).
QString LetraActo(short tipoActo);

// The participants of an act, in the order the rows were added; each row
// carries its key as "rid".
QList<LinhaGuardada> Participantes(const QString &letra, qint64 entidade);

// The columns a participant's write takes, by name (a column it lacks
// stores Null; each is written as given): nind, tipoassistente ("p"
// godparent, "t" witness), estadocivil, falecidopai, falecidomae,
// parentbapt, parentnoivo, parentnoiva, obs.
const QStringList &ColunasParticipante();

// Whether the person already stands in that role on the act (the row
// `excepto` left out). Asked inside the write's transaction as well.
bool JaConsta(const QString &letra, qint64 entidade, const QVariant &nind, const QVariant &tipo, qint64 excepto = 0);
// Adds a participant to an act on the act's date; answers the new row's key,
// or 0 when the same person already stands in that role (nothing written).
// A person picked (`escolhidos`, by column) must still be the one stored,
// as in every write below that names people besides its owner.
qint64 InsereParticipante(const QString &letra, const Dono &dono, const QDate &data, const LinhaGuardada &campos,
                          const Escolhidos &escolhidos = {});
// Changes the row of key `rid`; false when that would repeat a person in a
// role. The act's date, owner and kind are never changed. A row gone
// meanwhile (with its act or its participant) is refused (ErroQMB
// RegistoMudou), nothing written.
bool AlteraParticipante(const Dono &dono, qint64 rid, const QString &letra, const LinhaGuardada &campos,
                        const Escolhidos &escolhidos = {});
void EliminaParticipante(const Dono &dono, qint64 rid);
// Whether the row of key `rid` is still stored.
bool ExisteParticipante(qint64 rid);

// The two priests of an act and their functions, as "p1", "f1", "p2",
// "f2" (Null: none).
LinhaGuardada LePadres(const QString &letra, qint64 entidade);
// The four columns as given, in one transaction on the owner's row, which
// must exist and still hold `mostrada` (the priests as the window showed
// them): otherwise nothing is written (ErroQMB RegistoMudou).
void GravaPadres(const QString &letra, const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &p,
                 const Escolhidos &escolhidos = {});

// The acts an individual took part in, by date.
QList<LinhaGuardada> ActosDoIndividuo(qint64 nind);
// Name of the baptised, or the names of a family's spouses (" + ").
QString NomeDoActo(const QString &letra, qint64 entidade);

// The funeral of an individual: five columns of the individual's row,
// primpadreobito, funcprimpobito, mortalha, igreja, enterro, written as
// given.
// A write is refused (nothing written) when the stored funeral is no longer
// `mostrada`.
LinhaGuardada LeFuneral(qint64 nind);
void GravaFuneral(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &f,
                  const Escolhidos &escolhidos = {});
// The date a funeral priest must be able to be alive at: the individual's
// death (dd/mm/yyyy), else empty.
QString DataDoFuneral(qint64 nind);

// Register documents: "b" baptism and "o" death of an individual, "c" a
// family's marriage.
QVariant LeDocumento(const QString &tipo, qint64 dono);
// At most 255 characters (refused with ErroQMB otherwise); one row changed.
void GravaDocumento(const QString &tipo, const Dono &dono, const QString &caminho);

// An individual's bequests (legadosprofanos, by idlegprof) and death rituals
// (rituaismorte, by idlegpio), each row with every column. A write takes
// the row's columns by name (a column it lacks stores Null): for a bequest
// nindherd, parentesco, bensmoveis, bensraiz, obs; for a ritual tipolegpio,
// tipo, quantidade, valorunit, tipomoeda, destino, numpadres, valortotal,
// obs. An insert answers the new row's number, the individual's highest + 1;
// an alteration is refused (nothing written) when the stored row is no
// longer the one `mostrada` holds.
QList<LinhaGuardada> Legados(qint64 nind);
qint64 InsereLegado(const Dono &dono, const LinhaGuardada &campos, const Escolhidos &escolhidos = {});
void AlteraLegado(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos,
                  const Escolhidos &escolhidos = {});
void EliminaLegado(const Dono &dono, const QVariant &id);
QList<LinhaGuardada> Rituais(qint64 nind);
qint64 InsereRitual(const Dono &dono, const LinhaGuardada &campos);
void AlteraRitual(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos);
void EliminaRitual(const Dono &dono, const QVariant &id);
// The codes of a ritual's category (code as a whole number, description),
// by code.
QList<QPair<int, QString>> TiposDeRitual(const QString &categoria);

}
