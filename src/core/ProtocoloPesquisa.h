#pragma once
#include "core/Comandos.h"
#include "core/Globais.h"
#include "platform/AdoData.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"

#include <QAbstractButton>
#include <QWidget>

// The steps both record windows take alike in a search, over the members
// they share: LimpaCampos, AplicarModo, cmdLoc, cmdIns and adoFiltro.
namespace ProtocoloPesquisa {

// The search under way (EmPesquisa) and the record window that runs it; it
// ends with the search, and when that window unloads (every window unloads
// when the BDP closes).
inline Pedido &EmCurso()
{
    static Pedido p(QStringLiteral("tem uma pesquisa em curso"), [] { EmPesquisa = false; });
    return p;
}

// The search ends: the record window that ran it is back in front.
inline void Termina()
{
    EmCurso().Termina(true);
    EmPesquisa = false;
}

// "&Localizar": the empty search form, unless a search of either window is
// under way (a search of the other window is named to the user).
template <class J> void Inicia(J *f, QWidget *foco)
{
    if (EmPesquisa) {
        EmCurso().livrePara(f);
        return;
    }
    EmCurso().Toma(f);
    f->LimpaCampos();
    f->AplicarModo(Modos::Loc);
    f->MostraComandosPesquisa();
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
    f->ActivaComandosPesquisa();
}

}
