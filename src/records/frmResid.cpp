#include "records/frmResid.h"
#include "ui_frmResid.h"
#include "records/DadosResid.h"
#include "records/RegrasRegistos.h"
#include "core/Datas.h"
#include "core/Globais.h"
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

DadosResid::Residencia deCampos(const LinhaGuardada &c)
{
    DadosResid::Residencia r;
    r.dataref = c.value(QStringLiteral("dataref"));
    r.datafixa = c.value(QStringLiteral("datafixa")).toInt() != 0;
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
    Label2 = ui->Label2;
    txtNum = ui->txtNum;
    txtNome = ui->txtNome;
    dtgResid = ui->dtgResid;
    mskData = ui->mskData;
    chkDF = ui->chkDF;
    cmbLoc = ui->cmbLoc;
    cmdLoc = ui->cmdLoc;
    txtFonte = ui->txtFonte;
    txtObs = ui->txtObs;
    cmdIns = ui->cmdIns;
    cmdAlt = ui->cmdAlt;
    cmdElim = ui->cmdElim;
    cmdSair = ui->cmdSair;
    liga(dtgResid, cmdIns, cmdAlt, cmdElim, cmdSair, mskData, chkDF, {cmbLoc, txtFonte, txtObs}, {cmdLoc});
    connect(cmdLoc, &QPushButton::clicked, this, &frmResid::cmdLoc_Click);
}

frmResid::~frmResid() = default;

frmResid *frmResid::Abre(const Dono &dono, QWidget *abridor) { return abreJanela<frmResid>(dono, abridor); }

void frmResid::Form_Load()
{
    PreencheLocais(cmbLoc);
    cmbLoc->model()->sort(0);
    cmbLoc->setCurrentIndex(-1);
}

void frmResid::donoMudou()
{
    const bool familia = dono().tipo == QStringLiteral("f");
    // The caption is read by the main menu's "Passaportes".
    setCaption(familia ? QStringLiteral("Residências da família") : QStringLiteral("Residências do indivíduo"));
    Label2->setText(familia ? QStringLiteral("Família") : QStringLiteral("Indivíduo"));
    txtNum->setText(QString::number(dono().numero));
    txtNome->setText(familia ? QString() : dono().nome);
    txtNome->setVisible(!familia);
    OrigemResid = familia ? 1 : 2;
}

QList<LinhaGuardada> frmResid::leLinhas() { return DadosResid::Residencias(dono().numero, dono().tipo); }

QVariant frmResid::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("dataref")); }

QStringList frmResid::cabecalhos() const
{
    return {QStringLiteral("Data de Referência"), QStringLiteral("Residência")};
}

QList<int> frmResid::largurasTwips() const { return {1600, -1}; }

QStringList frmResid::textosLinha(const LinhaGuardada &l) const
{
    return {Datas::Resumo(l.value(QStringLiteral("dataref"))),
            NomeLocal(l.value(QStringLiteral("localresid")), l.value(QStringLiteral("tipolocal")))
                .remove(QLatin1Char('*'))};
}

void frmResid::limpaCampos()
{
    mskData->limpa();
    chkDF->setChecked(false);
    TiraItensAvulsos(cmbLoc);
    cmbLoc->setCurrentIndex(-1);
    txtFonte->clear();
    txtObs->clear();
}

void frmResid::mostraCampos(const LinhaGuardada &l)
{
    mskData->setText(Datas::IsoParaMascara(l.value(QStringLiteral("dataref"))));
    chkDF->setChecked(l.value(QStringLiteral("datafixa")).toInt() != 0);
    MostraLocalGuardado(cmbLoc, l.value(QStringLiteral("localresid")), l.value(QStringLiteral("tipolocal")));
    txtFonte->setText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("fonte"))));
    txtObs->setPlainText(RegrasRegistos::TextoMostrado(l.value(QStringLiteral("obs"))));
}

bool frmResid::valida(Estado comando)
{
    if (cmbLoc->currentText().trimmed().isEmpty()) {
        plat::MsgInfo(QStringLiteral("Deve indicar o local da residência!"));
        cmbLoc->setFocus();
        return false;
    }
    if (Datas::Vazia(mskData->Text())) {
        plat::MsgInfo(RegrasRegistos::MsgSemData);
        mskData->setFocus();
        return false;
    }
    if (linhas() == 0)
        return true;
    const QVariant excepto = comando == Estado::Alterando && linhaMostrada()
                                 ? linhaMostrada()->value(QStringLiteral("dataref"))
                                 : QVariant();
    if (DadosResid::ContaMesmaData(dono().numero, dono().tipo, Datas::MascaraParaIso(mskData->Text()), excepto) != 0) {
        plat::MsgInfo(QStringLiteral("Não pode indicar duas residências para uma mesma data de referência!"));
        mskData->setFocus();
        return false;
    }
    return true;
}

LinhaGuardada frmResid::camposAEscrever() const
{
    const LocalEscrito l = LocalAGravar(cmbLoc);
    return {{QStringLiteral("dataref"), Datas::MascaraParaIso(mskData->Text())},
            {QStringLiteral("datafixa"), chkDF->isChecked() ? 1 : 0},
            {QStringLiteral("localresid"), l.codigo},
            {QStringLiteral("tipolocal"), l.tipo},
            {QStringLiteral("fonte"), RegrasRegistos::TextoOuNulo(txtFonte->text())},
            {QStringLiteral("obs"), RegrasRegistos::TextoOuNulo(txtObs->toPlainText())}};
}

QVariant frmResid::insere()
{
    const DadosResid::Residencia r = deCampos(camposAEscrever());
    DadosResid::Insere(dono(), r);
    return r.dataref;
}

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

void frmResid::RecebeLocal(short, const QString &nome, const QString &tipo, const QString &codigo)
{
    PedidoLocal::Selecciona(cmbLoc, nome, tipo, codigo);
}

void frmResid::LocaisMudaram() { RepreencheLocais(cmbLoc); }
