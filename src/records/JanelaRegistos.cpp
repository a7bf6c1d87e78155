/*
 * Runs a window that lists an owner's records in a grid and edits one at a time, as a state
 * machine of rest, inserting and altering. AbrePara settles the owner, then recarrega reads the
 * rows from the subclass, refills the grid and has mostra put one row in the fields, recording
 * what they showed. The buttons act according to m_estado: one press opens the fields, a second
 * validates and writes through escreve, and a neighbouring button abandons. A refused write
 * refreshes the owner or row and keeps the command open. The subclass must call liga before
 * AbrePara, since the rest works on the widgets stored there.
 */
#include "records/JanelaRegistos.h"
#include "records/RegrasRegistos.h"
#include "core/Comandos.h"
#include "core/ProtocoloPesquisa.h"
#include "core/MostraErro.h"
#include "platform/Dialogos.h"
#include "platform/MaskEdBox.h"
#include "platform/Modos.h"
#include "platform/Pedido.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

using RegrasRegistos::Adicionar;
using Mostra = PoliticaRegistos::Mostra;

JanelaRegistos::JanelaRegistos(const QString &nome, const PoliticaRegistos &politica)
    : Janela(nome), m_pol(politica)
{
    // Filled in once on the window's own copy of the policy, so cmdElim_Click can use the question
    // without testing it.
    if (m_pol.perguntaEliminar.isEmpty())
        m_pol.perguntaEliminar = RegrasRegistos::PerguntaEliminar;
}

// The date box and the "Data Fixa?" box may be null and are tested wherever they are used. The
// grid and the four buttons are used untested, so they must exist.
void JanelaRegistos::liga(QTableWidget *grelha, QPushButton *ins, QPushButton *alt, QPushButton *elim,
                          QPushButton *sair, MaskEdBox *data, QCheckBox *df, const QList<QWidget *> &campos,
                          const QList<QWidget *> &soEmEdicao, const QList<QWidget *> &desligadosEmComando)
{
    m_grelha = grelha;
    m_ins = ins;
    m_alt = alt;
    m_elim = elim;
    m_sair = sair;
    m_data = data;
    m_df = df;
    m_campos = campos;
    m_soEmEdicao = soEmEdicao;
    m_desligadosEmComando = desligadosEmComando;

    m_grelha->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grelha->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grelha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grelha->verticalHeader()->hide();
    m_grelha->setRowCount(0);
    m_grelha->horizontalHeader()->hide();

    connect(m_ins, &QPushButton::clicked, this, &JanelaRegistos::cmdIns_Click);
    connect(m_alt, &QPushButton::clicked, this, &JanelaRegistos::cmdAlt_Click);
    connect(m_elim, &QPushButton::clicked, this, &JanelaRegistos::cmdElim_Click);
    connect(m_sair, &QPushButton::clicked, this, &JanelaRegistos::cmdSair_Click);
    // The signal also comes when the current cell moves along the same line, and with -1 when
    // there is no current cell. Neither may load the fields again, hence the two tests.
    connect(m_grelha, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha >= 0 && linha != m_indiceMostrado)
            EscolheLinha(linha);
    });
    if (m_data)
        m_data->installEventFilter(this);

    // aplicaEstado ends in the virtual estadoMudou, so whatever a subclass touches there must be
    // built before it calls liga.
    aplicaModo(false);
    aplicaEstado(Estado::Repouso);
}

// Three cases: a first owner is read and loaded; a different one is loaded only if no command is
// under way; the same one just brings the window forward, keeping its rows and any typing.
bool JanelaRegistos::AbrePara(const Dono &pedido, QWidget *abridor)
{
    const bool primeira = !m_temDono;
    if (!primeira && !(pedido == m_dono)) {
        if (ocupada()) {
            // While it waits on a picker, the picker comes forward: the
            // refusal names this window, which stays behind it.
            Pedido::TrazATerminar(this, Pedido::MsgEspera(this).isEmpty() ? RegrasRegistos::MsgOcupada
                                                                           : Donos::MsgEmCurso(this, m_dono));
            return false;
        }
    }
    if (primeira || !(pedido == m_dono)) {
        // The owner as stored, never a number only typed in the opener.
        const std::optional<Dono> dono = Donos::Le(pedido.tipo, pedido.numero);
        if (!dono) {
            plat::MsgInfo(Donos::MsgNaoGuardado(pedido.tipo, pedido.numero));
            return false;
        }
        // The former opener is enabled again before the new one is disabled. When both are the
        // same widget the first step is skipped and it simply stays disabled.
        QWidget *antigo = this->abridor();
        if (antigo && antigo != abridor) {
            if (auto *j = qobject_cast<Janela *>(antigo))
                j->setActiva(true);
            else
                antigo->setEnabled(true);
        }
        setAbridor(abridor);
        if (abridor) {
            if (auto *j = qobject_cast<Janela *>(abridor))
                j->setActiva(false);
            else
                abridor->setEnabled(false);
        }
        m_dono = *dono;
        m_temDono = true;
        m_chaveMostrada = QVariant();
        m_indiceMostrado = -1;
        donoMudou();
        aplicaModo(false);
        aplicaEstado(Estado::Repouso);
        recarrega(m_pol.inicial);
    }
    Mostrar();
    if (primeira && m_pol.moveParaCanto)
        moldura()->move(TwipsParaPixeis(120), TwipsParaPixeis(120));
    // The same owner asked for again while a pick is pending: the picker.
    Pedido::TrazATerminar(this);
    return true;
}

QList<Dono> JanelaRegistos::donosDetidos() const
{
    return m_temDono ? QList<Dono>{m_dono} : QList<Dono>{};
}

// The lambda is the recovery after a refusal. It rereads the owner first, since without him there
// is no row to show and the window closes.
bool JanelaRegistos::escreve(const std::function<void()> &escrita)
{
    return EscritaConferida(escrita, [this] {
        const std::optional<Dono> agora = Donos::Le(m_dono.tipo, m_dono.numero);
        if (!agora) {
            mostraDonoComoEsta();
            return;
        }
        // The command stays open on what was typed, so that confirming
        // again writes it: on the owner as he now is when he changed, and on
        // the row as it now is (a refusal that showed the row as it was
        // would refuse every confirmation after it).
        if (!(agora->identidade == m_dono.identidade)) {
            m_dono = *agora;
            donoMudou();
        }
        // At rest the refused write was a deletion, so the list is simply read again on the same
        // key. While inserting there is no stored row to refresh, and the typed fields are left
        // alone.
        switch (m_estado) {
        case Estado::Repouso:
            recarrega(Mostra::Anterior);
            break;
        case Estado::Alterando:
            mostraLinhaComoEsta();
            break;
        case Estado::Inserindo:
            break;
        }
    });
}

void JanelaRegistos::mostraLinhaComoEsta()
{
    const QVariant k = m_chaveMostrada;
    // Read into a local list, so that if the row is gone the early return leaves m_linhas, the
    // grid and the shown index agreeing with each other.
    const QList<LinhaGuardada> linhas = leLinhas();
    int i = -1;
    for (int n = 0; n < linhas.size() && i < 0; ++n)
        if (chave(linhas[n]).toString() == k.toString())
            i = n;
    // A row gone meanwhile: what was typed stays on show until cancelled.
    if (i < 0)
        return;
    // What the user edited stays; every other field shows the row as stored.
    const CamposEditados editados = m_vistos.editados();
    // This has to be worked out before mostra, which overwrites both the box and m_dataMostrada.
    // The edited fields are collected beforehand for the same reason and put back after it.
    const bool dataEditada = m_data && m_data->Text() != m_dataMostrada;
    m_linhas = linhas;
    preencheGrelha();
    mostra(i);
    editados.repoe();
    // The box may now hold a date changed by someone else. Taking it as the followed text stops
    // aoSairData from treating that change as the user's edit and resetting "Data Fixa?".
    if (m_data && !dataEditada)
        m_dataSeguida = m_data->Text();
}

void JanelaRegistos::mostraDonoComoEsta()
{
    const std::optional<Dono> agora = Donos::Le(m_dono.tipo, m_dono.numero);
    if (!agora) {
        Descarregar();
        return;
    }
    // The return to rest comes before the reload, because recarrega applies whatever state it
    // finds in m_estado.
    m_dono = *agora;
    aplicaModo(false);
    aplicaEstado(Estado::Repouso);
    donoMudou();
    recarrega(Mostra::Anterior);
}

// ---- Grid and rows ---------------------------------------------------------

void JanelaRegistos::recarrega(Mostra qual, const QVariant &chave)
{
    // Both are saved first because mostra replaces them. Anterior follows the row by key even if
    // its line moved, while MesmaLinha stays on the line, which may hold another row once a
    // changed date has reordered the list.
    const int antes = m_indiceMostrado;
    const QVariant chaveAntes = m_chaveMostrada;
    m_linhas = leLinhas();
    preencheGrelha();
    const int n = m_linhas.size();
    int i = -1;
    if (n > 0) {
        switch (qual) {
        case Mostra::Primeira:
            i = 0;
            break;
        case Mostra::Ultima:
            i = n - 1;
            break;
        case Mostra::Chave:
            i = indiceDaChave(chave);
            break;
        case Mostra::Anterior:
            i = indiceDaChave(chaveAntes);
            break;
        case Mostra::MesmaLinha:
            i = qBound(0, antes, n - 1);
            break;
        }
        if (i < 0)
            i = qBound(0, antes, n - 1);
    }
    // With no rows i is still -1, which makes mostra leave the fields blank and clear the key.
    mostra(i);
    // The state is the same, but whether "&Alterar" and "&Eliminar" are on can depend on the list
    // just read.
    aplicaEstado(m_estado);
}

void JanelaRegistos::preencheGrelha()
{
    // Clearing and resizing can move the current cell. Without the block, that would reach
    // EscolheLinha and show a row while the grid is half filled.
    const QSignalBlocker bloqueio(m_grelha);
    m_grelha->clearContents();
    if (m_linhas.isEmpty()) {
        // No lines at all, the header line included.
        m_grelha->setRowCount(0);
        m_grelha->horizontalHeader()->hide();
        return;
    }
    const QStringList cab = cabecalhos();
    const QList<int> larg = largurasTwips();
    m_grelha->setColumnCount(cab.size());
    m_grelha->setHorizontalHeaderLabels(cab);
    m_grelha->horizontalHeader()->show();
    for (int c = 0; c < cab.size(); ++c) {
        // A column beyond the end of the widths list counts as -1. With three headers and widths
        // {0, 1200}, column 0 is hidden, column 1 is fixed at 1200 twips and column 2 stretches.
        const int w = c < larg.size() ? larg[c] : -1;
        m_grelha->setColumnHidden(c, w == 0);
        if (w > 0) {
            m_grelha->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
            m_grelha->setColumnWidth(c, TwipsParaPixeis(w));
        } else if (w < 0) {
            m_grelha->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
    m_grelha->setRowCount(m_linhas.size());
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QStringList t = textosLinha(m_linhas[r]);
        for (int c = 0; c < cab.size(); ++c)
            m_grelha->setItem(r, c, new QTableWidgetItem(c < t.size() ? t[c] : QString()));
    }
}

// Keys are compared by their text, so a number 7 and a text "7" match although their variants
// differ in type. A Null key finds nothing, rather than matching a row whose key has empty text.
int JanelaRegistos::indiceDaChave(const QVariant &k) const
{
    if (!k.isValid() || k.isNull())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (chave(m_linhas[i]).toString() == k.toString())
            return i;
    return -1;
}

// Everything about the previous row is cleared before the index is tested, so an index out of
// range leaves an empty form with a Null key instead of remains of the last row.
void JanelaRegistos::mostra(int i)
{
    limpaCampos();
    m_mostrado.esquece();
    m_vistos.esquece();
    // setCurrentCell and selectRow below would otherwise come back through currentCellChanged.
    const QSignalBlocker bloqueio(m_grelha);
    if (i < 0 || i >= m_linhas.size()) {
        m_chaveMostrada = QVariant();
        m_indiceMostrado = -1;
        m_grelha->clearSelection();
        estadoMudou();
        return;
    }
    m_indiceMostrado = i;
    m_chaveMostrada = chave(m_linhas[i]);
    mostraCampos(m_linhas[i]);
    // Taken from the box after mostraCampos, not from the row, because later comparisons are made
    // with the box's own text.
    if (m_data)
        m_dataMostrada = m_data->Text();
    // Must follow mostraCampos: what the fields give at this moment is the base against which
    // editado and valoresAEscrever later tell an edit from an untouched field.
    m_mostrado.mostrou(m_linhas[i], [this] { return camposAEscrever(); });
    m_vistos.mostrou(this);
    m_grelha->setCurrentCell(i, m_grelha->columnCount() > 1 ? 1 : 0);
    m_grelha->selectRow(i);
    // Buttons that follow the row shown ("ver").
    estadoMudou();
}

// The pointer leads into m_linhas, so it must not be kept across a reload, which replaces the
// list.
const LinhaGuardada *JanelaRegistos::linhaMostrada() const
{
    if (m_indiceMostrado < 0 || m_indiceMostrado >= m_linhas.size())
        return nullptr;
    return &m_linhas[m_indiceMostrado];
}

LinhaGuardada JanelaRegistos::valoresAEscrever() const { return m_mostrado.aEscrever(camposAEscrever()); }

bool JanelaRegistos::editado(const QString &coluna) const
{
    return m_estado != Estado::Alterando || m_mostrado.editado(camposAEscrever(), coluna);
}

bool JanelaRegistos::editado(const QString &coluna, const QVariant &valor) const
{
    return m_estado != Estado::Alterando || m_mostrado.editado(coluna, valor);
}

QVariant JanelaRegistos::valorGuardado(const QString &coluna) const
{
    const LinhaGuardada *l = m_mostrado.guardada();
    return m_estado == Estado::Alterando && l ? l->value(coluna) : QVariant();
}

void JanelaRegistos::EscolheLinha(int linha)
{
    Trap([&] {
        // The slot is public and can be called without the grid, so it checks the state itself:
        // showing a row during a command would overwrite what was typed.
        if (m_estado != Estado::Repouso || linha < 0 || linha >= m_linhas.size())
            return;
        mostra(linha);
    });
}

// ---- Modes and states ------------------------------------------------------

void JanelaRegistos::aplicaModo(bool edicao)
{
    const QColor cor = edicao ? Modos::CorEdi : Modos::CorCons;
    for (QWidget *c : m_campos) {
        BloqueiaCampo(c, !edicao);
        PintaCampo(c, cor);
    }
    if (m_data) {
        m_data->setEnabled(edicao);
        PintaCampo(m_data, cor);
    }
    if (m_df)
        m_df->setEnabled(edicao);
    for (QWidget *w : m_soEmEdicao)
        w->setEnabled(edicao);
    // The grid is off while editing: a line chosen then must never put
    // another row into the typed fields or retarget an alteration.
    m_grelha->setEnabled(!edicao);
    if (m_pol.pintaGrelha)
        PintaCampo(m_grelha, cor);
}

void JanelaRegistos::aplicaEstado(Estado e)
{
    // Work is announced only on the step from rest into a command. Applying the current state
    // again, as recarrega does, does not announce it twice.
    if (e != Estado::Repouso && m_estado == Estado::Repouso)
        comecaTrabalho();
    // This is the one place where the state changes. It is set before estadoMudou, so a subclass
    // asking estado() or ocupada() there gets the new answer.
    m_estado = e;
    switch (e) {
    case Estado::Repouso: {
        m_ins->setText(Adicionar);
        m_alt->setText(Comandos::Alterar);
        m_elim->setText(Comandos::Eliminar);
        // Without the policy both buttons stay on even for an empty list, and their handlers
        // return because no row is shown. With it, zero rows turn them off.
        const bool comLinhas = !m_pol.semLinhasDesligaAltElim || !m_linhas.isEmpty();
        m_ins->setEnabled(true);
        m_alt->setEnabled(comLinhas);
        m_elim->setEnabled(comLinhas);
        m_sair->setEnabled(true);
        break;
    }
    case Estado::Inserindo:
    case Estado::Alterando:
        Comandos::EmComando(e, m_ins, m_alt, m_elim);
        m_sair->setEnabled(false);
        break;
    }
    for (QWidget *w : m_desligadosEmComando)
        w->setEnabled(e == Estado::Repouso);
    estadoMudou();
}

QWidget *JanelaRegistos::primeiroCampo() const { return m_data; }

void JanelaRegistos::focaPrimeiroCampo()
{
    QWidget *w = primeiroCampo();
    if (!w)
        return;
    w->setFocus();
    // A masked box takes typing from its first position, not after its blanks.
    if (auto *le = qobject_cast<QLineEdit *>(w))
        le->setCursorPosition(0);
}

// ---- Commands --------------------------------------------------------------

void JanelaRegistos::cmdIns_Click()
{
    Trap([&] {
        if (m_estado == Estado::Repouso) {
            // A search under way blocks the start of an insertion, not its confirmation, which
            // takes the other branch.
            if (ProtocoloPesquisa::EmPesquisa())
                return;
            aplicaEstado(Estado::Inserindo);
            // Only the fields are emptied. The shown key and index stay, so cancelling with
            // Mostra::Anterior finds the row that was on show before.
            limpaCampos();
            aplicaModo(true);
            focaPrimeiroCampo();
        } else if (m_estado == Estado::Inserindo) {
            confirmaInsercao();
        }
    });
}

void JanelaRegistos::cmdAlt_Click()
{
    Trap([&] {
        // The same button starts an alteration at rest, abandons an insertion, and confirms an
        // alteration. Abandoning writes nothing and reloads the row the policy names.
        switch (m_estado) {
        case Estado::Repouso:
            if (ProtocoloPesquisa::EmPesquisa() || !linhaMostrada())
                return;
            aplicaEstado(Estado::Alterando);
            aplicaModo(true);
            // The starting point for aoSairData: while the box still holds this text, the date
            // counts as not edited.
            if (m_data)
                m_dataSeguida = m_data->Text();
            focaPrimeiroCampo();
            break;
        case Estado::Inserindo:
            aplicaModo(false);
            aplicaEstado(Estado::Repouso);
            recarrega(m_pol.aposCancelarInsercao);
            break;
        case Estado::Alterando:
            confirmaAlteracao();
            break;
        }
    });
}

void JanelaRegistos::cmdElim_Click()
{
    Trap([&] {
        // During an alteration this button abandons it, and the reload replaces the typed fields
        // with the stored row. During an insertion it does nothing.
        if (m_estado == Estado::Alterando) {
            aplicaModo(false);
            aplicaEstado(Estado::Repouso);
            recarrega(Mostra::Anterior);
            return;
        }
        if (m_estado != Estado::Repouso)
            return;
        const bool pergunta = linhaMostrada() != nullptr;
        // The two orders differ only in what the user sees during a search: here the question
        // still appears and a yes then has no effect, while in the other branch it is not asked.
        if (m_pol.perguntaAntesDaGuarda) {
            if (!pergunta || !plat::PerguntaSimNao(m_pol.perguntaEliminar) || ProtocoloPesquisa::EmPesquisa())
                return;
        } else {
            if (ProtocoloPesquisa::EmPesquisa() || !pergunta || !plat::PerguntaSimNao(m_pol.perguntaEliminar))
                return;
        }
        // The neighbour is picked while the deleted row is still in the list, and is remembered by
        // key because line numbers shift afterwards. If there is none, the Null key makes
        // recarrega fall back to the old line, held within what is left.
        const int v = RegrasRegistos::VizinhaAposEliminar(m_indiceMostrado, m_linhas.size());
        const QVariant vizinha = v >= 0 ? chave(m_linhas[v]) : QVariant();
        if (escreve([&] { elimina(*linhaMostrada()); }))
            recarrega(Mostra::Chave, vizinha);
    });
}

void JanelaRegistos::cmdSair_Click()
{
    Trap([&] { Descarregar(); });
}

bool JanelaRegistos::confereData()
{
    // The leave check runs again here: an accelerator can press the button
    // without the focus leaving the box.
    if (m_data && m_pol.verificaDataAoSair
        && RegrasRegistos::ClassificaData(m_data->Text()) == RegrasRegistos::SaidaData::Invalida) {
        plat::MsgInfo(RegrasRegistos::MsgData);
        recusaData();
        m_data->setFocus();
        return false;
    }
    return true;
}

void JanelaRegistos::confirmaInsercao()
{
    // The date is checked ahead of the window's own checks, so valida is not reached with a date
    // that confereData refuses.
    if (!confereData() || !valida(Estado::Inserindo))
        return;
    QVariant k;
    // insere fills k inside the write, and the key is used only on success. After a refusal the
    // window stays in Inserindo with the typed fields.
    if (escreve([&] { k = insere(); }))
        terminaComando(m_pol.aposInsercao, k);
}

void JanelaRegistos::confirmaAlteracao()
{
    // The pointer is used only inside the write. A refusal can replace m_linhas during the
    // recovery, so it must not be read after escreve returns.
    const LinhaGuardada *l = linhaMostrada();
    if (!l || !confereData() || !valida(Estado::Alterando))
        return;
    QVariant k;
    if (escreve([&] { k = altera(*l); }))
        terminaComando(m_pol.aposAlteracao, k);
}

void JanelaRegistos::terminaComando(Mostra qual, const QVariant &k)
{
    // Rest comes before the reload for the same reason as in mostraDonoComoEsta.
    aplicaModo(false);
    aplicaEstado(Estado::Repouso);
    recarrega(qual, k);
}

// ---- Date box --------------------------------------------------------------

bool JanelaRegistos::eventFilter(QObject *o, QEvent *e)
{
    // m_aVerificar keeps out the focus change that the check's own message box causes, which would
    // otherwise start the check again.
    if (o == m_data && e->type() == QEvent::FocusOut && m_estado != Estado::Repouso && m_pol.verificaDataAoSair
        && !m_aVerificar) {
        const auto *fe = static_cast<QFocusEvent *>(e);
        // Switching to another window or opening a popup takes the focus only for a while, so a
        // half-typed date is not judged yet.
        if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
            return false;
        // Going to the button that abandons the command is not leaving the box.
        if (focoVaiCancelar())
            return false;
        // The check does not consume the event: it goes on to the base filter and the box still
        // handles its own loss of focus.
        aoSairData();
    }
    return Janela::eventFilter(o, e);
}

bool JanelaRegistos::focoVaiCancelar() const
{
    // Relies on Qt having already made the new widget the focus widget when FocusOut is delivered
    // to the old one.
    const QAbstractButton *b = Comandos::Cancela(m_estado, m_alt, m_elim);
    return b && QApplication::focusWidget() == b;
}

void JanelaRegistos::aoSairData()
{
    if (!m_data || m_aVerificar)
        return;
    // The returns below leave only the lambda, so the flag is still lowered after Trap.
    m_aVerificar = true;
    Trap([&] {
        // In an alteration the flag follows the date only when the date was
        // edited: passing through the box leaves the stored flag alone.
        if (m_estado == Estado::Alterando && m_data->Text() == m_dataSeguida)
            return;
        const auto saida = RegrasRegistos::ClassificaData(m_data->Text());
        // Remembering the accepted text protects a later manual choice. If an altered date ticks
        // "Data Fixa?" and the user then unticks it, passing through the box again finds the same
        // text and leaves it unticked. During an insertion that test does not apply, and each
        // leave sets the flag anew.
        if (saida != RegrasRegistos::SaidaData::Invalida)
            m_dataSeguida = m_data->Text();
        switch (saida) {
        case RegrasRegistos::SaidaData::Vazia:
            if (m_df)
                m_df->setChecked(false);
            break;
        case RegrasRegistos::SaidaData::Valida:
            if (m_df)
                m_df->setChecked(true);
            break;
        case RegrasRegistos::SaidaData::Invalida:
            plat::MsgInfo(RegrasRegistos::MsgData);
            recusaData();
            // The focus is still moving to another widget during FocusOut, so taking it back waits
            // for the event loop. With the box as the timer's context, the call is dropped if the
            // box is destroyed first.
            QTimer::singleShot(0, m_data, [d = m_data] { d->setFocus(); });
            break;
        }
    });
    m_aVerificar = false;
}

// A refused date never costs the stored one: in an alteration the box shows
// again what it showed of the row; otherwise it is emptied.
void JanelaRegistos::recusaData()
{
    // The row is tested as well as the state because m_dataMostrada is not reset when mostra finds
    // no row, and could still hold an earlier row's date.
    const QString t = m_estado == Estado::Alterando && linhaMostrada()
                          ? TextoARepor(m_dataMostrada,
                                        [](const QString &d) {
                                            return RegrasRegistos::ClassificaData(d) == RegrasRegistos::SaidaData::Valida;
                                        })
                          : QString();
    m_data->setText(t);
}

void JanelaRegistos::Form_Unload()
{
    // The opener gets the work back from Janela as this window goes.
}
