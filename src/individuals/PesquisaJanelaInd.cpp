/*
 * Links the individual window to its search: the fields and the date dialog become a query, and
 * the rows found are shown in the window and in a results window. That window calls back with a
 * key when a row is picked and once more when it ends. While code refills the fields,
 * m_semSincronia is held true and then put back to its earlier value. Two further handlers open
 * the family trees.
 */
#include "individuals/PesquisaJanelaInd.h"
#include "ui_frmInd.h"

#include "individuals/frmInd.h"
#include "results/ArvoreAscendentes.h"
#include "results/frmArv.h"
#include "results/frmDatas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Locais.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"

#include <QScopedValueRollback>

// The window is also the Qt parent, so it deletes this object and nobody else should.
PesquisaJanelaInd::PesquisaJanelaInd(frmInd *janela) : QObject(janela), f(janela) {}

CriteriosInd PesquisaJanelaInd::CriteriosDosCampos() const
{
    CriteriosInd c;
    c.nind = f->ui->txtNind->text();
    c.nome = f->ui->txtNome->text();
    c.tipo = f->ui->cmbTipoInd->currentIndex() >= 0 ? f->ui->cmbTipoInd->currentText() : QString();
    // The loop stops at the first checked option: with the second one checked, sexo becomes 1 and
    // the third is not looked at.
    for (int i = 0; i < 3 && c.sexo < 0; ++i)
        if (f->optSexo()[i]->isChecked())
            c.sexo = i;
    c.localNasc = LocalDoCombo(f->ui->cmbLoc);
    const int fil = f->ui->cmbFiliacao->currentIndex();
    // An item with blank text counts as no choice, so filiacao stays unset even though an item is
    // selected.
    if (fil >= 0 && !f->ui->cmbFiliacao->currentText().trimmed().isEmpty())
        c.filiacao = ItemData(f->ui->cmbFiliacao, fil);
    c.localObito = LocalDoCombo(f->ui->cmbLocObito);
    c.obs = f->ui->txtObs->toPlainText();
    return c;
}

ConsultaSql PesquisaJanelaInd::Consulta() const
{
    CriteriosInd c = CriteriosDosCampos();
    // CriteriosDosCampos leaves the date unset, so it has to be added before the query is built.
    // There is no Trap here: an error over the number typed reaches the caller.
    c.data = frmDatas::LePelaPesquisa(AberturaDatas::Individuo);
    return ConsultaPesquisaInd(c);
}

void PesquisaJanelaInd::MostraResultado(Recordset &rs)
{
    PintaFiltro(f->ui->fraFiltro, true);
    {
        // The inner block puts the flag back before the results window opens, so it covers only
        // the refilling of the fields.
        QScopedValueRollback<bool> s(f->m_semSincronia, true);
        f->AplicarModo(Modos::Cons);
        f->ActualizaCampos(rs);
    }
    f->DesligaRegisto();
    // Level with the individual window, at the right edge of the frame.
    frmResult::Abre(ModoResultado::Individuos, rs, this, this)->EncostaADireita(100, f->moldura()->y());
}

void PesquisaJanelaInd::MostraEscolhido(qint64 chave)
{
    Recordset &rs = f->adoFiltro->recordset();
    // A key that is not among the rows found returns before m_numeroActual changes, so the window
    // keeps its present individual.
    if (!rs.find(QStringLiteral("nind"), chave))
        return;
    f->m_numeroActual = chave;
    QScopedValueRollback<bool> s(f->m_semSincronia, true);
    f->ActualizaCampos(rs);
    f->DesligaRegisto();
}

void PesquisaJanelaInd::TerminaResultado(Fim fim, qint64 chave)
{
    QScopedValueRollback<bool> s(f->m_semSincronia, true);
    // Cancelling hands over to VoltaAoFormulario alone; none of the steps below run.
    if (fim == Fim::Cancelar) {
        f->VoltaAoFormulario();
        return;
    }
    PintaFiltro(f->ui->fraFiltro, false);
    f->AplicarModo(Modos::Cons);
    // "&Terminar" keeps the individual shown, now within the whole BDP: the
    // banner counts the BDP again, not the search.
    f->PosicionaLista(fim == Fim::Ok ? chave : f->nindMostrado());
    f->ActualizaCampos(f->adoInd->recordset());
    f->DefineComando(EstadoComando::Repouso);
    f->LocalizarEmRepouso();
    f->RegraAtribuir();
    f->setActiva(true);
    ProtocoloPesquisa::Termina();
}

void PesquisaJanelaInd::cmdLocDat_Click()
{
    Trap([&] { frmDatas::Abre(AberturaDatas::Individuo, f); });
}

void PesquisaJanelaInd::cmdArvore_Click()
{
    Trap([&] {
        const QString famorig = f->ui->txtFamOrig->text().trimmed();
        // An empty number or "0" means no family of origin, and the click then does nothing.
        if (famorig.isEmpty() || famorig == QLatin1String("0"))
            return;
        frmArv::Abre(TipoArvore::Individuo, f->ui->txtNind->text(), f->ui->txtNome->text(), famorig, f);
    });
}

void PesquisaJanelaInd::Command1_Click()
{
    Trap([&] {
        const int linha = f->ui->dtgProf->currentRow();
        QTableWidgetItem *celula = linha >= 0 ? f->ui->dtgProf->item(linha, 0) : nullptr;
        if (!celula)
            return;
        // toLongLong gives 0 for unreadable text, so ok is what tells a real number from a failed
        // reading.
        bool ok = false;
        const qlonglong nfamilia = celula->text().trimmed().toLongLong(&ok);
        if (!ok)
            return;
        const auto outro = Arvores::OutroConjuge(nfamilia, f->nindMostrado());
        if (!outro) {
            plat::MsgInfo(MsgSemConjuge);
            return;
        }
        frmArv::Abre(TipoArvore::Conjuge, QString::number(outro->first), outro->second, {}, f);
    });
}
