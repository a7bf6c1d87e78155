#include "families/PesquisaJanelaFam.h"

#include "families/frmFam.h"
#include "results/frmDatas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Globais.h"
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
    c.nfamilia = f->txtNFam->text();
    const int sit = f->cmbSit->currentIndex();
    if (sit >= 0 && !f->cmbSit->currentText().trimmed().isEmpty())
        c.situacao = ItemData(f->cmbSit, sit);
    c.tipo = f->cmbTipoFam->currentIndex() >= 0 ? f->cmbTipoFam->currentText() : QString();
    c.pai = f->txtPnome->text();
    c.mae = f->txtSnome->text();
    c.local = LocalDoCombo(f->cmbLoc);
    c.obs = f->txtObs->toPlainText();
    return c;
}

void PesquisaJanelaFam::cmdLoc_Click()
{
    Trap([&] {
        if (f->cmdLoc->text() == Comandos::Localizar)
            ProtocoloPesquisa::Inicia(f, f->txtNFam);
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
    Recordset *rs = ProtocoloPesquisa::Executa(f, q, f->txtNFam);
    if (!rs)
        return;
    f->ActualizaCampos(*rs, 0);
    f->AplicarModo(Modos::Cons);
    PintaFiltro(f->fraFiltro, true);
    desligaRegisto();
    frmResult::Abre(ModoResultado::Familias, *rs, this, this);
}

// While a result is shown only the results window moves the record,
// the spouses' own buttons included.
void PesquisaJanelaFam::desligaRegisto() { ProtocoloPesquisa::DesligaRegisto(f, {f->cmdInsF, f->cmdElimF}); }

void PesquisaJanelaFam::MostraEscolhido(qint64 chave)
{
    NfamiliaActual = double(chave);
    f->ActualizaCampos(f->adoFiltro->recordset(), double(chave));
    desligaRegisto();
}

ReceptorResultado::Casal PesquisaJanelaFam::CasalMostrado() const
{
    return {f->txtPnind->text(), f->txtPnome->text(), f->txtSnind->text(), f->txtSnome->text()};
}

void PesquisaJanelaFam::TerminaResultado(Fim fim, qint64 chave)
{
    if (fim == Fim::Cancelar) {
        ProtocoloPesquisa::VoltaAoFormulario(f);
        return;
    }
    // "&Terminar" keeps the family the window shows.
    const qint64 nfam = fim == Fim::Ok ? chave : f->familiaMostrada();
    PintaFiltro(f->fraFiltro, false);
    ProtocoloPesquisa::Termina();
    f->AplicarModo(Modos::Cons);
    NfamiliaActual = double(nfam);
    f->ActualizaCampos(f->adoFam->recordset(), double(nfam));
    Comandos::Repouso(f->cmdIns, f->cmdAlt, f->cmdElim, f->cmdLoc);
    f->setActiva(true);
}

void PesquisaJanelaFam::cmdLocDat_Click()
{
    Trap([&] { frmDatas::Abre(AberturaDatas::Familia, f); });
}
