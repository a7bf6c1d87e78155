#pragma once
#include "core/Comandos.h"
#include "core/Globais.h"
#include "platform/AdoData.h"
#include "platform/Modos.h"

#include <QAbstractButton>
#include <QWidget>

// The steps both record windows take alike in a search, over the members
// they share: LimpaCampos, AplicarModo, cmdLoc, cmdIns and adoFiltro.
namespace ProtocoloPesquisa {

// "&Localizar": the empty search form, unless a search of either window is
// under way.
template <class J> void Inicia(J *f, QWidget *foco)
{
    if (EmPesquisa)
        return;
    f->LimpaCampos();
    f->AplicarModo(Modos::Loc);
    f->cmdLoc->setText(Comandos::Confirmar);
    f->cmdIns->setText(Comandos::Cancelar);
    foco->setFocus();
    EmPesquisa = true;
}

// "&Cancelar" of the results: the result goes and the window is back in its
// search form, with the search still under way.
template <class J> void VoltaAoFormulario(J *f)
{
    f->adoFiltro->recordset().close();
    f->LimpaCampos();
    f->AplicarModo(Modos::Loc);
    f->cmdIns->setEnabled(true);
    f->cmdLoc->setEnabled(true);
}

}
