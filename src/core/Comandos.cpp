/*
 * Derives the captions and enabled states of the record windows' buttons from the command state
 * alone. Aplica sets the rest captions itself and hands the two command states to EmComando, which
 * asks Cancela for the button that abandons the command.
 */
#include "core/Comandos.h"

#include <QAbstractButton>

namespace Comandos {

void Aplica(EstadoComando e, QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim, QAbstractButton *loc)
{
    if (e != EstadoComando::Repouso) {
        EmComando(e, ins, alt, elim);
        return;
    }
    ins->setText(Inserir);
    alt->setText(Alterar);
    elim->setText(Eliminar);
    for (QAbstractButton *b : {ins, alt, elim})
        b->setEnabled(true);
    if (loc) {
        loc->setText(Localizar);
        loc->setEnabled(true);
    }
}

void EmComando(EstadoComando e, QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim)
{
    // Not to be called with Repouso: Cancela would give null, and its result is used unchecked.
    QAbstractButton *confirma = e == EstadoComando::Inserindo ? ins : alt;
    QAbstractButton *cancela = Cancela(e, alt, elim);
    confirma->setText(Confirmar);
    cancela->setText(Cancelar);
    // The third button keeps its caption and is only disabled.
    for (QAbstractButton *b : {ins, alt, elim})
        b->setEnabled(b == confirma || b == cancela);
}

QAbstractButton *Cancela(EstadoComando e, QAbstractButton *alt, QAbstractButton *elim)
{
    switch (e) {
    case EstadoComando::Inserindo:
        return alt;
    case EstadoComando::Alterando:
        return elim;
    case EstadoComando::Repouso:
        break;
    }
    return nullptr;
}

}
