/*
 * Carries a family search from the form to its end, working on the widgets and recordsets of the
 * window it is given. One button both opens the search form and, pressed again, confirms it: the
 * fields and the date dialog become a query, its result fills the window and the results window
 * opens. That window then calls back to show another family, to read the couple on show and to end
 * the search.
 */
#include "families/PesquisaJanelaFam.h"
#include "ui_frmFam.h"

#include "families/frmFam.h"
#include "results/frmDatas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Locais.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"

PesquisaJanelaFam::PesquisaJanelaFam(frmFam *janela) : QObject(janela), f(janela) {}

CriteriosFam PesquisaJanelaFam::CriteriosDosCampos() const
{
    CriteriosFam c;
    c.nfamilia = f->ui->txtNFam->text();
    // An index of -1 means nothing is selected; an item with blank text sets no criterion either.
    const int sit = f->ui->cmbSit->currentIndex();
    if (sit >= 0 && !f->ui->cmbSit->currentText().trimmed().isEmpty())
        c.situacao = ItemData(f->ui->cmbSit, sit);
    c.tipo = f->ui->cmbTipoFam->currentIndex() >= 0 ? f->ui->cmbTipoFam->currentText() : QString();
    c.pai = f->ui->txtPnome->text();
    c.mae = f->ui->txtSnome->text();
    c.local = LocalDoCombo(f->ui->cmbLoc);
    c.obs = f->ui->txtObs->toPlainText();
    return c;
}

void PesquisaJanelaFam::cmdLoc_Click()
{
    Trap([&] {
        if (ProtocoloPesquisa::FaseDe(f) == ProtocoloPesquisa::Fase::Nenhuma)
            ProtocoloPesquisa::Inicia(f, f->ui->txtNFam);
        else
            confirma();
    });
}

void PesquisaJanelaFam::confirma()
{
    Ampulheta a;
    CriteriosFam c = CriteriosDosCampos();
    c.data = frmDatas::LePelaPesquisa(AberturaDatas::Familia);
    const ConsultaSql q = ConsultaPesquisaFam(c);
    // Nothing asked: the search ends on the family of the browse list.
    if (q.vazia()) {
        f->terminaPesquisa();
        return;
    }
    // Without a recordset the method stops here and leaves the fields, the mode and the filter
    // frame alone.
    Recordset *rs = ProtocoloPesquisa::Executa(f, q, f->ui->txtNFam);
    if (!rs)
        return;
    f->ActualizaCampos(*rs, 0);
    f->AplicarModo(Modos::Cons);
    PintaFiltro(f->ui->fraFiltro, true);
    // Comes after ActualizaCampos and AplicarModo, so that it has the last word on the record's
    // buttons.
    desligaRegisto();
    frmResult::Abre(ModoResultado::Familias, *rs, this, this);
}

// While a result is shown only the results window moves the record,
// the spouses' own buttons included.
void PesquisaJanelaFam::desligaRegisto() { ProtocoloPesquisa::DesligaRegisto(f, {f->ui->cmdInsF, f->ui->cmdElimF}); }

void PesquisaJanelaFam::MostraEscolhido(qint64 chave)
{
    f->m_nfamiliaActual = chave;
    // The fields are filled from adoFiltro here; only the end of the search goes back to adoFam.
    f->ActualizaCampos(f->adoFiltro->recordset(), double(chave));
    desligaRegisto();
}

ReceptorResultado::Casal PesquisaJanelaFam::CasalMostrado() const
{
    return {f->ui->txtPnind->text(), f->ui->txtPnome->text(), f->ui->txtSnind->text(), f->ui->txtSnome->text()};
}

void PesquisaJanelaFam::TerminaResultado(Fim fim, qint64 chave)
{
    // Going back to the form does not end the search, so none of the steps below may run.
    if (fim == Fim::Cancelar) {
        ProtocoloPesquisa::VoltaAoFormulario(f);
        return;
    }
    // "&Terminar" keeps the family the window shows.
    const qint64 nfam = fim == Fim::Ok ? chave : f->familiaMostrada();
    // nfam is taken before these steps, which end the search and refill the fields from adoFam.
    PintaFiltro(f->ui->fraFiltro, false);
    ProtocoloPesquisa::Termina();
    f->AplicarModo(Modos::Cons);
    f->m_nfamiliaActual = nfam;
    f->ActualizaCampos(f->adoFam->recordset(), double(nfam));
    Comandos::Repouso(f->ui->cmdIns, f->ui->cmdAlt, f->ui->cmdElim, f->ui->cmdLoc);
    f->setActiva(true);
}

void PesquisaJanelaFam::cmdLocDat_Click()
{
    Trap([&] { frmDatas::Abre(AberturaDatas::Familia, f); });
}
