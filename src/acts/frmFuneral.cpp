/*
 * Reads, edits and stores the funeral columns of one individual. Abre fixes the owner (m_dono,
 * m_nind), and mostra fills the boxes and takes a snapshot in m_mostrado, against which edits are
 * later told apart. One pair of buttons serves both modes, as aplicaModo turns edit and close into
 * confirm and cancel. The priest is not typed: he is asked of the individual window and comes back
 * through RecebeIndividuo, which also notes the pick in m_escolhidos. A refused write goes through
 * recusa, which rereads the row and lays the user's edits over it again.
 */
#include "acts/frmFuneral.h"
#include "ui_frmFuneral.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "core/RegistoMostrado.h"
#include "records/RegrasRegistos.h"
#include "platform/Dialogos.h"
#include "platform/Pedido.h"

frmFuneral::frmFuneral() : Janela(QStringLiteral("frmFuneral")), ui(std::make_unique<Ui::frmFuneral>())
{
    ui->setupUi(this);
    RefazComboCodigos(ui->cmbFuncao, QStringLiteral("FunPa"));
    LigaComboCodigos(ui->cmbFuncao, QStringLiteral("FunPa"));
    connect(ui->cmdE, &QPushButton::clicked, this, &frmFuneral::cmdE_Click);
    connect(ui->cmdF, &QPushButton::clicked, this, &frmFuneral::cmdF_Click);
    connect(ui->cmdIrpara, &QPushButton::clicked, this, &frmFuneral::cmdIrpara_Click);
}

frmFuneral::~frmFuneral() = default;

// A caller cannot assume that the window returned shows nind: one already open comes back with the
// individual it had. The owner is read before the window is loaded, so an individual who is not
// stored leaves no empty window behind.
frmFuneral *frmFuneral::Abre(qint64 nind, const QString &nome, Janela *abridor)
{
    if (nind <= 0)
        return nullptr;
    // One funeral at a time: it comes forward, or, while it waits for a
    // priest, the individual window does, the user told what to do there.
    if (auto *j = Janelas::obter<frmFuneral>()) {
        Pedido::TrazATerminar(j);
        return j;
    }
    (void)nome;   // the name as stored
    const std::optional<Dono> dono = Donos::Le(QStringLiteral("i"), nind);
    if (!dono) {
        plat::MsgInfo(Donos::MsgNaoGuardado(QStringLiteral("i"), nind));
        return nullptr;
    }
    auto *j = Janelas::carregar<frmFuneral>();
    j->m_dono = *dono;
    j->m_nind = nind;
    j->ui->txtNind->setText(QString::number(nind));
    j->ui->txtNome->setText(dono->nome);
    j->aplicaModo(false);
    j->mostra();
    j->setAbridor(abridor);
    // The opener is made inactive only here, after the checks that return early, so a refusal
    // never leaves it blocked.
    if (abridor)
        abridor->setActiva(false);
    j->Mostrar();
    return j;
}

void frmFuneral::mostra()
{
    const LinhaGuardada f = DadosActos::LeFuneral(m_nind);
    auto v = [&f](const char *coluna) { return f.value(QString::fromLatin1(coluna)); };
    ui->txtNindP->setText(v("primpadreobito").isNull() ? QString() : v("primpadreobito").toString());
    // Loose items are taken out and the choice is cleared first; otherwise a null function would
    // leave the previous one on show.
    TiraItensAvulsos(ui->cmbFuncao);
    ui->cmbFuncao->setCurrentIndex(-1);
    if (!v("funcprimpobito").isNull())
        MostraValorGuardado(ui->cmbFuncao, v("funcprimpobito"));
    ui->txtMort->setPlainText(RegrasRegistos::TextoMostrado(v("mortalha")));
    ui->txtIgreja->setPlainText(RegrasRegistos::TextoMostrado(v("igreja")));
    ui->txtEnterro->setPlainText(RegrasRegistos::TextoMostrado(v("enterro")));
    // Comes after the last box is filled, because the snapshot is given a reader of the boxes next
    // to the stored row. The picks are dropped as well: the priest in the box is now the stored
    // one.
    m_mostrado.mostrou(f, [this] { return campos(); });
    m_escolhidos.clear();
}

LinhaGuardada frmFuneral::campos() const
{
    return {{QStringLiteral("primpadreobito"), Actos::NumeroDaCaixa(ui->txtNindP->text())},
            {QStringLiteral("funcprimpobito"), Actos::CodigoDe(ui->cmbFuncao)},
            {QStringLiteral("mortalha"), TextoOuNulo(ui->txtMort->toPlainText())},
            {QStringLiteral("igreja"), TextoOuNulo(ui->txtIgreja->toPlainText())},
            {QStringLiteral("enterro"), TextoOuNulo(ui->txtEnterro->toPlainText())}};
}

bool frmFuneral::textosCabem(const LinhaGuardada &c)
{
    // Only a text the user edited is measured: a longer one stored before
    // is written back as it is.
    const struct {
        const char *coluna;
        int maximo;
        QPlainTextEdit *caixa;
        QString msg;
    } textos[] = {{"mortalha", 100, ui->txtMort, QStringLiteral("A mortalha leva até 100 caracteres!")},
                  {"igreja", 255, ui->txtIgreja, QStringLiteral("A igreja leva até 255 caracteres!")},
                  {"enterro", 255, ui->txtEnterro, QStringLiteral("O enterro leva até 255 caracteres!")}};
    for (const auto &t : textos) {
        const QString coluna = QString::fromLatin1(t.coluna);
        // The limit itself is allowed: a shroud text of 100 characters passes and one of 101 is
        // refused. The loop stops at the first text that is too long, so the user gets one message
        // at a time.
        if (m_mostrado.editado(c, coluna) && RegrasRegistos::Caracteres(c.value(coluna).toString()) > t.maximo) {
            plat::MsgInfo(t.msg);
            t.caixa->setFocus();
            return false;
        }
    }
    return true;
}

void frmFuneral::aplicaModo(bool edicao)
{
    // Tested before m_edicao takes its new value, so the work is begun only on the step from
    // showing to editing.
    if (edicao && !m_edicao)
        comecaTrabalho();
    m_edicao = edicao;
    // Read only in both modes: a number typed by hand would have no entry in m_escolhidos to go
    // with it.
    ui->txtNindP->setReadOnly(true);
    ui->cmbFuncao->setEnabled(edicao);
    for (QPlainTextEdit *t : {ui->txtMort, ui->txtIgreja, ui->txtEnterro})
        t->setReadOnly(!edicao);
    const QString cor = edicao ? QStringLiteral("background-color: #C0C0FF;") : QString();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->txtNindP, ui->cmbFuncao, ui->txtMort, ui->txtIgreja, ui->txtEnterro})
        w->setStyleSheet(cor);
    ui->cmdIrpara->setEnabled(edicao);
    ui->cmdE->setText(edicao ? Comandos::Confirmar : QStringLiteral("&Editar"));
    ui->cmdF->setText(edicao ? Comandos::Cancelar : QStringLiteral("&Fechar"));
}

void frmFuneral::cmdE_Click()
{
    Trap([&] {
        if (!m_edicao) {
            if (ProtocoloPesquisa::EmPesquisa())
                return;
            aplicaModo(true);
            ui->cmdIrpara->setFocus();
            return;
        }
        const LinhaGuardada c = campos();
        if (!textosCabem(c))
            return;
        const LinhaGuardada f = m_mostrado.aEscrever(c);
        // The row as it was shown goes along with the new values, so the write has both sides.
        // With no snapshot, an empty record takes its place.
        const LinhaGuardada mostrada = m_mostrado.guardada() ? *m_mostrado.guardada() : LinhaGuardada();
        if (EscritaConferida([&] { DadosActos::GravaFuneral(m_dono, mostrada, f, m_escolhidos); },
                             [this] { recusa(); })) {
            // Reached only when the write went through. mostra then rereads the row, which renews
            // the snapshot and clears the picks; after a refusal the window stays in edit mode.
            aplicaModo(false);
            mostra();
        }
    });
}

// What the user changed is copied out before mostra, which overwrites the boxes, the snapshot and
// m_escolhidos. With the shroud edited and the church not, the typed shroud returns over the fresh
// row while the church shows what is stored now. m_edicao is left alone, so the user can confirm
// again.
void frmFuneral::recusa()
{
    const std::optional<Dono> agora = Donos::Le(QStringLiteral("i"), m_nind);
    if (!agora) {
        Descarregar();
        return;
    }
    m_dono = *agora;
    ui->txtNome->setText(agora->nome);
    const LinhaGuardada c = campos();
    const auto editado = [&](const char *coluna) { return m_mostrado.editado(c, QString::fromLatin1(coluna)); };
    // A pick counts as an edit even when it gives the number already shown, so its entry in
    // m_escolhidos survives the reread.
    const bool padre = editado("primpadreobito") || !m_escolhidos.isEmpty(), funcao = editado("funcprimpobito");
    const Escolhidos escolhidos = m_escolhidos;
    const QString nindPadre = ui->txtNindP->text();
    const QVariant codigo = Actos::CodigoDe(ui->cmbFuncao);
    const QString textoFuncao = ui->cmbFuncao->currentText();
    QList<QPair<QPlainTextEdit *, QString>> textos;
    for (auto [caixa, coluna] : {std::pair{ui->txtMort, "mortalha"}, std::pair{ui->txtIgreja, "igreja"},
                                 std::pair{ui->txtEnterro, "enterro"}})
        if (editado(coluna))
            textos.append({caixa, caixa->toPlainText()});
    mostra();
    if (padre) {
        ui->txtNindP->setText(nindPadre);
        m_escolhidos = escolhidos;
    }
    // A choice without a code is found again by its text, the others by their code; positions are
    // not relied on, since mostra may have changed the items.
    if (funcao)
        ui->cmbFuncao->setCurrentIndex(codigo.isNull() ? ui->cmbFuncao->findText(textoFuncao)
                                                       : ui->cmbFuncao->findData(codigo));
    for (const auto &[caixa, texto] : textos)
        caixa->setPlainText(texto);
}

void frmFuneral::cmdF_Click()
{
    Trap([&] {
        if (!m_edicao) {
            Descarregar();
            return;
        }
        // Cancelling writes nothing: mostra reads the row again, and that discards both the typed
        // texts and the picks.
        aplicaModo(false);
        mostra();
    });
}

void frmFuneral::cmdIrpara_Click()
{
    Trap([&] {
        if (m_edicao)
            Actos::PedeIndividuo(this, Atribuir::PadreFuneral, ui->txtNindP->text().trimmed().toLongLong());
    });
}

// The priest is tested against the dates of the deceased, never of whoever
// the individual window shows after a pick.
QString frmFuneral::DataReferenciaDe(short) const { return DadosActos::DataDoFuneral(m_nind); }

// Puts the number in the box and the pick under the column name that campos uses for the same
// value. Nothing is stored until the user confirms. Any other destination is turned down with
// nothing changed.
bool frmFuneral::RecebeIndividuo(short destino, qint64 nind, const QString &)
{
    if (destino != Atribuir::PadreFuneral)
        return false;
    ui->txtNindP->setText(QString::number(nind));
    m_escolhidos.insert(QStringLiteral("primpadreobito"), Donos::Escolhido(nind));
    return true;
}

void frmFuneral::Form_Unload()
{
    Trap([&] {
        Actos::VoltaAoIndividuo({Atribuir::PadreFuneral}, m_nind);
    });
}
