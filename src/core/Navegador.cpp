/*
 * Moves a browse list one step, has the window show the row reached and sets the four buttons to
 * match. The window's callbacks tie the list to the record on screen. An empty list changes
 * nothing, not even the buttons.
 */
#include "core/Navegador.h"
#include "core/LigacaoBDP.h"
#include "platform/Dialogos.h"
#include "platform/Recordset.h"

#include <QAbstractButton>

namespace Navegador {

namespace {
const QString MsgAnterior = QStringLiteral("Não é possível ir para o registo anterior!");
const QString MsgProximo = QStringLiteral("Não é possível ir para o próximo registo!");

// The buttons toward the start, and those toward the end.
void Liga(const Botoes &b, bool inicio, bool fim)
{
    b.prim->setEnabled(inicio);
    b.ant->setEnabled(inicio);
    b.seg->setEnabled(fim);
    b.ult->setEnabled(fim);
}
}

void Passa(Passo p, Recordset &lista, const Botoes &b, const Janela &j)
{
    LeituraBDP leitura;
    // No step waits for a count still being read: the next row needs no
    // total, the last only the last key.
    if (lista.vazio())
        return;
    switch (p) {
    case Passo::Primeiro:
        lista.moveFirst();
        j.mostra();
        Liga(b, false, true);
        return;
    case Passo::Ultimo:
        lista.moveLast();
        j.mostra();
        Liga(b, true, false);
        return;
    case Passo::Anterior:
        // When the record shown is not in the list there is no neighbour to step to, so the first
        // row is shown instead.
        if (j.naMostrada())
            lista.movePrevious();
        else
            lista.moveFirst();
        if (lista.bof()) {
            lista.moveFirst();
            // The read ends before the box opens, so it does not last while the user reads the
            // message. The end row needs no new showing, since the step started from it.
            leitura.termina();
            plat::MsgInfo(MsgAnterior);
            Liga(b, false, true);
        } else {
            j.mostra();
            Liga(b, true, true);
        }
        return;
    case Passo::Seguinte:
        if (j.naMostrada())
            lista.moveNext();
        else
            lista.moveFirst();
        if (lista.eof()) {
            lista.moveLast();
            leitura.termina();
            plat::MsgInfo(MsgProximo);
            Liga(b, true, false);
        } else {
            j.mostra();
            Liga(b, true, true);
        }
        return;
    }
}

}
