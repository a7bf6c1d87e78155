#include "acts/GrelhaActos.h"
#include "core/Espera.h"
#include "core/Globais.h"
#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

#include <QHeaderView>
#include <QTableWidget>

namespace Actos {

void PreencheGrelha(QTableWidget *g, const QStringList &cab, const QList<QStringList> &linhas, bool primeiraOculta)
{
    const QSignalBlocker b(g);
    g->clearContents();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    if (linhas.isEmpty()) {
        g->setRowCount(0);
        g->horizontalHeader()->hide();
        return;
    }
    g->setColumnCount(cab.size());
    g->setHorizontalHeaderLabels(cab);
    g->horizontalHeader()->show();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    g->setColumnHidden(0, primeiraOculta);
    g->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < cab.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(c < linhas[r].size() ? linhas[r][c] : QString()));
}

bool PedeIndividuo(Janela *espera, short codigo, qint64 actual)
{
    frmInd *ind = Janelas::obter<frmInd>();
    if (ind && ind->Ocupada()) {
        ind->Mostrar();
        ind->setActiva(true);
        ind->Activar();
        plat::MsgInfo(QStringLiteral(
            "A ficha de indivíduo tem uma operação em curso. Termine-a (confirme ou cancele) primeiro."));
        return false;
    }
    DestinoAtribuir = codigo;
    ModoAtribuir = 1;
    if (!ind) {
        Espera e(QStringLiteral("A carregar fichas de indivíduo. Aguarde por favor ..."));
        ind = Janelas::carregar<frmInd>();
    }
    espera->setActiva(false);
    ind->Mostrar();
    ind->setActiva(true);
    if (actual > 0)
        ind->MostraIndividuo(actual);
    ind->ActivaAtribuir(true);
    ind->Activar();
    return true;
}

void TerminaPedido(std::initializer_list<short> codigos)
{
    for (short c : codigos)
        if (DestinoAtribuir == c) {
            DestinoAtribuir = Atribuir::Nenhum;
            ModoAtribuir = 0;
            if (frmInd *ind = Janelas::obter<frmInd>())
                ind->ActivaAtribuir(false);
        }
}

}
