/*
 * Shows and edits who took part in a baptism or a marriage: the participants in a grid and two
 * priests in a section of their own. The halves run apart, m_estado for the participant commands
 * and m_padresEmEdicao for the priests, each with its own snapshot; they share m_escolhidos, keyed
 * by column. m_tipoActo is 1 for a marriage, owned by a family, and 2 for a baptism, owned by an
 * individual. carrega sets the act and fills both halves. Writes go through EscritaConferida, and
 * a refusal rereads the owner before the user may try again.
 */
#include "acts/frmIntervenientes.h"
#include "ui_frmIntervenientes.h"
#include "acts/DadosActos.h"
#include "acts/GrelhaActos.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "families/frmFam.h"
#include "individuals/frmInd.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"
#include "platform/Pedido.h"
#include "records/RegrasRegistos.h"

namespace {
const QString Adicionar = QStringLiteral("a&Dicionar");
const QString Fechar = QStringLiteral("&Fechar");
// Not "ed&Itar": the insertion's "conf&Irmar" answers that letter.
const QString EditarPadres = QStringLiteral("edi&Tar");
// One label for both answers: the click asks a question, where yes confirms and no cancels.
const QString ConfCanc = QStringLiteral("&Conf./Canc.");
const QString MsgSemData =
    QStringLiteral("O acto não tem uma data válida: indique-a na ficha antes de acrescentar intervenientes.");

// Clears the choice first, so a null or invalid value shows as nothing chosen and not as the
// previous code.
void mostraCodigo(QComboBox *c, const QVariant &v)
{
    c->setCurrentIndex(-1);
    if (v.isValid() && !v.isNull())
        MostraValorGuardado(c, v);
}
}

// Position 0 goes with priest p1 and position 1 with p2, the order regraPadre relies on.
std::array<QPushButton *, 2> frmIntervenientes::cmdX() const { return {ui->cmdX_0, ui->cmdX_1}; }

// Bundles the participant's controls for the Actos functions that clear and fill them. The values
// go in by position, so a change of order here must match the struct.
Actos::CamposParticipante frmIntervenientes::camposParticipante() const
{
    return {ui->optassistente_0, ui->optassistente_1, ui->chkFalPai, ui->chkFalMae, ui->cmbEC, ui->cmbPar1, ui->cmbPar2, ui->txtObs};
}

frmIntervenientes::frmIntervenientes()
    : Janela(QStringLiteral("frmIntervenientes")), ui(std::make_unique<Ui::frmIntervenientes>())
{
    ui->setupUi(this);

    // The act's date comes from the opener's record and is never typed here.
    ui->mskData->setReadOnly(true);
    // People's numbers come in through RecebeIndividuo, which records the pick beside the number;
    // typing would change one without the other.
    ui->txtIndAss->setReadOnly(true);
    ui->txtIndP1->setReadOnly(true);
    ui->txtIndP2->setReadOnly(true);

    for (auto [c, cat] : {std::pair{ui->cmbEC, "EstCi"}, std::pair{ui->cmbPar1, "Paren"}, std::pair{ui->cmbPar2, "Paren"},
                          std::pair{ui->cmbFuncP1, "FunPa"}, std::pair{ui->cmbFuncP2, "FunPa"}}) {
        RefazComboCodigos(c, QString::fromLatin1(cat));
        LigaComboCodigos(c, QString::fromLatin1(cat));
    }

    connect(ui->cmdIns, &QPushButton::clicked, this, &frmIntervenientes::cmdIns_Click);
    connect(ui->cmdAlt, &QPushButton::clicked, this, &frmIntervenientes::cmdAlt_Click);
    connect(ui->cmdElim, &QPushButton::clicked, this, &frmIntervenientes::cmdElim_Click);
    connect(ui->cmdSair, &QPushButton::clicked, this, &frmIntervenientes::cmdSair_Click);
    connect(ui->cmdIndAss, &QPushButton::clicked, this, &frmIntervenientes::cmdIndAss_Click);
    connect(ui->cmdIndP1, &QPushButton::clicked, this, [this] { cmdIndP_Click(1); });
    connect(ui->cmdIndP2, &QPushButton::clicked, this, [this] { cmdIndP_Click(2); });
    connect(ui->cmdX_0, &QPushButton::clicked, this, [this] { cmdX_Click(0); });
    connect(ui->cmdX_1, &QPushButton::clicked, this, [this] { cmdX_Click(1); });
    connect(ui->cmdE, &QPushButton::clicked, this, &frmIntervenientes::cmdE_Click);
    // textChanged also fires when code sets the text, so a pick, a removal and mostraPadres all
    // bring the function box into line. It stays silent when the new text equals the old, which is
    // why some methods call regraPadre themselves.
    connect(ui->txtIndP1, &QLineEdit::textChanged, this, [this] { regraPadre(0); });
    connect(ui->txtIndP2, &QLineEdit::textChanged, this, [this] { regraPadre(1); });
    // Only the new row is taken from the signal. mostra blocks it while moving the cell itself.
    connect(ui->dtInterv, &QTableWidget::currentCellChanged, this, [this](int linha) { EscolheLinha(linha); });
}

frmIntervenientes::~frmIntervenientes() = default;

QString frmIntervenientes::letra() const { return DadosActos::LetraActo(m_tipoActo); }

// The birth date shown becomes the act's date, so without a valid one the window does not open.
// AbreCasamento has no such test: a marriage without a valid date opens with the date box empty,
// and cmdIns_Click then refuses new participants.
frmIntervenientes *frmIntervenientes::AbreBaptismo(frmInd *ind)
{
    if (!ind || ind->nindMostrado() <= 0 || !Datas::Valida(ind->dataNascimentoMostrada()))
        return nullptr;
    return Abre(2, ind->nindMostrado(), ind->nomeMostrado(), ind->dataNascimentoMostrada());
}

frmIntervenientes *frmIntervenientes::AbreCasamento(frmFam *fam)
{
    if (!fam || fam->familiaMostrada() <= 0)
        return nullptr;
    return Abre(1, fam->familiaMostrada(), QString(), fam->dataMostrada());
}

frmIntervenientes *frmIntervenientes::Abre(short tipoActo, qint64 entidade, const QString &nome, const QString &data)
{
    // Whatever is not 1 is treated as 2, so the rest of the class has just two cases to deal with.
    const short tipo = tipoActo == 1 ? 1 : 2;
    const QString tipoDono = tipo == 1 ? QStringLiteral("f") : QStringLiteral("i");
    auto *j = Janelas::obter<frmIntervenientes>();
    // The act already shown only comes forward. Another act takes the
    // window's place only when nothing is under way in it: a participant or
    // the priests being typed are never carried over to another act. Either
    // way, while it waits for an individual, the individual window comes
    // instead, and the user is told what to do there.
    if (j && j->m_tipoActo == tipo && j->m_entidade == entidade) {
        Pedido::TrazATerminar(j);
        return j;
    }
    if (j && (j->temPorConfirmar() || Atribuir::Requerente() == j)) {
        Pedido::TrazATerminar(j, Donos::MsgEmCurso(j, j->m_dono));
        return nullptr;
    }
    // Read before a window is loaded or refilled, so an owner who is not stored leaves the act on
    // show untouched.
    const std::optional<Dono> dono = Donos::Le(tipoDono, entidade);
    if (!dono) {
        plat::MsgInfo(Donos::MsgNaoGuardado(tipoDono, entidade));
        return nullptr;
    }
    (void)nome;   // the name as stored
    if (!j)
        j = Janelas::carregar<frmIntervenientes>();
    // An idle window is reused: carrega replaces the owner, the priests and the grid together.
    j->carrega(tipo, *dono, data);
    j->Mostrar();
    j->Activar();
    return j;
}

QList<Dono> frmIntervenientes::donosDetidos() const
{
    return m_dono.numero > 0 ? QList<Dono>{m_dono} : QList<Dono>{};
}

// Renews m_dono after a refused write, since the next attempt passes it along again. False means
// that the owner is gone and the window has been unloaded, so the caller must stop there and leave
// the fields alone.
bool frmIntervenientes::tomaDonoComoEsta()
{
    const std::optional<Dono> agora = Donos::Le(m_dono.tipo, m_dono.numero);
    if (!agora) {
        Descarregar();
        return false;
    }
    m_dono = *agora;
    ui->txtNome->setText(agora->nome);
    // The act's date is the owner's: a corrected birth or marriage date is
    // the one a new participant is stored on.
    const QString data = Datas::IsoParaMascara(
        agora->identidade.value(m_tipoActo == 1 ? QStringLiteral("datacasam") : QStringLiteral("datanasc")));
    // A date that is not valid empties the box, and an empty box blocks insertions.
    ui->mskData->setText(Datas::Valida(data) ? data : QString());
    return true;
}

// A deletion is asked from Repouso, so when refused it always reloads the grid. A refused
// insertion, or an alteration whose row still exists, leaves m_estado and the typed values as they
// are.
void frmIntervenientes::recusaParticipante()
{
    if (!tomaDonoComoEsta())
        return;
    // A row gone meanwhile (with its participant) leaves nothing to alter:
    // the act as it now is. Otherwise the command stays open on what was
    // typed, to be confirmed again.
    if (m_estado == Estado::Repouso
        || (m_estado == Estado::Alterando && !DadosActos::ExisteParticipante(m_ridMostrado))) {
        // Set before recarrega, which ends by applying m_estado: with the old value the controls
        // would go back into the command.
        m_estado = Estado::Repouso;
        recarrega(0);
    }
}

// mostraPadres replaces the boxes and the snapshot and drops the picks p1 and p2, so all of them
// are copied first. If p1 was picked as 12 and p2 left alone, p1 shows 12 again with its pick
// restored, while p2 shows whatever is stored now.
void frmIntervenientes::recusaPadres()
{
    if (!tomaDonoComoEsta())
        return;
    // What the user edited or picked stays, to be confirmed again; the rest
    // shows as stored now.
    const LinhaGuardada campos = valoresPadres();
    const Escolhidos escolhidos = m_escolhidos;
    struct Padre {
        QLineEdit *caixa;
        QComboBox *funcao;
        QString coluna, colunaFuncao, texto, textoFuncao;
        QVariant codigo;
        bool editado, funcaoEditada;
    };
    QList<Padre> padres;
    for (auto [caixa, funcao, p, f] : {std::tuple{ui->txtIndP1, ui->cmbFuncP1, "p1", "f1"},
                                       std::tuple{ui->txtIndP2, ui->cmbFuncP2, "p2", "f2"}}) {
        const QString coluna = QString::fromLatin1(p), colunaFuncao = QString::fromLatin1(f);
        padres.append({caixa, funcao, coluna, colunaFuncao, caixa->text(), funcao->currentText(), Actos::CodigoDe(funcao),
                       m_padresMostrados.editado(campos, coluna) || escolhidos.contains(coluna),
                       m_padresMostrados.editado(campos, colunaFuncao)});
    }
    mostraPadres();
    // Both boxes get their final text before any function is put back, because a box that becomes
    // empty resets its function through textChanged.
    for (const Padre &p : padres)
        if (p.editado) {
            p.caixa->setText(p.texto);
            if (escolhidos.contains(p.coluna))
                m_escolhidos.insert(p.coluna, escolhidos.value(p.coluna));
        }
    // A box left empty (its priest deleted meanwhile) keeps its function
    // blank and locked, as when the user empties it.
    for (const Padre &p : padres)
        if ((p.funcaoEditada || p.editado) && !p.caixa->text().trimmed().isEmpty())
            p.funcao->setCurrentIndex(p.codigo.isNull() ? p.funcao->findText(p.textoFuncao) : p.funcao->findData(p.codigo));
    // Called outright, as putting back a text equal to the one on show sends no signal.
    regraPadre(0);
    regraPadre(1);
}

void frmIntervenientes::carrega(short tipoActo, const Dono &dono, const QString &data)
{
    m_tipoActo = tipoActo == 1 ? 1 : 2;
    m_dono = dono;
    m_entidade = dono.numero;
    const qint64 entidade = dono.numero;
    const QString &nome = dono.nome;
    const bool casamento = m_tipoActo == 1;
    setCaption(QStringLiteral("Intervenientes") +
               (casamento ? QStringLiteral(" do casamento") : QStringLiteral(" do baptismo")));
    ui->txtNum->setText(QString::number(entidade));
    ui->txtNome->setText(nome);
    ui->txtNome->setVisible(!casamento);
    ui->mskData->setText(Datas::Valida(data) ? data : QString());
    // cmbPar1 serves two columns: the relationship to the groom in a marriage and parentbapt in a
    // baptism. cmbPar2 is used in a marriage alone. valoresParticipante makes the same split when
    // reading them back, so the two must change together.
    ui->lblParent1->setText(casamento ? QStringLiteral("Par. Noivo") : QStringLiteral("Parentesco"));
    ui->lblParent2->setVisible(casamento);
    ui->cmbPar2->setVisible(casamento);
    mostraPadres();
    m_padresEmEdicao = false;
    ui->cmdE->setText(EditarPadres);
    for (QWidget *w : {static_cast<QWidget *>(ui->cmdIndP1), static_cast<QWidget *>(ui->cmdIndP2)})
        w->setEnabled(false);
    // mostraPadres ran before m_padresEmEdicao was cleared, so the rule is applied again to lock
    // the functions and the X buttons.
    regraPadre(0);
    regraPadre(1);
    recarrega(0);
}

// ---------------------------------------------------------------- participants

void frmIntervenientes::limpaCampos()
{
    // The pick leaves with its box; left behind, it would go along with the next participant
    // written. Only this key is removed, because the priests may be in edit at the same time and
    // their picks live in the same map.
    m_escolhidos.remove(QStringLiteral("nind"));
    ui->txtIndAss->clear();
    Actos::LimpaParticipante(camposParticipante());
}

// Shows the row whose rid is mostrar, or the last one when mostrar is 0 or no longer listed. With
// rids 4, 7 and 9, recarrega(7) shows index 1 and recarrega(0) index 2. An empty list gives -1,
// which mostra takes as no row.
void frmIntervenientes::recarrega(qint64 mostrar)
{
    m_linhas = DadosActos::Participantes(letra(), m_entidade);
    QList<QStringList> textos;
    int indice = m_linhas.size() - 1;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const LinhaGuardada &l = m_linhas[i];
        // Only a stored "p", trimmed, reads as Padrinho; any other value, null included, is listed
        // as Testemunha.
        textos << QStringList{l.value(QStringLiteral("nind")).toString(),
                              l.value(QStringLiteral("tipoassistente")).toString().trimmed() == QLatin1String("p")
                                  ? QStringLiteral("Padrinho")
                                  : QStringLiteral("Testemunha")};
        if (mostrar > 0 && l.value(QStringLiteral("rid")).toLongLong() == mostrar)
            indice = i;
    }
    Actos::PreencheGrelha(ui->dtInterv, {QStringLiteral("Nind"), QStringLiteral("Tipo Assistente")}, textos, false);
    // mostra goes first because it sets m_ridMostrado, from which aplicaEstado decides whether
    // altering and deleting are allowed.
    mostra(indice);
    aplicaEstado(m_estado);
}

void frmIntervenientes::mostra(int indice)
{
    limpaCampos();
    // Forgotten before the range check, so that an empty list does not keep the snapshot of a row
    // no longer shown.
    m_participanteMostrado.esquece();
    if (indice < 0 || indice >= m_linhas.size()) {
        m_ridMostrado = 0;
        return;
    }
    const LinhaGuardada &l = m_linhas[indice];
    m_ridMostrado = l.value(QStringLiteral("rid")).toLongLong();
    {
        // Without the block, moving the current cell would call EscolheLinha and enter mostra a
        // second time. The braces end the block as soon as the cell is set.
        const QSignalBlocker b(ui->dtInterv);
        ui->dtInterv->selectRow(indice);
        ui->dtInterv->setCurrentCell(indice, 0);
    }
    ui->txtIndAss->setText(l.value(QStringLiteral("nind")).toString());
    Actos::MostraParticipante(camposParticipante(), l, m_tipoActo == 1);
    m_participanteMostrado.mostrou(l, [this] { return valoresParticipante(); });
}

LinhaGuardada frmIntervenientes::valoresParticipante() const
{
    const bool casamento = m_tipoActo == 1;
    // With neither option checked the type is null, and confirma asks for it before an insertion.
    const QVariant tipo = ui->optassistente_0->isChecked()   ? QVariant(QStringLiteral("p"))
                        : ui->optassistente_1->isChecked() ? QVariant(QStringLiteral("t"))
                                                           : QVariant();
    // Relationship columns foreign to the act are given as null: parentbapt in a marriage,
    // parentnoivo and parentnoiva in a baptism.
    return {{QStringLiteral("nind"), Actos::NumeroDaCaixa(ui->txtIndAss->text())},
            {QStringLiteral("tipoassistente"), tipo},
            {QStringLiteral("estadocivil"), Actos::CodigoDe(ui->cmbEC)},
            {QStringLiteral("falecidopai"), ui->chkFalPai->isChecked() ? 1 : 0},
            {QStringLiteral("falecidomae"), ui->chkFalMae->isChecked() ? 1 : 0},
            {QStringLiteral("parentbapt"), casamento ? QVariant() : Actos::CodigoDe(ui->cmbPar1)},
            {QStringLiteral("parentnoivo"), casamento ? Actos::CodigoDe(ui->cmbPar1) : QVariant()},
            {QStringLiteral("parentnoiva"), casamento ? Actos::CodigoDe(ui->cmbPar2) : QVariant()},
            {QStringLiteral("obs"), TextoOuNulo(ui->txtObs->toPlainText())}};
}

void frmIntervenientes::EscolheLinha(int linha)
{
    Trap([&] {
        // Outside Repouso the boxes hold what is being typed, which mostra would wipe. A negative
        // row means that the grid has no current cell.
        if (m_estado == Estado::Repouso && linha >= 0)
            mostra(linha);
    });
}

void frmIntervenientes::aplicaEstado(Estado e)
{
    // Compares with the old state, so work begins once per command. recarrega passes m_estado
    // itself, and that begins nothing.
    if (e != Estado::Repouso && m_estado == Estado::Repouso)
        comecaTrabalho();
    m_estado = e;
    const bool edicao = e != Estado::Repouso;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->optassistente_0, ui->optassistente_1, ui->cmbEC, ui->chkFalPai, ui->chkFalMae,
                                                       ui->cmbPar1, ui->cmbPar2, ui->txtObs, ui->cmdIndAss})
        w->setEnabled(edicao);
    const QString cor = edicao ? QStringLiteral("background-color: #C0C0FF;") : QString();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->txtIndAss, ui->cmbEC, ui->cmbPar1, ui->cmbPar2, ui->txtObs})
        w->setStyleSheet(cor);
    // The grid and the exit button stay locked during a command, so it has to be confirmed or
    // cancelled first.
    ui->dtInterv->setEnabled(!edicao);
    ui->cmdSair->setEnabled(!edicao);
    const bool temLinha = m_ridMostrado > 0;
    switch (e) {
    case Estado::Repouso:
        ui->cmdIns->setText(Adicionar);
        ui->cmdAlt->setText(Comandos::Alterar);
        ui->cmdElim->setText(Comandos::Eliminar);
        ui->cmdIns->setEnabled(true);
        ui->cmdAlt->setEnabled(temLinha);
        ui->cmdElim->setEnabled(temLinha);
        break;
    case Estado::Inserindo:
    case Estado::Alterando:
        // The same three buttons now confirm or cancel, and their handlers tell which from
        // m_estado. While inserting, cmdIns confirms and cmdAlt cancels; while altering, cmdAlt
        // confirms and cmdElim cancels.
        Comandos::EmComando(e, ui->cmdIns, ui->cmdAlt, ui->cmdElim);
        break;
    }
}

void frmIntervenientes::cmdIns_Click()
{
    Trap([&] {
        if (m_estado == Estado::Inserindo) {
            confirma();
            return;
        }
        if (m_estado != Estado::Repouso || ProtocoloPesquisa::EmPesquisa())
            return;
        // A participant is stored on the act's date.
        if (!Datas::Valida(ui->mskData->Text())) {
            plat::MsgBox(MsgSemData);
            return;
        }
        // Empties the boxes but keeps m_ridMostrado, so that cancelling the insertion can return
        // to the row shown before it.
        limpaCampos();
        aplicaEstado(Estado::Inserindo);
        ui->optassistente_0->setFocus();
    });
}

void frmIntervenientes::cmdAlt_Click()
{
    Trap([&] {
        switch (m_estado) {
        case Estado::Repouso:
            if (ProtocoloPesquisa::EmPesquisa() || m_ridMostrado <= 0)
                return;
            aplicaEstado(Estado::Alterando);
            ui->optassistente_0->setFocus();
            return;
        case Estado::Inserindo:   // cancel
            m_estado = Estado::Repouso;
            recarrega(m_ridMostrado);
            return;
        case Estado::Alterando:
            confirma();
            return;
        }
    });
}

void frmIntervenientes::cmdElim_Click()
{
    Trap([&] {
        if (m_estado == Estado::Alterando) {   // cancel
            m_estado = Estado::Repouso;
            recarrega(m_ridMostrado);
            return;
        }
        if (m_estado != Estado::Repouso || ProtocoloPesquisa::EmPesquisa() || m_ridMostrado <= 0)
            return;
        if (!plat::PerguntaSimNao(QStringLiteral(" Tem a certeza que deseja eliminar este registo?")))
            return;
        // After a deletion the last remaining row is shown. When refused, recusaParticipante has
        // already dealt with the grid.
        if (EscritaConferida([&] { DadosActos::EliminaParticipante(m_dono, m_ridMostrado); },
                             [this] { recusaParticipante(); }))
            recarrega(0);
    });
}

// Checks, writes and then reloads the grid on the row written. True comes back only after that
// reload; a failed check puts up a message and leaves the command open.
bool frmIntervenientes::confirma()
{
    const bool inserindo = m_estado == Estado::Inserindo;
    const LinhaGuardada lidos = valoresParticipante();
    // An alteration checks only what the user edited.
    auto confere = [&](const char *coluna) {
        return inserindo || m_participanteMostrado.editado(lidos, QString::fromLatin1(coluna));
    };
    if (confere("nind") && ui->txtIndAss->text().trimmed().isEmpty()) {
        plat::MsgBox(QStringLiteral("Deve identificar o assistente!"));
        ui->txtIndAss->setFocus();
        return false;
    }
    if (confere("tipoassistente") && !ui->optassistente_0->isChecked() && !ui->optassistente_1->isChecked()) {
        plat::MsgBox(QStringLiteral("Deve indicar o tipo de assistente!"));
        ui->optassistente_0->setFocus();
        return false;
    }
    // An insertion sends each column as read, an alteration what the snapshot works out from the
    // edits.
    const LinhaGuardada campos = inserindo ? lidos : m_participanteMostrado.aEscrever(lidos);
    // Begins as the row on show and takes the new number on an insertion, so the final recarrega
    // lands on the right participant in both cases.
    qint64 rid = m_ridMostrado;
    bool ok = false;
    // Tested again although cmdIns_Click did so at the start: a refused attempt rereads the
    // owner's date and may have emptied the box since.
    if (inserindo && !Datas::Valida(ui->mskData->Text())) {
        plat::MsgBox(MsgSemData);
        return false;
    }
    const bool escrito = EscritaConferida(
        [&] {
            if (inserindo) {
                rid = DadosActos::InsereParticipante(letra(), m_dono, Datas::DeMascara(ui->mskData->Text()), campos,
                                                     m_escolhidos);
                ok = rid > 0;
            } else {
                ok = DadosActos::AlteraParticipante(m_dono, rid, letra(), campos, m_escolhidos);
            }
        },
        [this] { recusaParticipante(); });
    if (!escrito)
        return false;
    // Not the same as a refusal, which has already returned above. Here the write was tried but
    // gave no row or no change, which is reported as the individual being in the act already; the
    // state stays, so another can be picked.
    if (!ok) {
        plat::MsgBox(QStringLiteral("O indivíduo %1 já consta deste acto como %2!")
                         .arg(campos.value(QStringLiteral("nind")).toString(),
                              ui->optassistente_0->isChecked() ? QStringLiteral("padrinho") : QStringLiteral("testemunha")));
        ui->txtIndAss->setFocus();
        return false;
    }
    m_estado = Estado::Repouso;
    recarrega(rid);
    return true;
}

// ---------------------------------------------------------------- picks

void frmIntervenientes::cmdIndAss_Click()
{
    Trap([&] {
        if (m_estado != Estado::Repouso)
            Actos::PedeIndividuo(this, Atribuir::Participante, ui->txtIndAss->text().trimmed().toLongLong());
    });
}

// padre is 1 or 2 here, while regraPadre and cmdX_Click count the same priests from 0.
void frmIntervenientes::cmdIndP_Click(int padre)
{
    Trap([&] {
        if (!m_padresEmEdicao)
            return;
        QLineEdit *t = padre == 1 ? ui->txtIndP1 : ui->txtIndP2;
        Actos::PedeIndividuo(this, padre == 1 ? Atribuir::Padre1 : Atribuir::Padre2, t->text().trimmed().toLongLong());
    });
}

// Participants and priests alike are tested against the act's date, so the destination makes no
// difference.
QString frmIntervenientes::DataReferenciaDe(short) const { return ui->mskData->Text(); }

short frmIntervenientes::TipoActoDe(short) const { return m_tipoActo; }

bool frmIntervenientes::RecebeIndividuo(short destino, qint64 nind, const QString &)
{
    QLineEdit *t = destino == Atribuir::Padre1         ? ui->txtIndP1
                 : destino == Atribuir::Padre2       ? ui->txtIndP2
                 : destino == Atribuir::Participante ? ui->txtIndAss
                                                     : nullptr;
    if (!t)
        return false;
    t->setText(QString::number(nind));
    // An unknown destination has already returned, so the last branch can only be the participant.
    // The keys are the column names used when writing, which ties each pick to its value.
    m_escolhidos.insert(destino == Atribuir::Padre1   ? QStringLiteral("p1")
                        : destino == Atribuir::Padre2 ? QStringLiteral("p2")
                                                      : QStringLiteral("nind"),
                        Donos::Escolhido(nind));
    return true;
}

// ---------------------------------------------------------------- priests

void frmIntervenientes::mostraPadres()
{
    const LinhaGuardada p = DadosActos::LePadres(letra(), m_entidade);
    auto v = [&p](const char *coluna) { return p.value(QString::fromLatin1(coluna)); };
    ui->txtIndP1->setText(v("p1").isNull() ? QString() : v("p1").toString());
    ui->txtIndP2->setText(v("p2").isNull() ? QString() : v("p2").toString());
    TiraItensAvulsos(ui->cmbFuncP1);
    TiraItensAvulsos(ui->cmbFuncP2);
    // Position 0 is also where regraPadre leaves the function of an empty box, so a missing priest
    // looks the same by either path.
    ui->cmbFuncP1->setCurrentIndex(0);
    ui->cmbFuncP2->setCurrentIndex(0);
    if (!v("f1").isNull() && !ui->txtIndP1->text().isEmpty())
        mostraCodigo(ui->cmbFuncP1, v("f1"));
    if (!v("f2").isNull() && !ui->txtIndP2->text().isEmpty())
        mostraCodigo(ui->cmbFuncP2, v("f2"));
    m_padresMostrados.mostrou(p, [this] { return valoresPadres(); });
    // The boxes hold the stored priests again, so earlier picks no longer match them. The
    // participant's pick is not touched, as he may be half entered.
    m_escolhidos.remove(QStringLiteral("p1"));
    m_escolhidos.remove(QStringLiteral("p2"));
}

LinhaGuardada frmIntervenientes::valoresPadres() const
{
    return {{QStringLiteral("p1"), Actos::NumeroDaCaixa(ui->txtIndP1->text())},
            {QStringLiteral("f1"), Actos::CodigoDe(ui->cmbFuncP1)},
            {QStringLiteral("p2"), Actos::NumeroDaCaixa(ui->txtIndP2->text())},
            {QStringLiteral("f2"), Actos::CodigoDe(ui->cmbFuncP2)}};
}

LinhaGuardada frmIntervenientes::padresAEscrever() const
{
    const LinhaGuardada campos = valoresPadres();
    LinhaGuardada p = m_padresMostrados.aEscrever(campos);
    // A function stored without its priest is not shown: a priest given
    // where none was shown takes the function as chosen with him.
    for (auto [padre, funcao] : {std::pair{"p1", "f1"}, std::pair{"p2", "f2"}}) {
        const QString coluna = QString::fromLatin1(padre);
        // Say p1 is null and f1 holds 3. Neither is shown, so when the user picks priest 12 and
        // leaves the function alone, f1 does not count as edited and the old 3 would end up beside
        // him. Taking f1 from the box stores what the user saw.
        if (m_padresMostrados.campoMostrado(coluna).isNull() && m_padresMostrados.editado(campos, coluna))
            p[QString::fromLatin1(funcao)] = campos.value(QString::fromLatin1(funcao));
    }
    return p;
}

// A priest's function and "X" follow his box; both work only while the
// section is being edited, so that nothing shown goes unstored.
void frmIntervenientes::regraPadre(int i)
{
    QLineEdit *t = i == 0 ? ui->txtIndP1 : ui->txtIndP2;
    QComboBox *f = i == 0 ? ui->cmbFuncP1 : ui->cmbFuncP2;
    const bool tem = !t->text().trimmed().isEmpty();
    // Runs as soon as the box empties, so a function never outlives its priest on the screen.
    if (!tem) {
        TiraItensAvulsos(f);
        f->setCurrentIndex(0);
    }
    f->setEnabled(tem && m_padresEmEdicao);
    cmdX()[size_t(i)]->setEnabled(tem && m_padresEmEdicao);
}

void frmIntervenientes::cmdX_Click(int indice)
{
    Trap([&] {
        if (!m_padresEmEdicao)
            return;
        if (plat::PerguntaSimNao(QStringLiteral("Deseja realmente retirar a associação ao  padre referido?"),
                                 plat::Icone::Nenhum)) {
            (indice == 0 ? ui->txtIndP1 : ui->txtIndP2)->clear();
            // Clearing the box already resets the function through textChanged, but the pick has
            // to be removed by hand, or the write would still carry a priest who is no longer
            // there.
            m_escolhidos.remove(indice == 0 ? QStringLiteral("p1") : QStringLiteral("p2"));
        }
    });
}

void frmIntervenientes::cmdE_Click()
{
    Trap([&] {
        if (!m_padresEmEdicao) {
            if (ProtocoloPesquisa::EmPesquisa())
                return;
            m_padresEmEdicao = true;
            ui->cmdE->setText(ConfCanc);
            comecaTrabalho();
        } else {
            // Either answer ends the edit: yes stores and rereads, no just rereads. Only a refused
            // write returns early, which keeps the section open with the user's values for another
            // try.
            if (plat::PerguntaSimNao(QStringLiteral("Deseja realmente confirmar as alterações?"), plat::Icone::Nenhum)) {
                // Empty boxes store Null: removing both priests is stored too.
                const LinhaGuardada p = padresAEscrever();
                const LinhaGuardada mostrada =
                    m_padresMostrados.guardada() ? *m_padresMostrados.guardada() : LinhaGuardada();
                if (!EscritaConferida([&] { DadosActos::GravaPadres(letra(), m_dono, mostrada, p, m_escolhidos); },
                                      [this] { recusaPadres(); }))
                    return;
                mostraPadres();
            } else {
                mostraPadres();
            }
            m_padresEmEdicao = false;
            ui->cmdE->setText(EditarPadres);
        }
        // Starting, confirming and cancelling all end here, with m_padresEmEdicao already at its
        // new value. regraPadre reads that flag, so it must not run before the flag is set.
        ui->cmdIndP1->setEnabled(m_padresEmEdicao);
        ui->cmdIndP2->setEnabled(m_padresEmEdicao);
        const QString cor = m_padresEmEdicao ? QStringLiteral("background-color: #C0C0FF;") : QString();
        for (QWidget *w : std::initializer_list<QWidget *>{ui->txtIndP1, ui->txtIndP2, ui->cmbFuncP1, ui->cmbFuncP2})
            w->setStyleSheet(cor);
        regraPadre(0);
        regraPadre(1);
    });
}

// ---------------------------------------------------------------- leaving

void frmIntervenientes::cmdSair_Click()
{
    Trap([&] {
        // A pick still waiting on this window is ended first, so that nothing is left to be
        // delivered to a window about to go.
        if (Atribuir::Requerente() == this)
            Atribuir::Termina(false);
        Descarregar();
    });
}

void frmIntervenientes::Form_Unload()
{
    Trap([&] {
        const std::initializer_list<short> codigos = {Atribuir::Padre1, Atribuir::Padre2, Atribuir::Participante};
        if (m_tipoActo == 1) {
            Actos::TerminaPedido(codigos);
            // A family deleted meanwhile is not looked for, and a family
            // window the user closed stays closed.
            JanelaFamilia *fam = Atribuir::Familia();
            // The cast gives null when there is no family window, so the tests after it are
            // skipped. The stored family is looked up last, and only when an open window could
            // show it.
            if (auto *j = dynamic_cast<Janela *>(fam); j && j->aberta() && Donos::Le(QStringLiteral("f"), m_entidade))
                fam->MostraFamilia(m_entidade);
            return;
        }
        // The opener gets the work back once this window has gone.
        if (frmInd *ind = Actos::VoltaAoIndividuo(codigos, m_entidade))
            ind->Retoma();
    });
}
