#pragma once
#include "core/Comandos.h"
#include "core/CriteriosPesquisa.h"
#include "platform/AdoData.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <initializer_list>

// The steps both record windows take alike in a search, over the members
// they share: LimpaCampos, AplicarModo, adoFiltro and the command buttons.
namespace ProtocoloPesquisa {

// The command buttons a search drives in a record window: "&Localizar" and
// "&Inserir" become "Confirmar" and "Cancelar" on the search form, and the
// record's commands and navigator go off while a result is shown.
struct BotoesPesquisa {
    QAbstractButton *loc, *ins;
    QList<QAbstractButton *> registo;
};

// Where a search stands: its form on show, or its result.
enum class Fase { Nenhuma, Formulario, Resultado };

// The search under way and the record window that runs it: the one answer
// to whether a search is under way. It ends with the search, and when that
// window unloads (every window unloads when the BDP closes).
inline PedidoDe<Fase> &EmCurso()
{
    static PedidoDe<Fase> p(QStringLiteral("tem uma pesquisa em curso"), Fase::Nenhuma, {}, {},
                            [](Fase &f) { f = Fase::Nenhuma; });
    return p;
}

// Whether a search of either record window is under way.
inline bool EmPesquisa() { return EmCurso().requerente() != nullptr; }

// Where the search of `f` stands (Nenhuma when `f` runs none).
inline Fase FaseDe(const QWidget *f)
{
    return static_cast<const QWidget *>(EmCurso().requerente()) == f ? EmCurso().dados() : Fase::Nenhuma;
}

// The search ends: the record window that ran it is back in front.
inline void Termina() { EmCurso().Termina(true); }

// "&Localizar": the empty search form, unless a search of either window is
// under way (a search of the other window is named to the user).
template <class J> void Inicia(J *f, QWidget *foco)
{
    if (EmPesquisa()) {
        EmCurso().livrePara(f);
        return;
    }
    EmCurso().Toma(f, Fase::Formulario);
    f->LimpaCampos();
    f->AplicarModo(Modos::Loc);
    const BotoesPesquisa b = f->botoesPesquisa();
    b.loc->setText(Comandos::Confirmar);
    b.ins->setText(Comandos::Cancelar);
    foco->setFocus();
}

// "&Cancelar" of the results: the result goes and the window is back in its
// search form, with the search still under way.
template <class J> void VoltaAoFormulario(J *f)
{
    f->adoFiltro->recordset().close();
    EmCurso().Altera([](Fase &fase) { fase = Fase::Formulario; });
    f->LimpaCampos();
    f->AplicarModo(Modos::Loc);
    const BotoesPesquisa b = f->botoesPesquisa();
    b.ins->setEnabled(true);
    b.loc->setEnabled(true);
}

// "conf&Irmar": the search runs on the window's filter. When nothing
// answers, the user is told and the window stays in its search form with
// the cursor in `foco`: null. Otherwise the result, on its first row.
inline const QString MsgNada = QStringLiteral("Não existem registos que cumprem os requisitos especificados.");
template <class J> Recordset *Executa(J *f, const ConsultaSql &q, QWidget *foco)
{
    f->adoFiltro->setRecordSource(q.sql, q.params);
    f->adoFiltro->Refresh();
    Recordset &rs = f->adoFiltro->recordset();
    if (rs.recordCount() == 0) {
        plat::MsgInfo(MsgNada);
        foco->setFocus();
        rs.close();
        return nullptr;
    }
    rs.moveFirst();
    EmCurso().Altera([](Fase &fase) { fase = Fase::Resultado; });
    return &rs;
}

// While a result is shown only the results window moves the record: the
// record window's commands and navigator are off, with its own extra ones.
template <class J> void DesligaRegisto(J *f, std::initializer_list<QWidget *> proprios = {})
{
    for (QAbstractButton *b : f->botoesPesquisa().registo)
        b->setEnabled(false);
    for (QWidget *w : proprios)
        w->setEnabled(false);
}

}
