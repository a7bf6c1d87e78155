/*
 * Holds two separate edits for one owner: the passports, which follow the commands of
 * JanelaRegistos, and the physical traits, which have their own button. The caption of cmdE is the
 * state of the traits edit: Editar at rest, ConfCanc while the fields are open, and ocupada and
 * donoMudou both read it. mostraTracos keeps the traits as stored and as the boxes gave them, and
 * cmdE_Click compares against the second to find what was edited. For passports, valida must pass
 * before insere or altera writes through DadosPass.
 */
#include "records/frmPass.h"
#include "core/RegistoMostrado.h"
#include "ui_frmPass.h"
#include "records/DadosPass.h"
#include "records/RegrasRegistos.h"
#include "core/Combos.h"
#include "core/Datas.h"
#include "core/ProtocoloPesquisa.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "places/frmLocalizacao.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

const QString MsgAltura =
    QStringLiteral("A altura deve ser um número inteiro de centímetros, até 300 (ou ficar em branco)!");
const QString MsgNumero = QStringLiteral("O nº do passaporte deve ser um número inteiro maior que zero!");

PoliticaRegistos politica()
{
    PoliticaRegistos p;
    p.inicial = PoliticaRegistos::Mostra::Ultima;
    p.aposInsercao = PoliticaRegistos::Mostra::Chave;
    p.aposCancelarInsercao = PoliticaRegistos::Mostra::Anterior;
    // The number is the key and can itself be altered, so the row is found again by the new key
    // that altera returns.
    p.aposAlteracao = PoliticaRegistos::Mostra::Chave;
    p.pintaGrelha = false;
    // With the check on leaving the box turned off, valida tests the format of the date itself.
    p.verificaDataAoSair = false;
    return p;
}

}

frmPass::frmPass() : JanelaRegistos(QStringLiteral("frmPass"), politica()), ui(std::make_unique<Ui::frmPass>())
{
    ui->setupUi(this);
    setRecusaFecho(true);
    ui->cmbDados_0->addItems({QStringLiteral("  "), QStringLiteral("Alta"), QStringLiteral("Baixa"), QStringLiteral("Média")});
    // QComboBox selects the first item added to an empty list; -1 takes that selection off. The
    // item of two blanks remains a choice of its own, different from no selection, which
    // tracosNosCampos gives as an empty text.
    ui->cmbDados_0->setCurrentIndex(-1);
    // The null pointer stands where frmAssinatura and frmProf pass chkDF; passports have no such
    // box.
    liga(ui->flgPass, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdF, ui->mskData, nullptr, {ui->txtDados_0, ui->cmbDados_1, ui->txtOutras_1}, {}, {ui->cmdE});
    modoTracos(false);
    connect(ui->cmdLoc, &QPushButton::clicked, this, &frmPass::cmdLoc_Click);
    connect(ui->cmdE, &QPushButton::clicked, this, &frmPass::cmdE_Click);
}

frmPass::~frmPass() = default;

frmPass *frmPass::Abre(const Dono &dono, Janela *quemAbriu)
{
    // abreJanela gets a null opener; the caller is named only to setDevolveA, and only when a
    // window was returned.
    frmPass *j = abreJanela<frmPass>(dono, nullptr);
    if (j && quemAbriu)
        j->setDevolveA(quemAbriu);
    return j;
}

// An unconfirmed traits edit keeps the owner as much as a passport command.
bool frmPass::ocupada() const { return JanelaRegistos::ocupada() || ui->cmdE->text() == ConfCanc; }

void frmPass::Form_Load()
{
    ui->cmbDados_1->addItems(DadosPass::ListaDestinos());
    ui->cmbDados_1->setCurrentIndex(-1);
}

void frmPass::JuntaDestino(const QString &item)
{
    // In an empty list addItem would select the new item: the index goes from -1 to 0 and is put
    // back to -1. In a filled list the item goes to the end, so the remembered index still names
    // the same place.
    const int antes = ui->cmbDados_1->currentIndex();
    ui->cmbDados_1->addItem(item);
    ui->cmbDados_1->setCurrentIndex(antes);
}

void frmPass::donoMudou()
{
    ui->Label2_1->setText(QString::number(dono().numero));
    ui->Label2_2->setText(dono().nome);
    // The same owner, changed meanwhile: traits being edited stay, to be
    // confirmed again.
    if (m_tracosDe == dono().numero && ui->cmdE->text() != Editar)
        return;
    // Reached for another owner, or when no traits edit is open. An edit left from the previous
    // owner is dropped, so its texts cannot be confirmed for the new one.
    ui->cmdE->setText(Editar);
    modoTracos(false);
    mostraTracos();
}

// ---- Passports -------------------------------------------------------------

QList<LinhaGuardada> frmPass::leLinhas() { return DadosPass::Passaportes(dono().numero); }

QVariant frmPass::chave(const LinhaGuardada &l) const { return l.value(QStringLiteral("npass")); }

QStringList frmPass::cabecalhos() const { return {QStringLiteral("Nº Pass."), QStringLiteral("Destino")}; }

QList<int> frmPass::largurasTwips() const { return {1500, -1}; }

QStringList frmPass::textosLinha(const LinhaGuardada &l) const
{
    return {l.value(QStringLiteral("npass")).toString(),
            NomeLocal(l.value(QStringLiteral("localdestino")), l.value(QStringLiteral("tipolocaldest")))};
}

void frmPass::limpaCampos()
{
    ui->txtDados_0->clear();
    ui->txtOutras_1->clear();
    TiraItensAvulsos(ui->cmbDados_1);
    // The selection is cleared after the extra items are removed, because removing the current
    // item makes QComboBox move to another one.
    ui->cmbDados_1->setCurrentIndex(-1);
    ui->mskData->limpa();
}

void frmPass::mostraCampos(const LinhaGuardada &l)
{
    ui->txtDados_0->setText(l.value(QStringLiteral("npass")).toString());
    ui->mskData->setText(Datas::IsoParaMascara(l.value(QStringLiteral("dataref"))));
    MostraLocalGuardado(ui->cmbDados_1, l.value(QStringLiteral("localdestino")), l.value(QStringLiteral("tipolocaldest")));
    ui->txtOutras_1->setPlainText(l.value(QStringLiteral("obs")).toString());
}

QWidget *frmPass::primeiroCampo() const { return ui->txtDados_0; }

// The checks run from the cheapest to the database search, and the first failure shows its
// message, puts the focus on its box and stops. An empty number is refused even when the stored
// one would otherwise be exempt from the number check.
bool frmPass::valida(Estado comando)
{
    if (ui->txtDados_0->text().trimmed().isEmpty()) {
        plat::MsgInfo(QStringLiteral("Deve indicar o nº do passaporte!"));
        ui->txtDados_0->setFocus();
        return false;
    }
    if (Datas::Vazia(ui->mskData->Text())) {
        plat::MsgInfo(RegrasRegistos::MsgSemData);
        ui->mskData->setFocus();
        return false;
    }
    // The number is checked only when typed: a stored one the window would
    // not take is written back as it is.
    const bool numeroEditado = editado(QStringLiteral("npass"), numeroNaCaixa());
    // What the database no longer refuses by itself.
    if (numeroEditado && !RegrasRegistos::LeNumeroPassaporte(ui->txtDados_0->text())) {
        plat::MsgInfo(MsgNumero);
        ui->txtDados_0->setFocus();
        return false;
    }
    if (!Datas::Valida(ui->mskData->Text())) {
        plat::MsgInfo(RegrasRegistos::MsgData);
        ui->mskData->setFocus();
        return false;
    }
    // An unedited number is the one this passport already has, so there is nothing to search for.
    if (!numeroEditado)
        return true;
    // Can be read without a test, since an edited number that does not parse was refused above.
    const qint64 n = *RegrasRegistos::LeNumeroPassaporte(ui->txtDados_0->text());
    // When altering, the shown passport's own number is left out of the search: changing 12 to 15
    // looks for a 15 among the owner's passports other than 12. When inserting, nothing is left
    // out.
    const QVariant excepto =
        comando == Estado::Alterando && linhaMostrada() ? linhaMostrada()->value(QStringLiteral("npass")) : QVariant();
    if (DadosPass::TemNumero(dono().numero, n, excepto)) {
        plat::MsgInfo(QStringLiteral("O indivíduo já tem um passaporte com o nº %1!").arg(n));
        ui->txtDados_0->setFocus();
        return false;
    }
    return true;
}

QVariant frmPass::numeroNaCaixa() const
{
    // "12" gives the number 12, while "0" or "abc" stays as text, since a passport number must be
    // above 0. This is the value both valida and camposAEscrever use, so the edit test and the
    // write agree.
    const auto n = RegrasRegistos::LeNumeroPassaporte(ui->txtDados_0->text());
    return n ? QVariant(*n) : QVariant(ui->txtDados_0->text());
}

LinhaGuardada frmPass::camposAEscrever() const
{
    // Code and type come from one reading of the destination box and must be written together, as
    // a code is looked up with its type when the row is shown.
    const LocalEscrito l = LocalAGravar(ui->cmbDados_1);
    return {{QStringLiteral("npass"), numeroNaCaixa()},
            {QStringLiteral("dataref"), Datas::MascaraParaIso(ui->mskData->Text())},
            {QStringLiteral("localdestino"), l.codigo},
            {QStringLiteral("tipolocaldest"), l.tipo},
            {QStringLiteral("obs"), TextoOuNulo(ui->txtOutras_1->toPlainText())}};
}

// Common to insere, which passes the boxes as they are, and altera, which passes the values after
// unedited ones are settled.
static DadosPass::Passaporte deCampos(const LinhaGuardada &c)
{
    DadosPass::Passaporte p;
    p.npass = c.value(QStringLiteral("npass"));
    p.dataref = c.value(QStringLiteral("dataref"));
    p.localdestino = c.value(QStringLiteral("localdestino"));
    p.tipolocaldest = c.value(QStringLiteral("tipolocaldest"));
    p.obs = c.value(QStringLiteral("obs"));
    return p;
}

QVariant frmPass::insere()
{
    const DadosPass::Passaporte p = deCampos(camposAEscrever());
    DadosPass::Insere(dono(), p);
    // The key is the number typed, so it is known without asking the database.
    return p.npass;
}

QVariant frmPass::altera(const LinhaGuardada &mostrada)
{
    const DadosPass::Passaporte p = deCampos(valoresAEscrever());
    DadosPass::Altera(dono(), mostrada, p);
    // Returns the new number; `mostrada` still holds the old one.
    return p.npass;
}

void frmPass::elimina(const LinhaGuardada &mostrada) { DadosPass::Elimina(dono(), mostrada); }

void frmPass::cmdLoc_Click()
{
    // The choice comes back through RecebeLocal.
    Trap([&] { PedidoLocal::Abre(this, PedidoLocal::Passaporte); });
}

void frmPass::RecebeLocal(short, const QString &nome, const QString &tipo, const QString &codigo)
{
    PedidoLocal::Selecciona(ui->cmbDados_1, nome, tipo, codigo);
}

void frmPass::LocaisMudaram() { RepreencheLocais(ui->cmbDados_1); }

// ---- Physical traits -------------------------------------------------------

LinhaGuardada frmPass::tracosNosCampos() const
{
    // No item selected writes the empty text, not Null.
    return {{QStringLiteral("estatura"), ui->cmbDados_0->currentIndex() >= 0 ? ui->cmbDados_0->currentText() : QString()},
            {QStringLiteral("altura"), ui->txtDados_1->text()},
            {QStringLiteral("cFisicas"), ui->txtOutras_0->toPlainText()}};
}

void frmPass::mostraTracos()
{
    m_tracos = DadosPass::Tracos(dono().numero);
    m_tracosDe = dono().numero;
    const QString estatura = m_tracos.value(QStringLiteral("estatura")).toString();
    // Extra items added for an earlier stature go first, or findText could match one of them and
    // they would pile up from owner to owner.
    TiraItensAvulsos(ui->cmbDados_0);
    const int i = estatura.isEmpty() ? -1 : ui->cmbDados_0->findText(estatura);
    // A stature none of the items names stays shown as stored.
    if (i < 0 && !estatura.isEmpty())
        JuntaItemAvulso(ui->cmbDados_0, estatura);
    else
        ui->cmbDados_0->setCurrentIndex(i);
    const QVariant altura = m_tracos.value(QStringLiteral("altura"));
    ui->txtDados_1->setText(altura.isNull() ? QString() : altura.toString());
    ui->txtOutras_0->setPlainText(m_tracos.value(QStringLiteral("cFisicas")).toString());
    // Taken last and from the boxes, not from m_tracos, because the two can differ: a Null height
    // is shown as an empty text. Only a difference from this snapshot counts as an edit.
    m_tracosMostrados = tracosNosCampos();
}

void frmPass::modoTracos(bool edicao)
{
    // The list type is spelled out because the three pointers have different classes and would not
    // deduce to one.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->cmbDados_0, ui->txtDados_1, ui->txtOutras_0}) {
        BloqueiaCampo(w, !edicao);
        PintaCampo(w, edicao ? Modos::CorEdi : Modos::CorCons);
    }
}

void frmPass::cmdE_Click()
{
    Trap([&] {
        if (ui->cmdE->text() == Editar) {
            // No traits edit starts while a search is under way.
            if (ProtocoloPesquisa::EmPesquisa())
                return;
            ui->cmdE->setText(ConfCanc);
            modoTracos(true);
            comecaTrabalho();
            return;
        }
        if (plat::MsgBox(QStringLiteral("Deseja realmente confirmar as alterações?"), plat::Botoes::SimNao)
            == plat::Resposta::Sim) {
            LinhaGuardada v = tracosNosCampos();
            // Compares text with text, so it must come before the height in `v` is replaced by the
            // number read.
            const bool alturaEditada = v.value(QStringLiteral("altura")) != m_tracosMostrados.value(QStringLiteral("altura"));
            const auto altura = RegrasRegistos::LeAltura(ui->txtDados_1->text());
            if (alturaEditada && !altura) {
                // "300" passes and "301" ends here. Returning keeps the fields open and the button
                // on ConfCanc, so the typed traits are not lost; a failed write below does the
                // same.
                plat::MsgInfo(MsgAltura);
                ui->txtDados_1->setFocus();
                return;
            }
            if (alturaEditada)
                v[QStringLiteral("altura")] = *altura;
            // What was not edited is written back as stored.
            MantemNaoEditados(v, m_tracosMostrados, m_tracos);
            // Always this window's own individual, whatever frmInd shows now.
            if (!escreve([&] {
                    DadosPass::GravaTracos(dono(), v.value(QStringLiteral("estatura")), v.value(QStringLiteral("altura")),
                                           v.value(QStringLiteral("cFisicas")));
                }))
                return;
        }
        // Both a finished write and any answer other than yes end here: the traits are read again
        // from the database, which shows what was written or throws the edits away.
        mostraTracos();
        modoTracos(false);
        ui->cmdE->setText(Editar);
    });
}
