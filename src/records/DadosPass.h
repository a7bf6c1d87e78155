#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"

#include <QStringList>
#include <QVariant>

// Every statement of the passports window and of its physical traits.
namespace DadosPass {

struct Passaporte {
    QVariant npass;      // a whole number, or the stored one untouched
    QVariant dataref;    // ISO text
    QVariant localdestino, tipolocaldest, obs;
};

// Whether the individual has a passport numbered npass other than the one
// numbered `excepto` (Null: none left out).
bool TemNumero(qint64 nind, qint64 npass, const QVariant &excepto = QVariant());
// The individual's passports, by number.
QList<LinhaGuardada> Passaportes(qint64 nind);
// Every write first checks, in its transaction, that the owner is still
// the one the window took (Donos::Confere).
void Insere(const Dono &dono, const Passaporte &p);
// Alters the passport shown (found by its stored number): a blank
// destination or notes clears them.
void Altera(const Dono &dono, const LinhaGuardada &mostrada, const Passaporte &p);
void Elimina(const Dono &dono, const LinhaGuardada &mostrada);
// The destinations: a blank item, then the working list of every level,
// sites first and countries last, names as stored ("*" kept).
QStringList ListaDestinos();

// The traits of an individual: estatura, altura, cFisicas.
LinhaGuardada Tracos(qint64 nind);
// Writes the three traits to that individual's row, all or none.
void GravaTracos(const Dono &dono, const QVariant &estatura, const QVariant &altura, const QVariant &cFisicas);

}
