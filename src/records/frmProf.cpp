/*
 * Shows one owner's professions in a grid with boxes for the fields, and reads, adds, alters and
 * deletes them through DadosProf. The profession box carries the code as item data beside the name
 * shown, and is refilled whenever avisoListas announces a changed list. A stored code can
 * therefore be missing from the box, and altera then keeps the stored one. JanelaRegistos gets the
 * widgets from the constructor and the data from the overrides; valida must pass before insere or
 * altera writes.
 */
#include "records/frmProf.h"
#include "core/RegistoMostrado.h"
#include "ui_frmProf.h"
#include "records/DadosProf.h"
#include "records/RegrasRegistos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "core/Datas.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The profession list, kept in alphabetical order; no blank item. A
// refill keeps the profession shown; one gone from the list leaves none
// chosen, and the stored code stays.
void EncheProfissoes(QComboBox *c)
{
    // The code is remembered and not the index, because the refill and the sort can give the same
    // profession another position.
    const QVariant antes = c->currentIndex() >= 0 ? c->currentData() : QVariant();
    // Keeps the clearing and refilling from being announced as changes of selection by the user.
    const QSignalBlocker b(c);
    c->clear();
    for (const auto &[cod, nome] : DadosProf::ListaProfissoes())
        c->addItem(nome, cod);
    c->model()->sort(0);
    // findData gives -1 for a code no longer in the list, which is also the index for no
    // selection.
    c->setCurrentIndex(antes.isValid() ? c->findData(antes) : -1);
}

}

namespace {

PoliticaRegistos politica()
{
    PoliticaRegistos p;
    p.inicial = PoliticaRegistos::Mostra::Primeira;
    p.aposInsercao = PoliticaRegistos::Mostra::Chave;
    p.aposCancelarInsercao = PoliticaRegistos::Mostra::Anterior;
    p.aposAlteracao = PoliticaRegistos::Mostra::MesmaLinha;
    p.pintaGrelha = false;
    p.perguntaEliminar = QStringLiteral(" Tem a certeza que deseja eliminar este registo?");
    return p;
}

}

frmProf::frmProf() : JanelaRegistos(QStringLiteral("frmProf"), politica()), ui(std::make_unique<Ui::frmProf>())
{
    ui->setupUi(this);
    liga(ui->dtgProf, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair, ui->mskData, ui->chkDF, {ui->cmbProf, ui->txtFonte, ui->txtObs});
    // `this` as context object ends the connection when the window is destroyed, so a later change
    // of the list cannot reach a deleted box.
    connect(&avisoListas(), &AvisoListas::profissoesMudaram, this, [this] { Trap([&] { EncheProfissoes(ui->cmbProf); }); });
}

frmProf::~frmProf() = default;

frmProf *frmProf::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmProf>(dono, abridor); }

void frmProf::Form_Load()
{
    EncheProfissoes(ui->cmbProf);
}

void frmProf::donoMudou()
{
    ui->txtNind->setText(QString::number(dono().numero));
    ui->txtNome->setText(dono().nome);
}

QList<LinhaGuardada> frmProf::leLinhas() { return DadosProf::Profissoes(dono().numero); }

QVariant frmProf::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("idprofissao")); }

QStringList frmProf::cabecalhos() const
{
    return {QStringLiteral("IdProf"), QStringLiteral("Data de Referência"), QStringLiteral("Profissão")};
}

// One width for each heading of cabecalhos and each text of textosLinha, in the same order; the id
// column has width 0.
QList<int> frmProf::largurasTwips() const { return {0, 1600, -1}; }

QStringList frmProf::textosLinha(const LinhaGuardada &l) const
{
    // Asterisks are taken out of the grid text only; the row itself keeps the name as read.
    return {l.value(QStringLiteral("idprofissao")).toString(), Datas::Resumo(l.value(QStringLiteral("dataref"))),
            l.value(QStringLiteral("nomeprof")).toString().remove(QLatin1Char('*'))};
}

void frmProf::limpaCampos()
{
    ui->mskData->limpa();
    ui->chkDF->setChecked(false);
    ui->cmbProf->setCurrentIndex(-1);
    ui->txtFonte->clear();
    ui->txtObs->clear();
}

void frmProf::mostraCampos(const LinhaGuardada &l)
{
    // Dates are kept in ISO form and shown as a mask; MascaraParaIso makes the way back in insere
    // and camposAEscrever.
    ui->mskData->setText(Datas::IsoParaMascara(l.value(QStringLiteral("dataref"))));
    ui->chkDF->setChecked(SimGuardado(l.value(QStringLiteral("datafixa"))));
    const QVariant cod = l.value(QStringLiteral("codprof"));
    if (!cod.isNull())
        SeleccionaPorItemData(ui->cmbProf, cod.toInt());
    ui->txtFonte->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("fonte"))));
    ui->txtObs->setPlainText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("obs"))));
}

bool frmProf::valida(Estado comando)
{
    if (Datas::Vazia(ui->mskData->Text())) {
        plat::MsgInfo(RegrasRegistos::MsgSemData);
        ui->mskData->limpa();
        ui->mskData->setFocus();
        return false;
    }
    // Only an insertion demands a profession. An alteration may leave none selected, since altera
    // then falls back on the stored code.
    if (comando == Estado::Inserindo && ui->cmbProf->currentIndex() < 0) {
        plat::MsgInfo(QStringLiteral("Deve indicar uma profissão!"));
        ui->cmbProf->setFocus();
        return false;
    }
    return true;
}

QVariant frmProf::insere()
{
    DadosProf::Profissao p;
    p.dataref = Datas::MascaraParaIso(ui->mskData->Text());
    p.datafixa = ui->chkDF->isChecked();
    // valida has made sure that an item is selected, so this is a code from the list.
    p.codprof = ui->cmbProf->currentData();
    p.fonte = TextoOuNulo(ui->txtFonte->text());
    p.obs = TextoOuNulo(ui->txtObs->toPlainText());
    return DadosProf::Insere(dono(), p);
}

LinhaGuardada frmProf::camposAEscrever() const
{
    // The names must match those altera reads. With no item selected codprof is a null value, the
    // sign altera uses to keep the stored code. Emptied texts go as two blanks here, while insere
    // passes them to TextoOuNulo.
    return {{QStringLiteral("dataref"), Datas::MascaraParaIso(ui->mskData->Text())},
            {QStringLiteral("datafixa"), ui->chkDF->isChecked() ? 1 : 0},
            {QStringLiteral("codprof"), ui->cmbProf->currentIndex() >= 0 ? ui->cmbProf->currentData() : QVariant()},
            {QStringLiteral("fonte"), RegrasRegistos::TextoOuDoisBrancos(ui->txtFonte->text())},
            {QStringLiteral("obs"), RegrasRegistos::TextoOuDoisBrancos(ui->txtObs->toPlainText())}};
}

QVariant frmProf::altera(const LinhaGuardada &mostrada)
{
    const LinhaGuardada c = valoresAEscrever();
    DadosProf::Profissao p;
    p.dataref = c.value(QStringLiteral("dataref"));
    // Turns the 1 or 0 from camposAEscrever, or the stored value, back into a bool.
    p.datafixa = SimGuardado(c.value(QStringLiteral("datafixa")));
    // No profession selected (one the list lacks): the stored code stays.
    const QVariant cod = c.value(QStringLiteral("codprof"));
    // If code 7 has left the list, the box shows no selection and 7 is written back; selecting
    // code 9 writes 9.
    p.codprof = cod.isNull() ? mostrada.value(QStringLiteral("codprof")) : cod;
    p.fonte = c.value(QStringLiteral("fonte"));
    p.obs = c.value(QStringLiteral("obs"));
    DadosProf::Altera(dono(), mostrada, p);
    // The id is not edited, so the key returned is the one the row already had.
    return mostrada.value(QStringLiteral("idprofissao"));
}

void frmProf::elimina(const LinhaGuardada &mostrada) { DadosProf::Elimina(dono(), mostrada); }
