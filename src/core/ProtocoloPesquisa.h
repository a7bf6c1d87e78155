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

// Where the search of the record windows stands; the steps themselves are
// the windows' base's (JanelaFicha).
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

// What "conf&Irmar" tells when nothing answers.
inline const QString MsgNada = QStringLiteral("Não existem registos que cumprem os requisitos especificados.");

}
