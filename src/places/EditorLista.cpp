/*
 * Runs an editor window over one described table as a small state machine: at rest rows are
 * browsed, and inserting or altering opens the fields. Rows are read into m_linhas and the grid
 * model together, mostra puts one in the fields, and defineEstado sets buttons and fields for the
 * state. ligaControlos has to run before anything else that touches the controls. A confirmation
 * checks the fields, writes, and reloads the list; a failed check throws Recusa, which comRecusas
 * turns into a message without leaving the state. The buttons change role with the state, so
 * Alterar also cancels an insert and Eliminar cancels an alteration.
 */
#include "places/EditorLista.h"
#include "core/Comandos.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>

using DadosEditores::Registo;

EditorLista::EditorLista(const QString &nome, const DadosEditores::Tabela &tabela, const Politica &p,
                         const Mensagens &m)
    : Janela(nome), m_tabela(tabela), m_pol(p), m_msg(m)
{
    // The columns are code, name and the extra cell; textoDaLinha and the column numbers given to
    // ligaControlos count on this order.
    m_modelo = new QStandardItemModel(0, 3, this);
}

// obs may be null and is tested wherever it is used; the other controls are used without a test
// and must exist.
void EditorLista::ligaControlos(QLineEdit *cod, QLineEdit *nome, QLineEdit *obs, QAbstractItemView *lista,
                                QPushButton *ins, QPushButton *alt, QPushButton *elim, QPushButton *sair,
                                const QList<int> &colunas, const QStringList &cabecalhos)
{
    m_ctl = {cod, nome, obs, lista, ins, alt, elim, sair};
    m_ctl.grelha->setModel(m_modelo);
    m_ctl.grelha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ctl.grelha->setSelectionMode(QAbstractItemView::SingleSelection);
    if (auto *t = qobject_cast<QTableView *>(m_ctl.grelha)) {
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->verticalHeader()->hide();
        // colunas holds model columns and cabecalhos their titles, paired by position: with {0,
        // 1}, column 2 is hidden and the second title goes to column 1.
        for (int c = 0; c < 3; ++c)
            t->setColumnHidden(c, !colunas.contains(c));
        for (int i = 0; i < colunas.size() && i < cabecalhos.size(); ++i)
            m_modelo->setHeaderData(colunas[i], Qt::Horizontal, cabecalhos[i]);
        t->horizontalHeader()->setStretchLastSection(true);
    } else if (auto *l = qobject_cast<QListView *>(m_ctl.grelha)) {
        // A list view shows a single column, here the name.
        l->setModelColumn(1);
    }
    // Has to come after setModel, which gives the view a new selection model; a connection made
    // earlier would stay on the old one. The m_aMostrar test drops the signals raised while the
    // code itself fills the grid or moves the selection.
    connect(m_ctl.grelha->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (!m_aMostrar && i.isValid())
                    EscolheLinha(i.row());
            });
    connect(m_ctl.cmdIns, &QPushButton::clicked, this, &EditorLista::cmdIns_Click);
    connect(m_ctl.cmdAlt, &QPushButton::clicked, this, &EditorLista::cmdAlt_Click);
    connect(m_ctl.cmdElim, &QPushButton::clicked, this, &EditorLista::cmdElim_Click);
    connect(m_ctl.cmdSair, &QPushButton::clicked, this, &EditorLista::cmdSair_Click);
    for (QLineEdit *e : {m_ctl.txtCod, m_ctl.txtNome, m_ctl.txtObs})
        if (e)
            e->setReadOnly(true);
}

// The "&" makes the first letter the button's shortcut key: "Inserir" becomes "&Inserir".
QString EditorLista::rotulo(const QString &texto) const
{
    return m_pol.teclasEmRepouso ? QStringLiteral("&") + texto : texto;
}

QStringList EditorLista::codigos(const QList<Registo> &linhas)
{
    QStringList c;
    for (const Registo &r : linhas)
        c << r.codigo;
    return c;
}

EditorLista::Politica EditorLista::PoliticaCodigoDigitado()
{
    Politica p;
    p.insercaoContinua = true;
    p.codigoDigitado = true;
    return p;
}

// Gives the same texts to insertion and alteration, for editors that do not tell them apart. An
// empty duplicado turns off the duplicate check in verificaNome.
EditorLista::Mensagens EditorLista::MensagensNome(const QString &nome, const QString &duplicado,
                                                  const QString &semMaisCodigos)
{
    Mensagens m;
    m.nomeInsercao = m.nomeAlteracao = nome;
    m.duplicadoInsercao = m.duplicadoAlteracao = duplicado;
    m.semMaisCodigos = semMaisCodigos;
    return m;
}

EditorLista::Politica EditorLista::PoliticaComMarca(Marca marca, bool insercaoContinua)
{
    Politica p;
    p.marca = marca;
    p.insercaoContinua = insercaoContinua;
    return p;
}

EditorLista::Mensagens EditorLista::MensagensCodigoDigitado(const QString &nome, const QString &duplicado,
                                                            const QString &codigo, const QString &codigoDuplicado)
{
    Mensagens m = MensagensNome(nome, duplicado);
    m.codigoInvalido = codigo;
    m.codigoDuplicado = codigoDuplicado;
    return m;
}

// Without a mark policy the name is shown exactly as stored, because a leading mark is then part
// of the name.
QString EditorLista::nomeMostrado(const QString &guardado) const
{
    return m_pol.marca == Marca::Nenhuma ? guardado : ModeloLocais::TiraMarca(guardado);
}

// ---- Showing ---------------------------------------------------------------

void EditorLista::Form_Load()
{
    // The rows are read before the state is set, since defineEstado enables Alterar and Eliminar
    // according to whether there are any.
    Trap([&] { recarrega(); });
    defineEstado(Estado::Repouso);
}

// The change is announced once, on closing, however many rows were written.
void EditorLista::Form_Unload()
{
    if (m_mudou)
        anunciaMudanca();
}

void EditorLista::mudaPai(const QString &pai)
{
    m_pai = pai;
    recarrega();
    // The same state is set again because the new parent may have no rows, which changes the
    // buttons that can be used.
    defineEstado(m_estado);
}

// Row i of the grid is m_linhas[i], so both are refilled here in the same order. The read comes
// first: if it throws, the old rows are still in place. Afterwards the row with codigoAMostrar is
// shown, or the first one when the code is empty or gone, or none when the list is empty.
void EditorLista::recarrega(const QString &codigoAMostrar)
{
    m_linhas = DadosEditores::Ler(m_tabela, m_pai);
    m_aMostrar = true;
    m_modelo->setRowCount(0);
    for (const Registo &r : m_linhas) {
        // The list may keep the mark visible while the name field, filled through nomeMostrado,
        // hides it.
        const QString nome = m_pol.listaComMarca ? r.nome : ModeloLocais::TiraMarca(r.nome);
        m_modelo->appendRow({new QStandardItem(r.codigo),
                             new QStandardItem(m_pol.marca == Marca::Nenhuma ? r.nome : nome),
                             new QStandardItem(celulaExtra(r))});
    }
    m_aMostrar = false;
    const int i = indiceDe(codigoAMostrar);
    mostra(i >= 0 ? i : (m_linhas.isEmpty() ? -1 : 0));
}

int EditorLista::indiceDe(const QString &codigo) const
{
    if (codigo.isEmpty())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].codigo == codigo)
            return i;
    return -1;
}

// Takes -1 for no row, or a valid index into m_linhas; the upper bound is not tested here.
// m_aMostrar is raised meanwhile so that moving the selection does not call back through
// EscolheLinha.
void EditorLista::mostra(int linha)
{
    m_actual = linha;
    m_aMostrar = true;
    if (linha >= 0) {
        const Registo &r = m_linhas[linha];
        m_ctl.txtCod->setText(r.codigo);
        m_ctl.txtNome->setText(nomeMostrado(r.nome));
        if (m_ctl.txtObs)
            m_ctl.txtObs->setText(r.obs.toString());
        mostraExtra(&r);
        // The fields must be filled by now, as the function passed here reads them back. The
        // stored row and the fields can differ with nothing edited, for instance when the mark was
        // taken off for display, so both are handed over.
        m_mostrado.mostrou(guardada(r), [this] { return camposAEscrever(); });
        m_ctl.grelha->selectionModel()->setCurrentIndex(m_modelo->index(linha, 1),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        limpaCampos();
        m_mostrado.esquece();
        m_ctl.grelha->selectionModel()->clearSelection();
    }
    m_aMostrar = false;
}

void EditorLista::limpaCampos()
{
    for (QLineEdit *e : {m_ctl.txtCod, m_ctl.txtNome, m_ctl.txtObs})
        if (e)
            e->clear();
    // A null row asks for the extra control to be emptied, so an override of mostraExtra has to
    // accept it.
    mostraExtra(nullptr);
}

// The keys must be the same as in camposAEscrever, because confirmaAlteracao looks values up by
// them.
LinhaGuardada EditorLista::guardada(const Registo &r) const
{
    LinhaGuardada g{{QStringLiteral("nome"), r.nome}, {QStringLiteral("obs"), r.obs}};
    if (!m_tabela.colExtra.isEmpty())
        g.insert(QStringLiteral("extra"), r.extra);
    return g;
}

// Reads the fields in the form they would be stored. Observations are left out when there is no
// field for them or an alteration may not touch them, and extra when the table has no such column.
LinhaGuardada EditorLista::camposAEscrever()
{
    LinhaGuardada c{{QStringLiteral("nome"), RegrasEditores::NumaLinha(m_ctl.txtNome->text()).trimmed()}};
    if (m_ctl.txtObs && m_pol.obsNaAlteracao)
        c.insert(QStringLiteral("obs"), TextoOuNulo(m_ctl.txtObs->text()));
    if (!m_tabela.colExtra.isEmpty()) {
        // leExtra fills a whole Registo, so a scratch one is used and just its extra is taken.
        Registo r;
        leExtra(r);
        c.insert(QStringLiteral("extra"), r.extra);
    }
    return c;
}

QString EditorLista::codigoMostrado() const
{
    return m_actual >= 0 && m_actual < m_linhas.size() ? m_linhas[m_actual].codigo : QString();
}

int EditorLista::linhas() const { return m_linhas.size(); }

// value() gives an empty Registo for an index out of range, hence an empty code.
QString EditorLista::codigoDaLinha(int linha) const { return m_linhas.value(linha).codigo; }

QString EditorLista::textoDaLinha(int linha, int coluna) const
{
    return m_modelo->data(m_modelo->index(linha, coluna)).toString();
}

// Ignored during an insert or alteration, where showing another row would overwrite what the user
// is typing.
void EditorLista::EscolheLinha(int linha)
{
    if (m_estado != Estado::Repouso || linha < 0 || linha >= m_linhas.size())
        return;
    Trap([&] { mostra(linha); });
}

// ---- States ----------------------------------------------------------------

void EditorLista::defineEstado(Estado e)
{
    // Called on leaving rest and before m_estado changes. Going from Inserindo to Inserindo, as
    // continuous insertion does, does not call it again.
    if (e != Estado::Repouso && m_estado == Estado::Repouso)
        comecaTrabalho();
    m_estado = e;
    const bool repouso = e == Estado::Repouso;
    const bool haLinhas = !m_linhas.isEmpty();
    switch (e) {
    case Estado::Repouso:
        m_ctl.cmdIns->setText(rotulo(QStringLiteral("Inserir")));
        m_ctl.cmdAlt->setText(rotulo(QStringLiteral("Alterar")));
        m_ctl.cmdElim->setText(rotulo(QStringLiteral("Eliminar")));
        m_ctl.cmdIns->setEnabled(podeInserir());
        m_ctl.cmdAlt->setEnabled(haLinhas);
        m_ctl.cmdElim->setEnabled(haLinhas);
        break;
    case Estado::Inserindo:
    case Estado::Alterando:
        Comandos::EmComando(e, m_ctl.cmdIns, m_ctl.cmdAlt, m_ctl.cmdElim);
        break;
    }
    m_ctl.cmdSair->setText(rotulo(QStringLiteral("Fechar")));
    // Closing and choosing another row are blocked until the work is confirmed or cancelled.
    m_ctl.cmdSair->setEnabled(repouso);
    m_ctl.grelha->setEnabled(repouso);
    for (QWidget *w : m_soRepouso)
        w->setEnabled(repouso);
    // The code can be typed only in an insert under codigoDigitado; an alteration keeps the code
    // of its row.
    m_ctl.txtCod->setReadOnly(!(e == Estado::Inserindo && m_pol.codigoDigitado));
    m_ctl.txtNome->setReadOnly(repouso);
    if (m_ctl.txtObs)
        m_ctl.txtObs->setReadOnly(repouso || (e == Estado::Alterando && !m_pol.obsNaAlteracao));
    if (m_pol.cores)
        for (QLineEdit *c : {m_ctl.txtNome, m_ctl.txtObs})
            if (c)
                PintaCampo(c, repouso ? Modos::CorCons : Modos::CorEdi);
    emComando(!repouso);
}

// ---- Buttons ---------------------------------------------------------------

void EditorLista::iniciaInsercao()
{
    limpaCampos();
    if (!m_pol.codigoDigitado) {
        // From the rows as the BDP holds them now: another window may have
        // added one since this list was read.
        const QString codigo = proporCodigo(DadosEditores::Ler(m_tabela, m_pai));
        // An empty proposal means no code is left. The state is set back explicitly because
        // continuous insertion arrives here still in Inserindo, and the row remembered in m_voltaA
        // is shown again.
        if (codigo.isEmpty()) {
            plat::MsgInfo(m_msg.semMaisCodigos);
            defineEstado(Estado::Repouso);
            mostra(indiceDe(m_voltaA));
            return;
        }
        m_ctl.txtCod->setText(codigo);
    }
    defineEstado(Estado::Inserindo);
    (m_pol.codigoDigitado ? m_ctl.txtCod : m_ctl.txtNome)->setFocus();
}

// Runs a button's step and shows a Recusa as a message, putting repoe back in the field at fault
// and the focus on it. The state is left as it was, so the user can correct and confirm again. A
// null campo gives just the message.
void EditorLista::comRecusas(const std::function<void()> &passo)
{
    Trap([&] {
        try {
            passo();
        } catch (const Recusa &r) {
            plat::MsgInfo(r.texto);
            if (r.campo) {
                r.campo->setText(r.repoe);
                r.campo->setFocus();
            }
        }
    });
}

void EditorLista::cmdIns_Click()
{
    comRecusas([&] {
        if (m_estado == Estado::Repouso) {
            // The code is remembered rather than the index, since rows shift when the list is
            // reloaded.
            m_voltaA = codigoMostrado();
            iniciaInsercao();
        } else if (m_estado == Estado::Inserindo) {
            confirmaInsercao();
        }
    });
}

// At rest it starts an alteration, during an insert it cancels, and during an alteration it
// confirms.
void EditorLista::cmdAlt_Click()
{
    comRecusas([&] {
        if (m_estado == Estado::Repouso) {
            if (m_actual < 0)
                return;
            const Registo &r = m_linhas[m_actual];
            if (m_pol.marca == Marca::ProtegeTudo && !r.nome.startsWith(ModeloLocais::MarcaUtilizador)) {
                plat::MsgInfo(m_pol.msgNaoAltera);
                return;
            }
            // A copy of the row as shown: Altera compares against it, and the name checks and the
            // cancel in cmdElim_Click use it too.
            m_antes = r;
            defineEstado(Estado::Alterando);
            m_ctl.txtNome->setFocus();
        } else if (m_estado == Estado::Inserindo) {
            // Cancel the insert: back to the last row written or the row
            // shown before, or to the first row.
            defineEstado(Estado::Repouso);
            const int i = m_pol.cancelaNaPrimeira ? -1 : indiceDe(m_voltaA);
            mostra(i >= 0 ? i : (m_linhas.isEmpty() ? -1 : 0));
        } else {
            confirmaAlteracao();
        }
    });
}

void EditorLista::cmdElim_Click()
{
    Trap([&] {
        if (m_estado == Estado::Alterando) {
            // Cancel the alteration: the row as stored again.
            defineEstado(Estado::Repouso);
            mostra(indiceDe(m_antes.codigo));
            return;
        }
        if (m_estado != Estado::Repouso || m_actual < 0)
            return;
        const Registo r = m_linhas[m_actual];
        // ProtegeEliminar refuses here but not in cmdAlt_Click, so an unmarked row can still be
        // altered under it; ProtegeTudo refuses both.
        if ((m_pol.marca == Marca::ProtegeTudo || m_pol.marca == Marca::ProtegeEliminar)
            && !r.nome.startsWith(ModeloLocais::MarcaUtilizador)) {
            plat::MsgInfo(QStringLiteral("Não é possível eliminar este registo!"));
            return;
        }
        if (!plat::PerguntaSimNao(m_pol.perguntaEliminar))
            return;
        const QString recusa = DadosEditores::Elimina(m_tabela, r.codigo, m_pai);
        if (!recusa.isEmpty()) {
            plat::MsgInfo(recusa);
            return;
        }
        m_mudou = true;
        // The row before the deleted one, or the new first row.
        const int antes = m_actual;
        recarrega();
        // Deleting index 3 of five rows shows index 2; deleting index 0 gives -1, raised to 0. The
        // empty test is needed because clamp must not get an upper bound of -1.
        if (!m_linhas.isEmpty())
            mostra(std::clamp(antes - 1, 0, int(m_linhas.size()) - 1));
        // Set again since the last row may have gone, which disables Alterar and Eliminar.
        defineEstado(Estado::Repouso);
    });
}

void EditorLista::cmdSair_Click()
{
    if (m_estado != Estado::Repouso)
        return;
    Trap([&] { Descarregar(); });
}

// ---- Confirmations ---------------------------------------------------------

void EditorLista::verificaNome(bool inserir)
{
    // A name is one line: what was pasted across lines is kept, in one.
    m_ctl.txtNome->setText(RegrasEditores::NumaLinha(m_ctl.txtNome->text()));
    const QString nome = m_ctl.txtNome->text();
    // What a refusal puts back in the field: nothing for a new row, the old name for an
    // alteration.
    const QString repoe = inserir ? QString() : nomeMostrado(m_antes.nome);
    if (nome.trimmed().isEmpty() || (m_msg.recusaNumero && RegrasEditores::PareceNumero(nome)))
        throw Recusa{inserir ? m_msg.nomeInsercao : m_msg.nomeAlteracao, m_ctl.txtNome, repoe};
    const QString &dup = inserir ? m_msg.duplicadoInsercao : m_msg.duplicadoAlteracao;
    // A row keeps its own name, whatever other rows are called.
    const bool mesmoNome = !inserir && nome.trimmed() == nomeMostrado(m_antes.nome).trimmed();
    // mesmoNome compares exactly, so a change of case alone does go through the duplicate check;
    // excluir then keeps the row from matching itself.
    if (!dup.isEmpty() && !mesmoNome && nomeDuplicado(nome, inserir ? QString() : m_antes.codigo))
        throw Recusa{dup, m_ctl.txtNome, repoe};
}

// validaExtra gives the text of the refusal, or an empty one to accept. No field is named, so the
// extra control keeps its value.
void EditorLista::verificaExtra()
{
    const QString extra = validaExtra();
    if (!extra.isEmpty())
        throw Recusa{extra, nullptr, QString()};
}

// The search stays under the current parent, so the same name may exist under another one.
bool EditorLista::nomeDuplicado(const QString &nome, const QString &excluir)
{
    return DadosEditores::NomeExiste(m_tabela, nome, m_pol.marca != Marca::Nenhuma, m_pai, true, excluir);
}

// Checks run in the order code, name, extra, and the first to fail ends the attempt. All of them
// throw before Insere, so a refusal leaves nothing written.
void EditorLista::confirmaInsercao()
{
    // The code is checked where it is written: another window may have
    // taken it since it was proposed or typed.
    Transaccao t;
    Registo r;
    if (m_pol.codigoDigitado) {
        const std::optional<QString> c = codigoDigitado(m_ctl.txtCod->text());
        if (!c)
            throw Recusa{m_msg.codigoInvalido, m_ctl.txtCod, QString()};
        if (DadosEditores::CodigoExiste(m_tabela, *c, m_pai))
            throw Recusa{m_msg.codigoDuplicado, m_ctl.txtCod, QString()};
        r.codigo = *c;
    } else {
        r.codigo = m_ctl.txtCod->text();
        if (r.codigo.isEmpty() || DadosEditores::CodigoExiste(m_tabela, r.codigo, m_pai)) {
            const QString novo = proporCodigo(DadosEditores::Ler(m_tabela, m_pai));
            // The new code goes into the field before the refusal, so the next confirmation tries
            // that one. The name typed is passed as repoe and therefore survives.
            m_ctl.txtCod->setText(novo);
            if (novo.isEmpty())
                throw Recusa{m_msg.semMaisCodigos, nullptr, QString()};
            throw Recusa{QStringLiteral("O código %1 foi entretanto dado a outro registo (noutra janela).\n"
                                        "O código proposto passa a ser %2: confirme de novo.")
                             .arg(r.codigo, novo),
                         m_ctl.txtNome, m_ctl.txtNome->text()};
        }
    }
    verificaNome(true);
    verificaExtra();
    const QString nome = m_ctl.txtNome->text().trimmed();
    r.nome = m_pol.marca == Marca::Nenhuma ? nome : ModeloLocais::MarcaUtilizador + nome;
    if (m_ctl.txtObs)
        r.obs = TextoOuNulo(m_ctl.txtObs->text());
    leExtra(r);
    DadosEditores::Insere(m_tabela, r, m_pai);
    // Committed before the list is reloaded, so an error while reading cannot take back the
    // insert.
    t.commit();
    m_mudou = true;
    // Cancelling the next insert of a continuous run returns to this row.
    m_voltaA = r.codigo;
    recarrega(r.codigo);
    if (m_pol.insercaoContinua)
        iniciaInsercao();
    else
        defineEstado(Estado::Repouso);
}

void EditorLista::confirmaAlteracao()
{
    // Only what the user edited is checked; the rest is written back as
    // stored (a name with a "*" inside, notes of blanks, a type no list has).
    const LinhaGuardada campos = camposAEscrever();
    const QString cNome = QStringLiteral("nome"), cExtra = QStringLiteral("extra");
    if (m_mostrado.editado(campos, cNome))
        verificaNome(false);
    if (campos.contains(cExtra) && m_mostrado.editado(campos, cExtra))
        verificaExtra();
    // Read again after the checks, because verificaNome may have rewritten the name field.
    const LinhaGuardada v = m_mostrado.aEscrever(camposAEscrever());
    // Starting from the stored row keeps the code and whatever v does not hold, such as
    // observations that may not be altered.
    Registo novo = m_antes;
    novo.nome = v.value(cNome).toString();
    // Every alteration marks the row as the user's.
    if (m_pol.marca != Marca::Nenhuma && !novo.nome.startsWith(ModeloLocais::MarcaUtilizador))
        novo.nome.prepend(ModeloLocais::MarcaUtilizador);
    if (v.contains(QStringLiteral("obs")))
        novo.obs = v.value(QStringLiteral("obs"));
    if (v.contains(cExtra))
        novo.extra = v.value(cExtra);
    // If this throws, the lines below are skipped: the state stays Alterando and the fields keep
    // what was typed.
    DadosEditores::Altera(m_tabela, m_antes, novo, m_pai);
    m_mudou = true;
    // The row is found again by its code, as a new name may have moved it in the list.
    recarrega(novo.codigo);
    defineEstado(Estado::Repouso);
}
