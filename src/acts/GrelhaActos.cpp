/*
 * Gives the acts windows their shared pieces: filling a table, emptying and showing a
 * participant's fields, turning boxes and combos into values to store, and borrowing the
 * individual window as a picker. No state is kept here; the pick under way is asked of Atribuir. A
 * pick begun by PedeIndividuo is ended by TerminaPedido or VoltaAoIndividuo, given the same code.
 * MostraParticipante counts on LimpaParticipante having run first, because it skips blank values
 * instead of clearing their fields.
 */
#include "acts/GrelhaActos.h"
#include "core/Combos.h"
#include "individuals/Atribuir.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace Actos {

void PreencheGrelha(QTableWidget *g, const QStringList &cab, const QList<QStringList> &linhas, bool primeiraOculta)
{
    // The table's own signals are blocked until return, so a refill never reports a change of
    // current cell; the caller has to choose a row and show its details itself.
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
    // A line shorter than the header is padded with empty cells and surplus texts are ignored:
    // with three headings and two texts, column 2 gets an empty item.
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < cab.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(c < linhas[r].size() ? linhas[r][c] : QString()));
}

bool PedeIndividuo(Janela *espera, short codigo, qint64 actual)
{
    // The order matters: Pede is asked only once PodeUsar has agreed, and the individual window is
    // touched only when both have.
    if (!Atribuir::PodeUsar(espera) || !Atribuir::Pede(espera, codigo))
        return false;
    frmInd *ind = Atribuir::MostraIndividuos();
    if (actual > 0)
        ind->MostraIndividuo(actual);
    ind->ActivaAtribuir();
    ind->Activar();
    return true;
}

void DesmarcaOpcoes(std::initializer_list<QRadioButton *> opcoes)
{
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // lifted from all of them before the first is unchecked, then given back one by one.
    for (QRadioButton *o : opcoes)
        o->setAutoExclusive(false);
    for (QRadioButton *o : opcoes) {
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

PoliticaRegistos PoliticaActos()
{
    PoliticaRegistos p;
    p.inicial = PoliticaRegistos::Mostra::Primeira;
    p.aposInsercao = PoliticaRegistos::Mostra::Chave;
    p.aposCancelarInsercao = PoliticaRegistos::Mostra::Anterior;
    p.aposAlteracao = PoliticaRegistos::Mostra::Chave;
    p.semLinhasDesligaAltElim = true;
    p.verificaDataAoSair = false;
    p.perguntaEliminar = QStringLiteral(" Tem a certeza que deseja eliminar este registo?");
    return p;
}

void LimpaParticipante(const CamposParticipante &c)
{
    DesmarcaOpcoes({c.padrinho, c.testemunha});
    c.obs->clear();
    c.falPai->setChecked(false);
    c.falMae->setChecked(false);
    for (QComboBox *cb : {c.ec, c.par1, c.par2}) {
        TiraItensAvulsos(cb);
        cb->setCurrentIndex(-1);
    }
}

void MostraParticipante(const CamposParticipante &c, const LinhaGuardada &l, bool casamento)
{
    // A Null code leaves the combo as it stands, which is "none chosen" only after
    // LimpaParticipante.
    auto codigo = [](QComboBox *cb, const QVariant &v) {
        if (v.isValid() && !v.isNull())
            MostraValorGuardado(cb, v);
    };
    (l.value(QStringLiteral("tipoassistente")).toString().trimmed() == QLatin1String("p") ? c.padrinho : c.testemunha)
        ->setChecked(true);
    c.falPai->setChecked(SimGuardado(l.value(QStringLiteral("falecidopai"))));
    c.falMae->setChecked(SimGuardado(l.value(QStringLiteral("falecidomae"))));
    codigo(c.ec, l.value(QStringLiteral("estadocivil")));
    // par1 serves both kinds of act, while par2 is filled for a marriage alone.
    if (casamento) {
        codigo(c.par1, l.value(QStringLiteral("parentnoivo")));
        codigo(c.par2, l.value(QStringLiteral("parentnoiva")));
    } else {
        codigo(c.par1, l.value(QStringLiteral("parentbapt")));
    }
    const QString obs = l.value(QStringLiteral("obs")).toString();
    if (!obs.trimmed().isEmpty())
        c.obs->setPlainText(obs);
}

QVariant NumeroDaCaixa(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    // " 12 " gives the number 12; "12a", or a number too long for 64 bits, comes back as trimmed
    // text.
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(t);
}

QVariant CodigoDe(const QComboBox *c)
{
    // An item whose text is blank counts as no choice, even if it carries data.
    if (c->currentIndex() < 0 || c->currentText().trimmed().isEmpty())
        return {};
    return c->currentData();
}

void TerminaPedido(std::initializer_list<short> codigos)
{
    // Only a pick whose destination is among these codes is ended, so one started by another
    // window goes on.
    for (short c : codigos)
        if (Atribuir::DestinoActual() == c)
            Atribuir::Termina(false);
}

frmInd *VoltaAoIndividuo(std::initializer_list<short> codigos, qint64 nind)
{
    TerminaPedido(codigos);
    frmInd *ind = Janelas::obter<frmInd>();
    // An individual window the user closed meanwhile stays closed.
    if (ind) {
        if (!ind->Ocupada())
            ind->MostraIndividuo(nind);
        ind->ActivaAtribuir();
    }
    return ind;
}

}
