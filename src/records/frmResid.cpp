/*
 * Shows and edits the residences of an owner, an individual or a family, by filling in the hooks
 * of JanelaRegistos. A row travels as a LinhaGuardada keyed by column name: leLinhas reads the
 * rows, textosLinha and mostraCampos turn one into grid texts and fields, and camposAEscrever
 * builds one back from the fields. deCampos then converts it for DadosResid. The reference date
 * identifies a row within its owner, so valida rejects a second residence on the same date.
 */
#include "records/frmResid.h"
#include "core/RegistoMostrado.h"
#include "ui_frmResid.h"
#include "records/DadosResid.h"
#include "records/RegrasRegistos.h"
#include "core/Datas.h"
#include "core/Locais.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "places/frmLocalizacao.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

PoliticaRegistos politica()
{
    PoliticaRegistos p;
    p.inicial = PoliticaRegistos::Mostra::Primeira;
    // After an insert, and after cancelling one, the latest residence.
    p.aposInsercao = PoliticaRegistos::Mostra::Ultima;
    p.aposCancelarInsercao = PoliticaRegistos::Mostra::Ultima;
    p.aposAlteracao = PoliticaRegistos::Mostra::MesmaLinha;
    p.semLinhasDesligaAltElim = true;
    p.perguntaAntesDaGuarda = true;
    p.moveParaCanto = true;
    return p;
}

// The names read here must match those camposAEscrever writes: the values are looked up by text,
// so the compiler would not notice a difference.
DadosResid::Residencia deCampos(const LinhaGuardada &c)
{
    DadosResid::Residencia r;
    r.dataref = c.value(QStringLiteral("dataref"));
    r.datafixa = SimGuardado(c.value(QStringLiteral("datafixa")));
    r.localresid = c.value(QStringLiteral("localresid"));
    r.tipolocal = c.value(QStringLiteral("tipolocal"));
    r.fonte = c.value(QStringLiteral("fonte"));
    r.obs = c.value(QStringLiteral("obs"));
    return r;
}

}

frmResid::frmResid() : JanelaRegistos(QStringLiteral("frmResid"), politica()), ui(std::make_unique<Ui::frmResid>())
{
    ui->setupUi(this);
    // Needs setupUi first, because the widgets passed here exist only after it.
    liga(ui->dtgResid, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair, ui->mskData, ui->chkDF, {ui->cmbLoc, ui->txtFonte, ui->txtObs}, {ui->cmdLoc});
    connect(ui->cmdLoc, &QPushButton::clicked, this, &frmResid::cmdLoc_Click);
}

frmResid::~frmResid() = default;

QString frmResid::localMostrado() const { return ui->cmbLoc->currentText(); }

frmResid *frmResid::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmResid>(dono, abridor); }

void frmResid::Form_Load()
{
    PreencheLocais(ui->cmbLoc);
    ui->cmbLoc->model()->sort(0);
    // Filling an empty QComboBox can select its first item; -1 leaves no place chosen, so valida
    // can notice a missing one.
    ui->cmbLoc->setCurrentIndex(-1);
}

void frmResid::donoMudou()
{
    // Any type other than "f" is treated as an individual. A family has no name to show, so its
    // name box is emptied and hidden.
    const bool familia = dono().tipo == QStringLiteral("f");
    // The caption is read by the main menu's "Passaportes".
    setCaption(familia ? QStringLiteral("Residências da família") : QStringLiteral("Residências do indivíduo"));
    ui->Label2->setText(familia ? QStringLiteral("Família") : QStringLiteral("Indivíduo"));
    ui->txtNum->setText(QString::number(dono().numero));
    ui->txtNome->setText(familia ? QString() : dono().nome);
    ui->txtNome->setVisible(!familia);
}

QList<LinhaGuardada> frmResid::leLinhas() { return DadosResid::Residencias(dono().numero, dono().tipo); }

// insere and altera return this same value, so the row just written can be recognised by its key.
QVariant frmResid::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("dataref")); }

QStringList frmResid::cabecalhos() const
{
    return {QStringLiteral("Data de Referência"), QStringLiteral("Residência")};
}

QList<int> frmResid::largurasTwips() const { return {1600, -1}; }

QStringList frmResid::textosLinha(const LinhaGuardada &l) const
{
    // One text per heading of cabecalhos, in the same order. Asterisks are taken out of the grid
    // text only; the row itself is not changed.
    return {Datas::Resumo(l.value(QStringLiteral("dataref"))),
            NomeLocal(l.value(QStringLiteral("localresid")), l.value(QStringLiteral("tipolocal")))
                .remove(QLatin1Char('*'))};
}

void frmResid::limpaCampos()
{
    ui->mskData->limpa();
    ui->chkDF->setChecked(false);
    TiraItensAvulsos(ui->cmbLoc);
    // Comes after the removal of items, since a QComboBox that loses its current item may select a
    // neighbour.
    ui->cmbLoc->setCurrentIndex(-1);
    ui->txtFonte->clear();
    ui->txtObs->clear();
}

void frmResid::mostraCampos(const LinhaGuardada &l)
{
    ui->mskData->setText(Datas::IsoParaMascara(l.value(QStringLiteral("dataref"))));
    ui->chkDF->setChecked(SimGuardado(l.value(QStringLiteral("datafixa"))));
    MostraLocalGuardado(ui->cmbLoc, l.value(QStringLiteral("localresid")), l.value(QStringLiteral("tipolocal")));
    ui->txtFonte->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("fonte"))));
    ui->txtObs->setPlainText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("obs"))));
}

bool frmResid::valida(Estado comando)
{
    if (ui->cmbLoc->currentText().trimmed().isEmpty()) {
        plat::MsgInfo(QStringLiteral("Deve indicar o local da residência!"));
        ui->cmbLoc->setFocus();
        return false;
    }
    if (Datas::Vazia(ui->mskData->Text())) {
        plat::MsgInfo(RegrasRegistos::MsgSemData);
        ui->mskData->setFocus();
        return false;
    }
    // With no rows listed there is no date to clash with, so the query is skipped.
    if (linhas() == 0)
        return true;
    // When altering, the row's own stored date is passed as the exception: a row dated 1850-03-12,
    // saved with only its source changed, must not clash with itself. An insert passes a null
    // value.
    const QVariant excepto = comando == Estado::Alterando && linhaMostrada()
                                 ? linhaMostrada()->value(QStringLiteral("dataref"))
                                 : QVariant();
    if (DadosResid::ContaMesmaData(dono().numero, dono().tipo, Datas::MascaraParaIso(ui->mskData->Text()), excepto) != 0) {
        plat::MsgInfo(QStringLiteral("Não pode indicar duas residências para uma mesma data de referência!"));
        ui->mskData->setFocus();
        return false;
    }
    return true;
}

// The reverse of mostraCampos: the masked date goes back to ISO and the check box becomes 1 or 0.
// Place code and type come from one LocalAGravar result, so they stay a matching pair.
LinhaGuardada frmResid::camposAEscrever() const
{
    const LocalEscrito l = LocalAGravar(ui->cmbLoc);
    return {{QStringLiteral("dataref"), Datas::MascaraParaIso(ui->mskData->Text())},
            {QStringLiteral("datafixa"), ui->chkDF->isChecked() ? 1 : 0},
            {QStringLiteral("localresid"), l.codigo},
            {QStringLiteral("tipolocal"), l.tipo},
            {QStringLiteral("fonte"), TextoOuNulo(ui->txtFonte->text())},
            {QStringLiteral("obs"), TextoOuNulo(ui->txtObs->toPlainText())}};
}

QVariant frmResid::insere()
{
    const DadosResid::Residencia r = deCampos(camposAEscrever());
    DadosResid::Insere(dono(), r);
    return r.dataref;
}

// The row as it was shown goes along with the new values, because the date, which is the key, may
// itself have changed. The new date is returned for that reason.
QVariant frmResid::altera(const LinhaGuardada &mostrada)
{
    const DadosResid::Residencia r = deCampos(valoresAEscrever());
    DadosResid::Altera(dono(), mostrada, r);
    return r.dataref;
}

void frmResid::elimina(const LinhaGuardada &mostrada) { DadosResid::Elimina(dono(), mostrada); }

void frmResid::cmdLoc_Click()
{
    Trap([&] { PedidoLocal::Abre(this, PedidoLocal::Residencia); });
}

// The origin number is ignored because this window has a single place box to fill.
void frmResid::RecebeLocal(short, const QString &nome, const QString &tipo, const QString &codigo)
{
    PedidoLocal::Selecciona(ui->cmbLoc, nome, tipo, codigo);
}

void frmResid::LocaisMudaram() { RepreencheLocais(ui->cmbLoc); }
