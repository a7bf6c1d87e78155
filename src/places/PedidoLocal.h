#pragma once
#include <QString>

class Janela;
class QComboBox;
class frmLocalizacao;

// What a window that asks the place picker for a place implements: the
// picker hands the chosen place back through it, never through the
// window's controls.
class ReceptorLocal {
public:
    virtual ~ReceptorLocal() = default;
    // The place chosen for the field `origem` asked for.
    virtual void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) = 0;
    // The places may have changed (an editor of the picker wrote them): the
    // window reads its place lists again, each keeping its choice.
    virtual void LocaisMudaram() {}
};

namespace PedidoLocal {

// The field that asks.
enum Origem : short {
    Menu = 0,          // "Listas de Locais": nothing to hand back
    Nascimento = 1,    // the individual window
    Obito = 3,
    Casamento = 4,     // the family window
    Residencia = 5,    // the residences window
    ParoquiaBdp = 6,   // the open/create dialog
    Passaporte = 7,    // the passports window
};

// Brings the picker up for the field `origem` of `quem` (nullptr for the
// menu), which waits disabled until the picker closes and then gets the
// work back. While another window waits for a place the user is told which,
// and the answer is nullptr.
frmLocalizacao *Abre(Janela *quem, short origem);
// The window that waits for a place (nullptr when none).
Janela *Requerente();
// The field that asked for the place the picker is to give (Menu when the
// picker was opened for itself).
short OrigemActual();
ReceptorLocal *Receptor();
// Ends the request: the window that waited gets the work back.
void Termina();

// Selects the place in a place combo, adding its item when the list lacks it.
void Selecciona(QComboBox *combo, const QString &nome, const QString &tipo, const QString &codigo);

}
