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

ConsultaSql PesquisaJanelaFam::Consulta() const
{
    CriteriosFam c = CriteriosDosCampos();
    c.data = frmDatas::LePelaPesquisa(AberturaDatas::Familia);
    return ConsultaPesquisaFam(c);
}

void PesquisaJanelaFam::MostraResultado(Recordset &rs)
{
    f->ActualizaCampos(rs, 0);
    f->AplicarModo(Modos::Cons);
    PintaFiltro(f->ui->fraFiltro, true);
    desligaRegisto();
    frmResult::Abre(ModoResultado::Familias, rs, this, this);
}

// While a result is shown only the results window moves the record,
// the spouses' own buttons included.
void PesquisaJanelaFam::desligaRegisto() { f->DesligaRegisto({f->ui->cmdInsF, f->ui->cmdElimF}); }

void PesquisaJanelaFam::MostraEscolhido(qint64 chave)
{
    f->m_numeroActual = chave;
    f->ActualizaCampos(f->adoFiltro->recordset(), chave);
    desligaRegisto();
}

ReceptorResultado::Casal PesquisaJanelaFam::CasalMostrado() const
{
    return {f->ui->txtPnind->text(), f->ui->txtPnome->text(), f->ui->txtSnind->text(), f->ui->txtSnome->text()};
}

void PesquisaJanelaFam::TerminaResultado(Fim fim, qint64 chave)
{
    if (fim == Fim::Cancelar) {
        f->VoltaAoFormulario();
        return;
    }
    // "&Terminar" keeps the family the window shows.
    const qint64 nfam = fim == Fim::Ok ? chave : f->familiaMostrada();
    PintaFiltro(f->ui->fraFiltro, false);
    ProtocoloPesquisa::Termina();
    f->AplicarModo(Modos::Cons);
    f->m_numeroActual = nfam;
    f->ActualizaCampos(f->adoFam->recordset(), nfam);
    f->DefineComando(EstadoComando::Repouso);
    f->setActiva(true);
}

void PesquisaJanelaFam::cmdLocDat_Click()
{
    Trap([&] { frmDatas::Abre(AberturaDatas::Familia, f); });
}
