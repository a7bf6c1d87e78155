#include "core/Comandos.h"

#include <QAbstractButton>

namespace Comandos {

void EntraInsercao(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim)
{
    ins->setText(Confirmar);
    alt->setText(Cancelar);
    alt->setEnabled(true);
    elim->setEnabled(false);
}

void EntraAlteracao(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim)
{
    alt->setText(Confirmar);
    elim->setText(Cancelar);
    ins->setEnabled(false);
}

void Repouso(QAbstractButton *ins, QAbstractButton *alt, QAbstractButton *elim, QAbstractButton *loc)
{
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

}
