/*
 * Shows one individual at a time and lets the user browse, search, insert, alter and delete. The
 * browse list in adoInd says who is current; ActualizaCampos takes the number from it, reads the
 * row through adoNind, fills the boxes and gives m_registo the base that later edits are compared
 * with. Commands set the mode with AplicarModo and the command state with DefineComando, and
 * return to rest by placing the list and redrawing. The guard m_semSincronia stops
 * adoInd_MoveComplete from redrawing while a command moves the list itself. Field rules run when a
 * box is left and again, where still due, before a confirmation writes.
 */
#include "individuals/frmInd.h"
#include "core/RegistoMostrado.h"
#include "core/AvisoListas.h"
#include "ui_frmInd.h"
#include "individuals/PesquisaJanelaInd.h"
#include "records/frmAssinatura.h"
#include "records/frmProf.h"
#include "records/frmResid.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "core/Dono.h"
#include "platform/ErroQMB.h"
#include "core/Globais.h"
#include "core/ProtocoloPesquisa.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "core/Numeros.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

const QString MsgEliminar =
    QStringLiteral("Tem a certeza que deseja eliminar este indivíduo e todas as suas referências?");
const QString MsgConjugeEmEdicao = QStringLiteral(
    "O indivíduo n.º %1 é cônjuge da família que está a ser inserida ou alterada na ficha de família.\r\n"
    "Termine essa operação antes de o eliminar.");

// Caption colour of the sex options while search criteria are typed.
const QColor CorSexoLoc(255, 128, 0);

// Both roles are set because styles differ in which one they draw a button's caption with. The
// palette is changed on a copy, so the button's other colours stay as they were.
void pintaLegenda(QAbstractButton *b, const QColor &cor)
{
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    b->setPalette(p);
}

// A code-list combo: blank when nothing (or the blank item) is chosen.
QVariant codigoDoCombo(const QComboBox *c)
{
    // Index -1 is no choice at all, and an item made only of spaces counts as blank too. Both give
    // an invalid QVariant, which reaches the row as no value instead of as a code.
    if (c->currentIndex() < 0 || c->currentText().trimmed().isEmpty())
        return QVariant();
    return ItemData(c, c->currentIndex());
}

}

// montaJanela has to come before the LigaComboCodigos calls, because setupUi inside it creates the
// combos they take. No data is read here: Form_Load opens the list and fills the combos.
frmInd::frmInd() : JanelaFicha(QStringLiteral("frmInd")), ui(std::make_unique<Ui::frmInd>())
{
    setCaption(QStringLiteral("Indivíduo"));
    setRecusaFecho(true);
    montaJanela();
    // Refilled, keeping their choice, when the code-list editor changes them.
    LigaComboCodigos(ui->cmbFiliacao, QStringLiteral("Filia"));
    for (QComboBox *c : {ui->cmbEC, ui->cmbECPai, ui->cmbECMae})
        LigaComboCodigos(c, QStringLiteral("EstCi"));
    LigaComboCodigos(ui->cmbSacram, QStringLiteral("Sacra"));
    LigaComboCodigos(ui->cmbclass, QStringLiteral("ClaPa"));
    ligaBotoes();
}

// Defaulted here and not in the class because the unique_ptr needs the complete Ui::frmInd to
// delete it, and that type is complete only where ui_frmInd.h is included.
frmInd::~frmInd() = default;

// Reads the box and not the stored row, so during an insertion or alteration it gives the name as
// typed so far.
QString frmInd::nomeMostrado() const { return ui->txtNome->text(); }

QString frmInd::dataNascimentoMostrada() const { return ui->mskDtNasc->Text(); }

ProtocoloPesquisa::BotoesPesquisa frmInd::botoesPesquisa() const
{
    return {ui->cmdLoc, ui->cmdIns,
            {ui->cmdIns, ui->cmdLoc, ui->cmdAlt, ui->cmdElim, ui->cmdFechar, ui->cmdPrim, ui->cmdAnt, ui->cmdSeg,
             ui->cmdUlt}};
}

// The index is also the id in grpSexo: 0 is stored as "m", 1 as "f" and 2 as "d". ActualizaCampos
// and ValoresDosCampos both depend on this order.
std::array<QRadioButton *, 3> frmInd::optSexo() const { return {ui->optSexo_0, ui->optSexo_1, ui->optSexo_2}; }
std::array<QPushButton *, 2> frmInd::cmdDirFam() const { return {ui->cmdDirFam_0, ui->cmdDirFam_1}; }
std::array<QPushButton *, 2> frmInd::cmdRP() const { return {ui->cmdRP_0, ui->cmdRP_1}; }
std::array<QCheckBox *, 2> frmInd::optTest() const { return {ui->optTest_0, ui->optTest_1}; }

void frmInd::montaJanela()
{
    // Has to come first: everything below uses widgets that setupUi creates.
    ui->setupUi(this);
    // adoInd carries the browse list, adoNind the single row on the screen and adoRel that
    // individual's families. As children of the window they are deleted by Qt along with it.
    adoInd = new AdoData(QStringLiteral("adoInd"), this);
    adoNind = new AdoData(QStringLiteral("adoNind"), this);
    adoFiltro = new AdoData(QStringLiteral("adoFiltro"), this);
    adoRel = new AdoData(QStringLiteral("adoRel"), this);
    for (AdoData *a : {adoInd, adoNind, adoFiltro, adoRel})
        a->hide();
    // The row shown can be written by key (register documents, passports).
    adoNind->recordset().setTabelaBase(QStringLiteral("individuo"), {QStringLiteral("nind")});
    connect(adoInd, &AdoData::MoveComplete, this, &frmInd::adoInd_MoveComplete);
    // ActualizaCampos leaves a label blank while its number is still being worked out, and only
    // blank labels are filled here, so a number already shown is not replaced. posicao() counts
    // from 0: position 41 is shown as 42.
    connect(adoInd, &AdoData::ContagemCompleta, this, [this] {
        const Recordset &rs = adoInd->recordset();
        if (ui->lblInd->text().isEmpty() && !rs.semLinha())
            ui->lblInd->setText(QString::number(rs.posicao() + 1));
        if (ui->lblTotal->text().isEmpty())
            ui->lblTotal->setText(QString::number(rs.recordCount()));
    });

    // The arrays of controls keep their indexed names ("optSexo(1)"), which
    // a form cannot give a widget.
    const auto indexa = [](const auto &controlos, const QString &nome) {
        for (int i = 0; i < int(controlos.size()); ++i)
            controlos[i]->setObjectName(QStringLiteral("%1(%2)").arg(nome).arg(i));
    };
    indexa(optSexo(), QStringLiteral("optSexo"));
    indexa(cmdDirFam(), QStringLiteral("cmdDirFam"));
    indexa(cmdRP(), QStringLiteral("cmdRP"));
    indexa(optTest(), QStringLiteral("optTest"));
    // The group makes the three options exclude one another, and giving each its index as id lets
    // checkedId() be read directly as the sex. It returns -1 when none is checked.
    grpSexo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        grpSexo->addButton(optSexo()[i], i);

    PintaFiltro(ui->fraFiltro, false);
    ui->txtObs->setFixedHeight(ui->txtObs->fontMetrics().lineSpacing() * 3 + 12);

    // The families grid: the first three columns as wide as their values,
    // rows as high as a line of text.
    ui->dtgProf->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // At 96 dots per inch 1200 twips make 80 pixels, an inch being 1440 twips. PreencheFamilias
    // uses the same figure as the least width when it fits the columns to their contents.
    for (int c = 0; c < 3; ++c)
        ui->dtgProf->setColumnWidth(c, TwipsParaPixeis(1200));

    // Date boxes as wide as a date; code lists wide enough for their
    // descriptions even while blank.
    const int larguraData = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 18;
    for (MaskEdBox *m : {ui->mskini, ui->mskFim, ui->mskDtNasc, ui->mskDtObito})
        m->setFixedWidth(larguraData);
    for (QComboBox *c : {ui->cmbFiliacao, ui->cmbECPai, ui->cmbECMae, ui->cmbEC, ui->cmbSacram, ui->cmbclass})
        c->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Religioso professo")) + 40);

    const QIcon iconeRP = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (QPushButton *b : cmdRP())
        b->setIcon(iconeRP);
    ui->cmdPrim->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->cmdAnt->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->cmdSeg->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui->cmdUlt->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    // Handlers.
    connect(ui->cmdIns, &QPushButton::clicked, this, &frmInd::cmdIns_Click);
    connect(ui->cmdAlt, &QPushButton::clicked, this, &frmInd::cmdAlt_Click);
    connect(ui->cmdElim, &QPushButton::clicked, this, &frmInd::cmdElim_Click);
    connect(ui->cmdPrim, &QPushButton::clicked, this, &frmInd::cmdPrim_Click);
    connect(ui->cmdAnt, &QPushButton::clicked, this, &frmInd::cmdAnt_Click);
    connect(ui->cmdSeg, &QPushButton::clicked, this, &frmInd::cmdSeg_Click);
    connect(ui->cmdUlt, &QPushButton::clicked, this, &frmInd::cmdUlt_Click);
    connect(ui->cmdFechar, &QPushButton::clicked, this, &frmInd::cmdFechar_Click);
    // Created before the connections below, which take it as their receiver. ConsultaDaPesquisa
    // and MostraResultado also pass straight on to it.
    m_pesquisa = new PesquisaJanelaInd(this);
    connect(ui->cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(ui->cmdLocDat, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::cmdLocDat_Click);
    connect(ui->cmdDirFam_1, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::cmdArvore_Click);
    connect(ui->Command1, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::Command1_Click);
    connect(ui->cmdProf, &QPushButton::clicked, this, &frmInd::cmdProf_Click);
    connect(ui->cmdResid, &QPushButton::clicked, this, &frmInd::cmdResid_Click);
    connect(ui->cmdAssin, &QPushButton::clicked, this, &frmInd::cmdAssin_Click);
    connect(ui->cmbTipoInd, &QComboBox::currentIndexChanged, this, [this] { MostraTipo(); });
    for (QCheckBox *c : optTest())
        connect(c, &QCheckBox::toggled, this, [this] { RegraTestamento(); });
    // Only the boxes listed here reach eventFilter. A further box with a rule that runs on leaving
    // it has to be added to this list as well as to the filter.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->mskDtNasc, ui->mskDtObito, ui->mskini, ui->mskFim, ui->txtIdade, ui->txtIdMae,
                                                       ui->txtIdPai})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------- load

void frmInd::Form_Load()
{
    // The combos are filled before ActualizaCampos, which selects items in them. AplicarModo also
    // comes before it, because the mode switches on commands that ActualizaCampos must switch off
    // again when the list is empty.
    Trap([&] {
        Ampulheta a;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        adoInd->setOrigemChaves(QString::fromLatin1(DadosInd::TabelaLista), QString::fromLatin1(DadosInd::ChaveLista),
                                DadosInd::SqlContagem());
        adoInd->Refresh();
        CarregaListas();
        Recordset &rs = adoInd->recordset();
        if (!rs.vazio())
            rs.moveFirst();
        PintaFiltro(ui->fraFiltro, false);
        AplicarModo(Modos::Cons);
        RegraAtribuir();
        ActualizaCampos(rs);
    });
    // Until this is set adoInd_MoveComplete returns at once and regrasActivas() is false, so
    // opening the list and filling the boxes sets off neither a second redraw nor a field rule.
    m_carregada = true;
}

// A show event comes each time the window is shown again, not just the first. The flag limits the
// placing to the first one, so a window the user has moved stays where it was put.
void frmInd::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (!m_posicionada) {
        m_posicionada = true;
        moldura()->move(0, TwipsParaPixeis(300));
    }
}

// One recordset serves each code list in turn. A category's combos must be filled before the next
// call of categoria, which opens the recordset again with other rows; the three civil state combos
// share one opening.
void frmInd::CarregaListas()
{
    PreencheLocais(ui->cmbLoc);
    PreencheLocais(ui->cmbLocObito);
    Recordset rs;
    auto categoria = [&](const char *cat) { rs.open(DadosInd::SqlCodigos(), {QString::fromLatin1(cat)}); };
    categoria("Filia");
    PreencheCombo(ui->cmbFiliacao, rs, 1, 0);
    categoria("TipIn");
    // Column 0 is given for both arguments, so this combo's text is the code itself.
    // ActualizaCampos compares that text with the stored type, and ValoresDosCampos writes it;
    // MostraTipo shows the description in a label beside it.
    PreencheCombo(ui->cmbTipoInd, rs, 0, 0);
    categoria("EstCi");
    PreencheCombo(ui->cmbEC, rs, 1, 0);
    PreencheCombo(ui->cmbECPai, rs, 1, 0);
    PreencheCombo(ui->cmbECMae, rs, 1, 0);
    categoria("Sacra");
    PreencheCombo(ui->cmbSacram, rs, 1, 0);
    categoria("ClaPa");
    PreencheCombo(ui->cmbclass, rs, 1, 0);
    rs.close();
}

// Runs on every change of the combo's index, also when code changes it. The label is cleared
// first, so a blank type, or a failure while looking up the description, does not leave the
// previous type's words behind.
void frmInd::MostraTipo()
{
    Trap([&] {
        ui->lblTipoInd->clear();
        const QString t = ui->cmbTipoInd->currentIndex() >= 0 ? ui->cmbTipoInd->currentText().trimmed() : QString();
        if (!t.isEmpty())
            ui->lblTipoInd->setText(DescricaoInfo(QStringLiteral("TipIn"), t));
    });
}

// ---------------------------------------------------------------- modes

void frmInd::AplicarModo(Modos::Modo Modo)
{
    // Locks, enables and paints by mode alone: Cons is rest, Edi is editing, Loc is typing
    // criteria. It does not look at whether the list has rows, so whoever returns to rest calls
    // ActualizaCampos afterwards to switch off what an empty list cannot serve.
    Trap([&] {
        const bool edi = Modo == Modos::Edi;
        const bool cons = Modo == Modos::Cons;
        const bool loc = Modo == Modos::Loc;
        m_modo = Modo;
        const QColor cor = edi ? Modos::CorEdi : cons ? Modos::CorCons : Modos::CorLoc;
        auto campo = [&](QWidget *w, bool bloqueado) {
            BloqueiaCampo(w, bloqueado);
            PintaCampo(w, cor);
        };

        // The search criteria take every mode.
        for (QWidget *w : std::initializer_list<QWidget *>{ui->txtNind, ui->txtNome, ui->cmbTipoInd, ui->cmbLoc, ui->cmbFiliacao,
                                                           ui->cmbLocObito, ui->txtObs})
            campo(w, cons);
        const QColor legenda = loc ? CorSexoLoc : QApplication::palette().color(QPalette::Highlight);
        for (QRadioButton *o : optSexo()) {
            o->setEnabled(!cons);
            pintaLegenda(o, legenda);
        }

        // The other fields are left as they are while criteria are typed.
        if (!loc) {
            // Locked even while editing. ValoresDosCampos does not read this box either, so the
            // family of origin is not among the values this window writes.
            campo(ui->txtFamOrig, true);
            for (QWidget *w : std::initializer_list<QWidget *>{ui->txtTit, ui->txtAlcunha, ui->txtIdPai, ui->txtIdMae, ui->cmbECPai,
                                                               ui->cmbECMae, ui->cmbEC, ui->txtIdade, ui->cmbSacram, ui->txtCausa,
                                                               ui->cmbclass})
                campo(w, cons);
            // Only the colour is set here. The date boxes are locked by being disabled below,
            // outside this block, so that they are off while criteria are typed as well.
            for (MaskEdBox *m : {ui->mskini, ui->mskFim, ui->mskDtNasc, ui->mskDtObito})
                PintaCampo(m, cor);
            for (QCheckBox *c : {ui->chkDtNasc, ui->chkDFixa, ui->chkMenor})
                c->setEnabled(edi);
            ui->dtgProf->setEnabled(cons);
        }
        for (MaskEdBox *m : {ui->mskini, ui->mskFim, ui->mskDtNasc, ui->mskDtObito})
            m->setEnabled(edi);
        for (QWidget *w : std::initializer_list<QWidget *>{ui->optTest_0, ui->optTest_1, ui->cmdTest})
            w->setEnabled(edi);
        ui->cmdEncLoc->setEnabled(!cons);
        ui->cmdLocOb->setEnabled(!cons);

        // Commands that leave the record, or open another record of the
        // individual, only at rest. The register documents and the
        // godparenthood list too: while editing or searching, the row they
        // would read or write is not the one on the screen.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 ui->cmdInterv, ui->cmdProf, ui->cmdResid, ui->cmdAssin, ui->cmdConsRel, ui->Command1,
                 ui->cmdCerFun, ui->cmdRMorte, ui->cmdLegProf, ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt, ui->cmdFechar, ui->cmdApadrinha,
                 ui->cmdRP_0, ui->cmdRP_1})
            w->setEnabled(cons);
        // temFamiliaOrigem() reads the box, so the answer here is that of the individual drawn at
        // this moment. ActualizaCampos sets the two buttons again once it has filled the box for
        // another one.
        for (QPushButton *b : cmdDirFam())
            b->setEnabled(cons && temFamiliaOrigem());
        ui->cmdLocDat->setVisible(loc);
        if (!loc)
            ui->cmdLoc->setEnabled(cons);
        // Only switched off here. At rest the mode is not enough, since a window must also be
        // waiting for an individual; RegraAtribuir decides that.
        if (!cons)
            ui->cmdAtribuir->setEnabled(false);
        if (cons)
            ui->cmdIns->setEnabled(true);
        if (!edi) {
            ui->cmdAlt->setEnabled(cons);
            ui->cmdElim->setEnabled(cons);
        }
    });
}

// ---------------------------------------------------------------- fields

void frmInd::LimpaCampos()
{
    // Leaves the window showing nobody. With m_numeroMostrado at 0, Elimina, EntraAlteracao and
    // the record windows do nothing, and m_registo has no row to compare with. m_numeroActual is
    // deliberately not reset here: CancelaInsercao needs it to find the way back.
    Trap([&] {
        m_numeroMostrado = 0;
        m_registo.esquece();
        for (QLineEdit *t : {ui->txtNind, ui->txtNome, ui->txtFamOrig, ui->txtTit, ui->txtAlcunha, ui->txtIdPai, ui->txtIdMae, ui->txtIdade,
                             ui->txtCausa})
            t->clear();
        ui->txtObs->clear();
        ui->lblTipoInd->clear();
        ui->lblIdCalc->clear();
        // Takes out the items that were added for one individual's stored value because the list
        // lacked it; otherwise they would pile up and be offered for the next one. Done before an
        // index is chosen, since removing items can change the current one.
        for (QComboBox *c : {ui->cmbTipoInd, ui->cmbLoc, ui->cmbFiliacao, ui->cmbECPai, ui->cmbECMae, ui->cmbLocObito, ui->cmbEC, ui->cmbSacram,
                             ui->cmbclass})
            TiraItensAvulsos(c);
        // These go to their first item, or to -1 when the list is empty. cmbLoc is not among them:
        // it is left with nothing chosen.
        for (QComboBox *c : {ui->cmbTipoInd, ui->cmbFiliacao, ui->cmbECPai, ui->cmbECMae, ui->cmbLocObito, ui->cmbEC, ui->cmbSacram, ui->cmbclass})
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        ui->cmbLoc->setCurrentIndex(-1);
        // An exclusive group does not let its checked button be unchecked, so exclusion is lifted
        // while the three are cleared and put back afterwards. Without this the previous
        // individual's sex would stay marked.
        grpSexo->setExclusive(false);
        for (QRadioButton *o : optSexo())
            o->setChecked(false);
        grpSexo->setExclusive(true);
        for (MaskEdBox *m : {ui->mskini, ui->mskFim, ui->mskDtNasc, ui->mskDtObito})
            m->limpa();
        for (QCheckBox *c : {ui->chkDtNasc, ui->chkMenor, ui->optTest_0, ui->optTest_1})
            c->setChecked(false);
        // Starts checked, unlike the flag of the birth date. For an individual that exists
        // ActualizaCampos replaces both with the stored values.
        ui->chkDFixa->setChecked(true);
        ui->cmdInterv->setEnabled(false);
        ui->dtgProf->setRowCount(0);
        adoRel->recordset().close();
        adoRel->setRecordSource(QString());
        // These texts are the last ones the date rules have dealt with. Taking them from the
        // emptied boxes makes a blank date count as already checked, so no rule runs for it until
        // the user types something.
        m_nascValidado = ui->mskDtNasc->Text();
        m_obitoValidado = ui->mskDtObito->Text();
    });
}

// Takes only the number from RST and reads the rest afresh from the table, so the list may be
// older than what is shown. It has no Trap of its own: a failure goes up to the caller's. Callers
// hold m_semSincronia where the list is moved first.
void frmInd::ActualizaCampos(Recordset &RST)
{
    LimpaCampos();
    if (RST.vazio()) {
        // cmdIns is not in this list, so the first individual of an empty database can still be
        // inserted.
        for (QWidget *w : std::initializer_list<QWidget *>{ui->cmdRMorte, ui->cmdCerFun, ui->cmdLegProf, ui->cmdResid, ui->cmdProf,
                                                           ui->cmdAssin, ui->cmdRP_0, ui->cmdRP_1, ui->cmdConsRel, ui->cmdAlt,
                                                           ui->cmdElim, ui->cmdLoc, ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt})
            w->setEnabled(false);
        ui->lblInd->setText(QStringLiteral("0"));
        ui->lblTotal->setText(QStringLiteral("0"));
        adoNind->recordset().close();
        return;
    }

    const qint64 n = RST.field(QStringLiteral("nind")).toLongLong();
    adoNind->setRecordSource(DadosInd::SqlLinha(), {n});
    adoNind->Refresh();
    Recordset &r = adoNind->recordset();
    // Happens when the list still holds a number whose row has been deleted since. The boxes are
    // already empty and m_numeroMostrado is 0 by then, so no command can act on the missing
    // individual.
    if (r.recordCount() == 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("O indivíduo n.º %1 não existe na BDP.").arg(n));
    auto f = [&r](const char *col) { return r.field(QString::fromLatin1(col)); };

    m_numeroActual = n;
    m_numeroMostrado = n;
    ui->txtNind->setText(QString::number(n));
    ui->txtNome->setText(f("nome").toString());

    const QString tipo = f("tipo").toString().trimmed();
    if (!tipo.isEmpty()) {
        // Compared with the blanks trimmed on both sides. A type the list does not have is added
        // for this individual instead of leaving the first item chosen, which would show, and on
        // confirmation write, a type that was never stored.
        int i = -1;
        for (int k = 0; k < ui->cmbTipoInd->count(); ++k)
            if (ui->cmbTipoInd->itemText(k).trimmed() == tipo) {
                i = k;
                break;
            }
        if (i >= 0)
            ui->cmbTipoInd->setCurrentIndex(i);
        else
            JuntaItemAvulso(ui->cmbTipoInd, tipo);
    }

    const QString sexo = f("sexo").toString().trimmed().toLower();
    // Trimmed and in lower case by now, so a stored "F " marks the second option. Any other value
    // marks none, and VerificaCampos passes that on to the check of the required fields.
    if (sexo == QLatin1String("m"))
        ui->optSexo_0->setChecked(true);
    else if (sexo == QLatin1String("f"))
        ui->optSexo_1->setChecked(true);
    else if (sexo == QLatin1String("d"))
        ui->optSexo_2->setChecked(true);

    auto texto = [&](QLineEdit *t, const char *col) {
        const QVariant v = f(col);
        if (!v.isNull())
            t->setText(v.toString());
    };
    texto(ui->txtFamOrig, "famorig");
    texto(ui->txtTit, "titulo");
    texto(ui->txtAlcunha, "alcunha");

    ui->mskini->setText(Datas::IsoParaMascara(f("inicioobs")));
    ui->mskFim->setText(Datas::IsoParaMascara(f("fimobs")));

    // A yes/no left empty shows unchecked; "Data Fixa?" shows its flag as
    // stored, with or without a date (it is written as checked).
    const QVariant dn = f("datanasc");
    ui->mskDtNasc->setText(Datas::IsoParaMascara(dn));
    ui->chkDtNasc->setChecked(SimGuardado(f("DnascFixa")));

    const QVariant ln = f("localnasc");
    MostraLocalGuardado(ui->cmbLoc, ln, f("tipolocalnasc"));

    // A null column leaves the combo as LimpaCampos set it. A value that is there goes through
    // MostraValorGuardado, which gets the code as stored and not the position of an item.
    auto codigo = [&](QComboBox *c, const char *col) {
        const QVariant v = f(col);
        if (!v.isNull())
            MostraValorGuardado(c, v);
    };
    codigo(ui->cmbFiliacao, "filiacao");
    codigo(ui->cmbECPai, "estadocivilpai");
    codigo(ui->cmbECMae, "estadocivilmae");
    ui->txtIdPai->setText(Numeros::TextoDe(f("idadepai")));
    ui->txtIdMae->setText(Numeros::TextoDe(f("idademae")));

    ui->mskDtObito->setText(Datas::IsoParaMascara(f("dataobito")));
    ui->chkDFixa->setChecked(SimGuardado(f("dobitofixa")));
    // The computed age belongs to the individual shown, never to the last
    // one edited.
    const QDate nasc = Datas::DeIso(dn), obito = Datas::DeIso(f("dataobito"));
    // Equal dates count, so a death on the day of birth gets an age. With either date missing, or
    // a death before the birth, the label stays empty as LimpaCampos left it.
    if (nasc.isValid() && obito.isValid() && !(obito < nasc))
        ui->lblIdCalc->setText(QString::number(CalculaIdade(nasc, obito)));

    const QVariant lo = f("localobito");
    MostraLocalGuardado(ui->cmbLocObito, lo, f("tipolocalobito"));
    codigo(ui->cmbSacram, "sacramentos");
    codigo(ui->cmbEC, "estadoobito");
    ui->txtIdade->setText(Numeros::TextoDe(f("idadeobito")));
    ui->chkMenor->setChecked(SimGuardado(f("menor")));
    texto(ui->txtCausa, "causa");
    // A class 0 is shown blank.
    const QVariant cp = f("classparoquial");
    if (!cp.isNull() && cp.toString().trimmed() != QLatin1String("0"))
        MostraValorGuardado(ui->cmbclass, cp);

    // The else keeps the two exclusive even if the row has both set: the first one wins, just as
    // when ValoresDosCampos reads the boxes back.
    if (SimGuardado(f("testam")))
        ui->optTest_0->setChecked(true);
    else if (SimGuardado(f("escrit")))
        ui->optTest_1->setChecked(true);

    const QVariant obs = f("obs");
    if (!obs.isNull())
        ui->txtObs->setPlainText(obs.toString());

    adoRel->setRecordSource(DadosInd::SqlFamilias(), {n});
    adoRel->Refresh();
    PreencheFamilias();

    // The family of origin and its tree only for who has one.
    for (QPushButton *b : cmdDirFam())
        b->setEnabled(temFamiliaOrigem());
    for (QWidget *w : std::initializer_list<QWidget *>{ui->cmdProf, ui->cmdResid, ui->cmdAssin,
                                                       ui->cmdInterv, ui->cmdRP_0, ui->cmdRP_1, ui->cmdConsRel, ui->cmdCerFun,
                                                       ui->cmdRMorte, ui->cmdLegProf})
        w->setEnabled(true);

    // A large parish's count follows the first record (ContagemCompleta),
    // and with it the number of a record reached from the end.
    ui->lblInd->setText(RST.posicaoPendente() ? QString() : QString::number(RST.posicao() + 1));
    ui->lblTotal->setText(RST.contagemPendente() ? QString() : QString::number(RST.recordCount()));
    // The dates just shown count as already checked, so tabbing through the boxes of a stored
    // individual does not run their rules.
    m_nascValidado = ui->mskDtNasc->Text();
    m_obitoValidado = ui->mskDtObito->Text();

    // Comes after the last box is filled, because what the boxes show now is the base for telling
    // later what the user edited. A box filled after this would look like a change by the user.
    m_registo.mostrou(DadosInd::LeMostrado(n), [this] { return ComCaixas(ValoresDosCampos()); });
}

// An empty box and a 0 both mean that there is no family of origin. It goes by the text of the
// box, so it is only right once ActualizaCampos has filled it.
bool frmInd::temFamiliaOrigem() const
{
    const QString t = ui->txtFamOrig->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void frmInd::PreencheFamilias()
{
    // Works on adoRel as ActualizaCampos has just opened it for the individual. The rows are
    // dropped first, so an individual without families shows an empty grid and not the previous
    // one's.
    Trap([&] {
        Recordset &rs = adoRel->recordset();
        ui->dtgProf->setRowCount(0);
        if (rs.recordCount() == 0) {
            ui->cmdConsRel->setEnabled(false);
            ui->Command1->setEnabled(false);
            return;
        }
        ui->cmdConsRel->setEnabled(true);
        ui->Command1->setEnabled(true);
        ui->dtgProf->setRowCount(rs.recordCount());
        // The table takes ownership of each item it is given and deletes it when the rows are
        // dropped, so nothing has to be freed here.
        auto celula = [&](int linha, int coluna, const QString &t) {
            ui->dtgProf->setItem(linha, coluna, new QTableWidgetItem(t));
        };
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QVariant nf = rs.valorEm(i, rs.indiceColuna(QStringLiteral("nfamilia")));
            const QVariant tc = rs.valorEm(i, rs.indiceColuna(QStringLiteral("tipocasal")));
            const QVariant sf = rs.valorEm(i, rs.indiceColuna(QStringLiteral("sfamilia")));
            const QVariant sit = rs.valorEm(i, rs.indiceColuna(QStringLiteral("situacao")));
            const QVariant dc = rs.valorEm(i, rs.indiceColuna(QStringLiteral("datacasam")));
            celula(i, 0, nf.isNull() ? QString() : nf.toString());
            celula(i, 1, tc.isNull() ? QString() : tc.toString());
            // The situation is shown only when sfamilia has a value too; with either of them null
            // the cell is blank.
            celula(i, 2, sf.isNull() || sit.isNull() ? QString() : sit.toString());
            celula(i, 3, Datas::Resumo(dc));
        }
        for (int c = 0; c < 3; ++c) {
            ui->dtgProf->resizeColumnToContents(c);
            // The width fitted to the contents gets 12 pixels of room, and the column does not go
            // below 1200 twips. With a floor of 80 pixels, contents of 50 give 80 and contents of
            // 100 give 112.
            ui->dtgProf->setColumnWidth(c, qMax(TwipsParaPixeis(1200), ui->dtgProf->columnWidth(c) + 12));
        }
        // The recordset and the grid are both put on their first row, so that the current row of
        // one matches that of the other.
        rs.moveFirst();
        ui->dtgProf->setCurrentCell(0, 0);
    });
}

// ---------------------------------------------------------------- navigation

void frmInd::adoInd_MoveComplete()
{
    // Another window moved the browse list (the main menu, the family
    // window): at rest, show where it now stands, so that the individual on
    // the screen is always the one the commands act on.
    if (!m_carregada || m_semSincronia || m_modo != Modos::Cons || ProtocoloPesquisa::EmPesquisa())
        return;
    // Tested besides the mode because the two are changed one after the other: a command may
    // already have set Cons while its state is not yet Repouso.
    if (m_comando != EstadoComando::Repouso)
        return;
    Recordset &rs = adoInd->recordset();
    // A list that has rows but stands on none, before the first or past the last, changes nothing
    // on the screen. An empty list goes on, so that ActualizaCampos can blank the window.
    if (!rs.vazio() && rs.semLinha())
        return;
    QScopedValueRollback<bool> s(m_semSincronia, true);
    Trap([&] {
        AplicarModo(Modos::Cons);
        ActualizaCampos(rs);
    });
}

// Only moves the list; the caller draws afterwards with ActualizaCampos. A number of 0, or one no
// longer in the list, goes to the first row. Callers hold m_semSincronia, or the move itself would
// also redraw through adoInd_MoveComplete.
void frmInd::PosicionaLista(qint64 nind)
{
    Recordset &rs = adoInd->recordset();
    if (rs.vazio())
        return;
    if (nind <= 0 || !rs.find(QStringLiteral("nind"), nind))
        rs.moveFirst();
}

void frmInd::Navega(Navegador::Passo p)
{
    // Stepping moves adoInd, which would make adoInd_MoveComplete draw as well. The guard covers
    // both ways out of this method and is undone even when a step throws.
    QScopedValueRollback<bool> s(m_semSincronia, true);
    if (p != Navegador::Passo::Anterior) {
        JanelaFicha::Navega(p);
        return;
    }
    // Failures stepping back are not reported: the individual shown stays.
    try {
        Passa(p);
    } catch (...) {
    }
}

// The list stands on the individual shown, or next to it past either end.
bool frmInd::listaNoMostrado()
{
    Recordset &rs = adoInd->recordset();
    if (rs.eof())
        rs.movePrevious();
    else if (rs.bof())
        rs.moveNext();
    return true;
}

void frmInd::mostraDaLista() { ActualizaCampos(adoInd->recordset()); }

// "a&Tribuir" at rest: on while a window waits for an individual.
void frmInd::RegraAtribuir()
{
    if (m_testamento)
        return;
    // Reads m_modo, so it gives the right answer only when called after AplicarModo has set the
    // new mode.
    ui->cmdAtribuir->setEnabled(m_modo == Modos::Cons && Atribuir::AtribuirActivo(Atribuir::DestinoActual(), Atribuir::ModoActual()));
}

// ---------------------------------------------------------------- commands

QWidget *frmInd::campoPesquisa(bool semResultado) const { return semResultado ? ui->txtNind : ui->txtNome; }

ConsultaSql frmInd::ConsultaDaPesquisa() const { return m_pesquisa->Consulta(); }

void frmInd::MostraResultado(Recordset &rs) { m_pesquisa->MostraResultado(rs); }

JanelaFicha::BotoesComando frmInd::botoesComando() const
{
    // "&Localizar" keeps its caption through the commands: a search's end
    // gives it back.
    return {ui->cmdIns, ui->cmdAlt, ui->cmdElim, nullptr, {ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt}};
}

// The proposed text is kept so that a confirmation can tell a number the user typed from one left
// alone. With 1201 proposed, leaving it sends no number to Insere, while typing 900 sends 900.
// Nothing here reserves the proposed number.
void frmInd::PropoeNumero()
{
    m_nindProposto = QString::number(DadosInd::ProximoNind());
    ui->txtNind->setText(m_nindProposto);
}

// LimpaCampos comes before PropoeNumero, whose number it would wipe, and cmdTest is switched off
// after AplicarModo, which switches it on for editing. m_numeroMostrado stays 0 throughout, as
// nobody stored is on the screen.
void frmInd::EntraInsercao()
{
    if (ProtocoloPesquisa::EmPesquisa())
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        LimpaCampos();
        AplicarModo(Modos::Edi);
        DefineComando(EstadoComando::Inserindo);
        // The testator must be stored before a testamenteiro can be.
        ui->cmdTest->setEnabled(false);
        PropoeNumero();
        SeleccionaPorTexto(ui->cmbTipoInd, RegrasInd::TipoTemporario);
        // Kept in step with the combo because RegraNascimento and RegraObito pass it on as the
        // type held before the date was entered.
        TipoAnterior = RegrasInd::TipoTemporario;
        ui->txtNome->setFocus();
    });
}

// The opening both confirmations share: no rule under way, the fields
// checked, then the write of what they hold.
void frmInd::Confirma(bool insercao, const std::function<void(DadosInd::Valores)> &grava)
{
    // A rule shows its message in a box that keeps events running, so a command can arrive before
    // the rule has ended. It is dropped, not queued.
    if (m_emRegra)
        return;
    Trap([&] {
        // Stops boxes that lose the focus from running their rules during the write.
        // VerificaCampos is not affected, since it calls the rules directly and they do not ask
        // regrasActivas().
        SemRegras g(m_semRegras);
        // The messages of the checks come with the normal pointer.
        if (!VerificaCampos(insercao))
            return;
        Ampulheta a;
        grava(ValoresDosCampos());
    });
}

void frmInd::ConfirmaInsercao()
{
    // The window stays in insertion after the write, emptied and with a new number proposed, so
    // that individuals can be entered one after another. CancelaInsercao is what ends it.
    Confirma(true, [&](DadosInd::Valores v) {
        const QString t = ui->txtNind->text().trimmed();
        std::optional<qint64> nind;
        // A proposal left untouched is passed as no number, and Insere settles which one is used.
        // From here on the number it returns counts, not the text in the box, which may differ.
        if (t != m_nindProposto)
            nind = RegrasInd::LeNind(t);
        const qint64 n = DadosInd::Insere(v, nind);
        emit individuoMudou(n);

        // The row is written: the fields go at once, so that no later
        // failure leaves them to be confirmed (and written) a second time.
        m_numeroActual = n;
        LimpaCampos();
        SeleccionaPorTexto(ui->cmbTipoInd, RegrasInd::TipoTemporario);
        TipoAnterior = RegrasInd::TipoTemporario;
        ui->txtNome->setFocus();

        // Reading the list again and going to its end move adoInd, and neither may draw over the
        // boxes now ready for the next insertion.
        QScopedValueRollback<bool> s(m_semSincronia, true);
        adoInd->Refresh();
        Recordset &rs = adoInd->recordset();
        if (!rs.vazio())
            rs.moveLast();
        // A large parish's count follows (ContagemCompleta).
        ui->lblTotal->setText(rs.contagemPendente() ? QString() : QString::number(rs.recordCount()));
        PropoeNumero();
    });
}

void frmInd::CancelaInsercao()
{
    Trap([&] {
        Ampulheta a;
        SemRegras g(m_semRegras);
        QScopedValueRollback<bool> s(m_semSincronia, true);
        DefineComando(EstadoComando::Repouso);
        AplicarModo(Modos::Cons);
        // Back to the individual shown before the insertion or, if some were confirmed meanwhile,
        // to the last of those. Starting from 50 and confirming 1201, a cancel shows 1201.
        PosicionaLista(m_numeroActual);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
}

void frmInd::EntraAlteracao()
{
    if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado <= 0)
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        // What is altered is the individual as it is stored now.
        const qint64 n = m_numeroMostrado;
        // The row is read again because it may have changed, or gone, since it was drawn. If gone,
        // the user is told and no alteration starts.
        const LinhaGuardada agora = DadosInd::LeMostrado(n);
        if (agora.isEmpty()) {
            plat::MsgBox(DadosInd::MsgEliminado(n), plat::Botoes::Ok, plat::Icone::Aviso);
            MostraComoEsta(n);
            return;
        }
        // Redrawn so that both the user and m_registo start from the row as stored now. It has to
        // come before AplicarModo(Edi): ActualizaCampos switches on commands that must be off
        // while editing.
        if (agora != linhaMostrada()) {
            QScopedValueRollback<bool> s(m_semSincronia, true);
            PosicionaLista(n);
            ActualizaCampos(adoInd->recordset());
        }
        AplicarModo(Modos::Edi);
        DefineComando(EstadoComando::Alterando);
        TipoAnterior = ui->cmbTipoInd->currentText().trimmed();
        // Text that does not make a date is emptied before editing starts, and the checked texts
        // are taken again just below, so that this clearing does not itself look like something
        // the user typed.
        if (!RegrasInd::EData(ui->mskDtNasc->Text()))
            ui->mskDtNasc->limpa();
        if (!RegrasInd::EData(ui->mskDtObito->Text()))
            ui->mskDtObito->limpa();
        m_nascValidado = ui->mskDtNasc->Text();
        m_obitoValidado = ui->mskDtObito->Text();
        // The number of an existing individual cannot change.
        BloqueiaCampo(ui->txtNind, true);
        // Only works after AplicarModo(Edi), which unlocks and paints this box together with the
        // others and would undo it if it came later.
        PintaCampo(ui->txtNind, Modos::CorCons);
        ui->txtNome->setFocus();
    });
}

namespace {
// The birth and death dates and their "Data Fixa?" boxes.
const QList<DataFixa> DatasFixas = {
    {QStringLiteral("datanasc"), QStringLiteral("DnascFixa"), QStringLiteral("chkDtNasc"), RegrasInd::DataFixaAGravar},
    {QStringLiteral("dataobito"), QStringLiteral("dobitofixa"), QStringLiteral("chkDFixa"), RegrasInd::DataFixaAGravar},
};
}

void frmInd::ConfirmaAlteracao()
{
    Confirma(false, [&](DadosInd::Valores v) {
        // Copied first, because redrawing goes through LimpaCampos, which puts m_numeroMostrado at
        // 0 before the list's individual is shown.
        const qint64 n = m_numeroMostrado;
        v = m_registo.aEscrever(ComCaixas(v), {QStringLiteral("DnascFixa"), QStringLiteral("dobitofixa"),
                                               QStringLiteral("menor"), QStringLiteral("testam"),
                                               QStringLiteral("escrit")},
                                DatasFixas);
        // Altera gets the row as it was shown together with the new values. If the write is not
        // done, the method stops here: no signal is sent, and the mode, the command state and the
        // family window are not touched below.
        if (!EscritaConferida([&] { DadosInd::Altera(n, v, linhaMostrada()); }, [&] { MostraComoEsta(n); }))
            return;
        emit individuoMudou(n);

        QScopedValueRollback<bool> s(m_semSincronia, true);
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        PosicionaLista(n);
        ActualizaCampos(adoInd->recordset());

        // The family window shows the new name of a spouse it shows.
        if (JanelaFamilia *fam = Atribuir::Familia())
            fam->IndividuoAlterado(n);
        RegraAtribuir();
    });
}

void frmInd::CancelaAlteracao()
{
    Trap([&] {
        Ampulheta a;
        SemRegras g(m_semRegras);
        QScopedValueRollback<bool> s(m_semSincronia, true);
        // Nothing has to be undone in the database, since the edits exist only in the boxes;
        // drawing the stored row again discards them. The number is copied because that drawing
        // resets m_numeroMostrado.
        const qint64 n = m_numeroMostrado;
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        PosicionaLista(n);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
}

// Reads the list again from the database, so it also takes in what was inserted or deleted
// elsewhere, and then draws the individual asked for if still there.
void frmInd::MostraGuardado(qint64 n)
{
    QScopedValueRollback<bool> s(m_semSincronia, true);
    Recordset &rs = adoInd->recordset();
    adoInd->Refresh();
    // One that is gone leaves the list on the individual before it, or on
    // the first.
    if (!rs.vazio() && !rs.find(QStringLiteral("nind"), n)) {
        // If 40 is gone and 38 comes before it, the list goes to 38. A result of 0 means that none
        // comes before, and then, as when the one found is not in the list, the first row is
        // taken.
        const qint64 anterior = DadosInd::IndividuoAnterior(n);
        if (anterior == 0 || !rs.find(QStringLiteral("nind"), anterior))
            rs.moveFirst();
    }
    ActualizaCampos(rs);
    RegraAtribuir();
}

void frmInd::AbandonaPesquisa()
{
    Trap([&] {
        Ampulheta a;
        SemRegras g(m_semRegras);
        QScopedValueRollback<bool> s(m_semSincronia, true);
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        LocalizarEmRepouso();
        PintaFiltro(ui->fraFiltro, false);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
    // Ends the search last. Until then EmPesquisa() keeps adoInd_MoveComplete and the entry into
    // other commands from acting on a window that is only half back at rest.
    ProtocoloPesquisa::Termina();
}

// First come the refusals, then the question, then the delete, so that the user is not asked about
// something that cannot be done. Both the individual and the families that would go too must be
// free of windows working on them.
void frmInd::Elimina()
{
    if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado <= 0)
        return;
    // The family window would write the link back to a number that names
    // nobody, or later somebody else.
    if (const JanelaFamilia *fam = Atribuir::Familia(); fam && fam->ConjugesEmEdicao().contains(m_numeroMostrado)) {
        plat::MsgBox(MsgConjugeEmEdicao.arg(m_numeroMostrado), plat::Botoes::Ok, plat::Icone::Aviso);
        return;
    }
    // A return inside the block leaves only the lambda and not the method, so the refusal has to
    // be carried out through this variable.
    bool recusado = false;
    Trap([&] {
        // A window that works on the individual, or on a family that goes
        // with him or her, would later write on a number that names nobody.
        if (Janela *j = Donos::Detentor(QStringLiteral("i"), m_numeroMostrado)) {
            recusado = true;
            plat::MsgBox(Donos::MsgDetido(j, QStringLiteral("i"), m_numeroMostrado), plat::Botoes::Ok,
                         plat::Icone::Aviso);
            return;
        }
        for (qint64 f : DadosInd::FamiliasQueSaem(m_numeroMostrado))
            if (Janela *j = Donos::Detentor(QStringLiteral("f"), f)) {
                recusado = true;
                plat::MsgBox(Donos::MsgDetido(j, QStringLiteral("f"), f)
                                 + QStringLiteral(" A família sairia com este indivíduo."),
                             plat::Botoes::Ok, plat::Icone::Aviso);
                return;
            }
    });
    if (recusado)
        return;
    if (!plat::PerguntaSimNao(MsgEliminar, plat::Icone::Nenhum))
        return;
    Trap([&] {
        Ampulheta a;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        // The individual on the screen, wherever the browse list stands.
        const qint64 n = m_numeroMostrado;
        Recordset &rs = adoInd->recordset();
        // Whether one comes before it is known without its position.
        const bool haAnterior = rs.find(QStringLiteral("nind"), n) && !rs.naPrimeira();
        // Read before the delete, which takes the links away with the individual; afterwards there
        // would be nothing left to tell the family window.
        const QList<qint64> familias = DadosInd::FamiliasDoConjuge(n);
        DadosInd::Elimina(n);
        emit individuoMudou(n);
        // The family window shows what is stored now.
        if (JanelaFamilia *fam = Atribuir::Familia())
            fam->IndividuoEliminado(n, familias);
        // The list follows the delete without being read again.
        rs.retira(n);
        // Deleting 30 from 10, 20, 30 shows 20; deleting 10 shows 20 as well, as the new first.
        // With the last individual gone the list is empty, and ActualizaCampos blanks the window
        // and switches its commands off.
        if (!rs.vazio()) {
            if (haAnterior)
                rs.movePrevious();
            else
                rs.moveFirst();
        }
        ActualizaCampos(rs);
        RegraAtribuir();
    });
}

// ---------------------------------------------------------------- rules

bool frmInd::regrasActivas() const
{
    // A rule runs on leaving a box only while editing and outside a command. m_semRegras is a
    // count, so one command can call another without switching the rules back on too early.
    // m_emRegra stops a rule that moves the focus from starting another.
    return m_carregada && m_modo == Modos::Edi && m_semRegras == 0 && !m_emRegra;
}

bool frmInd::eventFilter(QObject *o, QEvent *e)
{
    // An empty date box is typed from its first digit, wherever it was
    // clicked or however it got the focus.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease) {
        if (auto *m = qobject_cast<MaskEdBox *>(o); m && Datas::Vazia(m->Text()))
            m->setCursorPosition(0);
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (!focoDoUtilizador(e))
            return Janela::eventFilter(o, e);
        if (e->type() == QEvent::FocusIn) {
            // The values from before the edit are taken on entering the box, since they are gone
            // by the time it is left. The birth also takes the type again, because the user may
            // have picked another in the combo.
            if (o == ui->mskDtNasc) {
                TipoAnterior = ui->cmbTipoInd->currentText();
                DtNascAnterior = ui->mskDtNasc->Text();
            } else if (o == ui->mskDtObito) {
                DtObitoAnterior = ui->mskDtObito->Text();
            }
        } else if (regrasActivas()) {
            if (o == ui->mskDtNasc) {
                if (RegraDataPorCorrer(ui->mskDtNasc->Text(), m_nascValidado))
                    RegraNascimento();
            } else if (o == ui->mskDtObito) {
                if (RegraDataPorCorrer(ui->mskDtObito->Text(), m_obitoValidado))
                    RegraObito();
            }
            else if ((o == ui->txtIdade || o == ui->txtIdMae || o == ui->txtIdPai) && !vaiCancelar())
                RegraIdade(static_cast<QLineEdit *>(o));
        }
    }
    // The filter only watches: whatever the rules did, the event goes on to the base class and is
    // not swallowed, so the box still handles its own focus.
    return Janela::eventFilter(o, e);
}

// Chooses the item that stands for the parish CodParoquia, used when a date is accepted without a
// place. If the list has no such item the combo keeps its choice.
void frmInd::SeleccionaParoquia(QComboBox *combo)
{
    QStringList itens;
    itens.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    const int i = RegrasInd::IndiceParoquia(itens, CodParoquia);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

// A refused date never costs the stored one: in an alteration the box shows
// again what it showed of the individual; otherwise it is emptied.
void frmInd::recusaData(MaskEdBox *caixa, const QString &coluna)
{
    const QString mostrada =
        m_comando == EstadoComando::Alterando
            ? m_registo.textoARepor(coluna, [](const QVariant &iso) { return Datas::IsoParaMascara(iso); },
                                     [](const QString &t) { return RegrasInd::EData(t); })
            : QString();
    // Empty when inserting, where there is no stored row to go back to, and when the alteration
    // has no earlier text to offer. The box is then simply cleared.
    if (mostrada.isEmpty()) {
        caixa->limpa();
        return;
    }
    caixa->setText(mostrada);
    // Leaving a text that is no date unchecked the date's flag (and, for the
    // birth, emptied the start of observation): they come back with it, and
    // the date's rule does not run again on what was stored.
    const auto guardado = [&](const char *coluna) { return m_registo.campoMostrado(QString::fromLatin1(coluna)); };
    if (caixa == ui->mskDtNasc) {
        ui->chkDtNasc->setChecked(guardado("chkDtNasc").toInt() != 0);
        ui->mskini->setText(Datas::IsoParaMascara(guardado("inicioobs")));
        m_nascValidado = mostrada;
    } else if (caixa == ui->mskDtObito) {
        ui->chkDFixa->setChecked(guardado("chkDFixa").toInt() != 0);
        m_obitoValidado = mostrada;
    }
}

// RegrasInd decides from the texts alone and this method applies the outcome. A stop clears the
// flag and the start of observation, a refusal gives the message and puts the date back, and an
// accepted date fills in place, observation, age and type. It returns false only for a refusal.
bool frmInd::RegraNascimento()
{
    QScopedValueRollback<bool> g(m_emRegra, true);
    bool aceite = true;
    Trap([&] {
        const RegrasInd::EfeitoData e =
            RegrasInd::RegraNascimento(ui->mskDtNasc->Text(), ui->mskDtObito->Text(), DtNascAnterior, TipoAnterior);
        if (e.parou) {
            ui->chkDtNasc->setChecked(false);
            ui->cmdInterv->setEnabled(false);
            ui->mskini->limpa();
        } else if (e.recusada) {
            aceite = false;
            plat::MsgInfo(e.mensagem);
            recusaData(ui->mskDtNasc, colunaData(RegrasInd::Campo::DtNasc));
            // The page is brought to the front before the focus is set, so that the user can see
            // the box the message was about.
            ui->SST->setCurrentIndex(0);
            ui->mskDtNasc->setFocus();
            ui->cmdInterv->setEnabled(false);
        } else {
            if (e.localPorOmissao)
                SeleccionaParoquia(ui->cmbLoc);
            ui->mskini->setText(e.observacao);
            ui->chkDtNasc->setChecked(true);
            // An individual being inserted has no number until confirmed.
            ui->cmdInterv->setEnabled(m_numeroMostrado > 0);
            ui->lblIdCalc->setText(e.idade);
            // A date can change the type. TipoAnterior follows it, so that the rule of the other
            // date, if run next, starts from the new type and not from the one it replaced.
            if (!e.novoTipo.isEmpty()) {
                SeleccionaPorTexto(ui->cmbTipoInd, e.novoTipo);
                TipoAnterior = e.novoTipo;
            }
        }
        // Taken after every outcome, a refusal included, so that the text now in the box is not
        // checked a second time on leaving it or on confirming.
        m_nascValidado = ui->mskDtNasc->Text();
    });
    return aceite;
}

// Works as RegraNascimento does, with the death's own boxes: an accepted date fills the end of
// observation and goes with page 2. A stop only unchecks the flag and leaves the end of
// observation as it is.
bool frmInd::RegraObito()
{
    QScopedValueRollback<bool> g(m_emRegra, true);
    bool aceite = true;
    Trap([&] {
        const RegrasInd::EfeitoData e =
            RegrasInd::RegraObito(ui->mskDtNasc->Text(), ui->mskDtObito->Text(), DtObitoAnterior, TipoAnterior);
        if (e.parou) {
            ui->chkDFixa->setChecked(false);
        } else if (e.recusada) {
            aceite = false;
            plat::MsgInfo(e.mensagem);
            recusaData(ui->mskDtObito, colunaData(RegrasInd::Campo::DtObito));
            ui->SST->setCurrentIndex(2);
            ui->mskDtObito->setFocus();
        } else {
            if (e.localPorOmissao)
                SeleccionaParoquia(ui->cmbLocObito);
            ui->mskFim->setText(e.observacao);
            ui->chkDFixa->setChecked(true);
            ui->lblIdCalc->setText(e.idade);
            if (!e.novoTipo.isEmpty()) {
                SeleccionaPorTexto(ui->cmbTipoInd, e.novoTipo);
                TipoAnterior = e.novoTipo;
            }
        }
        m_obitoValidado = ui->mskDtObito->Text();
    });
    return aceite;
}

// Tells VerificaValores which dates the user has touched. In an insertion all of them count as
// edited, since there is no stored value they could be equal to.
bool frmInd::dataEditada(RegrasInd::Campo c) const
{
    if (m_comando != EstadoComando::Alterando)
        return true;
    // The cast holds only for the four date fields, for which campoDe returns a mask box. Do not
    // call this with any other field.
    const QString t = static_cast<const MaskEdBox *>(campoDe(c))->Text();
    // A text that is no date is never what was shown.
    if (!RegrasInd::EData(t) && !Datas::Vazia(t))
        return true;
    // Both sides are compared as ISO dates and not as the text in the mask, so how the date is
    // displayed does not make it look edited.
    return m_registo.editado(colunaData(c), Datas::MascaraParaIso(t));
}

// Any box that is not one of the parents' is taken as the age at death, so a further age box would
// need a case of its own here.
QString frmInd::colunaIdade(const QLineEdit *caixa) const
{
    return caixa == ui->txtIdPai   ? QStringLiteral("idadepai")
           : caixa == ui->txtIdMae ? QStringLiteral("idademae")
                                   : QStringLiteral("idadeobito");
}

// True means there is nothing to object to: the box is locked, its stored age is untouched or the
// age is valid. False comes only after the message, with the box restored and focused, and makes
// VerificaCampos stop.
bool frmInd::RegraIdade(QLineEdit *caixa)
{
    // Only where the user can type: a value merely shown is not checked.
    if (caixa->isReadOnly() || !caixa->isEnabled())
        return true;
    // Nor an age the user did not touch in an alteration: it is the stored
    // one, whatever it is.
    const QString coluna = colunaIdade(caixa);
    const bool alterando = m_comando == EstadoComando::Alterando;
    if (alterando && !m_registo.editado(coluna, RegrasInd::ValorIdade(caixa->text())))
        return true;
    if (RegrasInd::IdadeValida(caixa->text()))
        return true;
    // Set before the message, because opening it takes the focus from the box, and the focus-out
    // would start this same rule again.
    QScopedValueRollback<bool> g(m_emRegra, true);
    plat::MsgInfo(RegrasInd::MsgIdade);
    // The box gives back what it showed: a refusal never costs the stored age.
    caixa->setText(alterando ? Numeros::TextoDe(m_registo.guardado(coluna)) : QString());
    ui->SST->setCurrentIndex(caixa == ui->txtIdade ? 2 : 0);
    caixa->setFocus();
    return false;
}

void frmInd::RegraTestamento()
{
    // Setting a box here fires toggled, which calls this method again. It comes to rest because a
    // box is only set when it differs from what the rule wants.
    const RegrasInd::Testamento t = RegrasInd::RegraTestamento(ui->optTest_0->isChecked(), ui->optTest_1->isChecked());
    if (ui->optTest_1->isChecked() != t.escritura)
        ui->optTest_1->setChecked(t.escritura);
    if (ui->optTest_0->isChecked() != t.testamento)
        ui->optTest_0->setChecked(t.testamento);
}

// Turns the field named by a rule into the widget to focus. The sex is represented by its first
// option, and Nenhum gives nullptr, with which MostraRecusa shows the message and moves nothing.
QWidget *frmInd::campoDe(RegrasInd::Campo c) const
{
    using RegrasInd::Campo;
    switch (c) {
    case Campo::Nind: return ui->txtNind;
    case Campo::Nome: return ui->txtNome;
    case Campo::Sexo: return ui->optSexo_0;
    case Campo::Tipo: return ui->cmbTipoInd;
    case Campo::DtNasc: return ui->mskDtNasc;
    case Campo::DtObito: return ui->mskDtObito;
    case Campo::Ini: return ui->mskini;
    case Campo::Fim: return ui->mskFim;
    case Campo::Nenhum: break;
    }
    return nullptr;
}

// Only the date fields have a column here; the others give an empty string.
QString frmInd::colunaData(RegrasInd::Campo c)
{
    using RegrasInd::Campo;
    switch (c) {
    case Campo::DtNasc: return QStringLiteral("datanasc");
    case Campo::DtObito: return QStringLiteral("dataobito");
    case Campo::Ini: return QStringLiteral("inicioobs");
    case Campo::Fim: return QStringLiteral("fimobs");
    default: break;
    }
    return QString();
}

void frmInd::MostraRecusa(const RegrasInd::Recusa &r)
{
    plat::MsgInfo(r.mensagem);
    if (QWidget *w = campoDe(r.campo)) {
        // While inserting the refused date stays, to be mended.
        if (auto *m = qobject_cast<MaskEdBox *>(w); m && m_comando == EstadoComando::Alterando)
            recusaData(m, colunaData(r.campo));
        // The page is found by looking for the one that contains the box, so moving a box to
        // another page in the form needs no change here. For a box outside the pages the current
        // one stays.
        for (int i = 0; i < ui->SST->count(); ++i)
            if (ui->SST->widget(i)->isAncestorOf(w))
                ui->SST->setCurrentIndex(i);
        w->setFocus();
    }
}

// Stops at the first refusal, whose message has been shown by then. The date rules come before
// VerificaValores because they can fill in the observation dates, which that check then reads from
// the boxes.
bool frmInd::VerificaCampos(bool insercao)
{
    const QString tipo = ui->cmbTipoInd->currentIndex() >= 0 ? ui->cmbTipoInd->currentText() : QString();
    RegrasInd::Recusa r =
        RegrasInd::VerificaObrigatorios(insercao, ui->txtNome->text(), grpSexo->checkedButton() != nullptr, tipo);
    if (r.recusou()) {
        MostraRecusa(r);
        return false;
    }
    // The rules of a field run when it is left; a command pressed from the
    // keyboard may come before that.
    if (ui->mskDtNasc->Text() != m_nascValidado && !RegraNascimento())
        return false;
    if (ui->mskDtObito->Text() != m_obitoValidado && !RegraObito())
        return false;
    for (QLineEdit *c : {ui->txtIdPai, ui->txtIdMae, ui->txtIdade})
        if (!RegraIdade(c))
            return false;
    r = RegrasInd::VerificaValores(insercao, ui->txtNind->text(),
                                   {ui->mskDtNasc->Text(), ui->mskDtObito->Text(), ui->mskini->Text(), ui->mskFim->Text()},
                                   [this](RegrasInd::Campo c) { return dataEditada(c); });
    if (r.recusou()) {
        MostraRecusa(r);
        return false;
    }
    // Only a number the user typed is looked up; an untouched proposal is not sent to Insere as a
    // number at all.
    if (insercao && ui->txtNind->text().trimmed() != m_nindProposto) {
        // The dereference relies on VerificaValores having refused a text that is no number. Keep
        // this step after that check.
        const qint64 n = *RegrasInd::LeNind(ui->txtNind->text());
        if (DadosInd::ExisteIndividuo(n)) {
            MostraRecusa({RegrasInd::Campo::Nind, RegrasInd::MsgNindExiste.arg(n)});
            return false;
        }
    }
    return true;
}

// Adds the two flags as the boxes show them. DnascFixa and dobitofixa cannot stand in for that,
// since they are worked out from the box and the date together. recusaData reads these two entries
// back to restore the boxes.
DadosInd::Valores frmInd::ComCaixas(DadosInd::Valores v) const
{
    v[QStringLiteral("chkDtNasc")] = ui->chkDtNasc->isChecked() ? 1 : 0;
    v[QStringLiteral("chkDFixa")] = ui->chkDFixa->isChecked() ? 1 : 0;
    return v;
}

// Serves twice: as the picture of the boxes when an individual is shown and as the values to write
// on confirmation. A box must be read the same way both times, or an untouched field would look
// edited. The individual's number is not included.
DadosInd::Valores frmInd::ValoresDosCampos() const
{
    DadosInd::Valores v;
    v[QStringLiteral("nome")] = ui->txtNome->text();
    // The code shown, whole: a code of more than one character is not cut.
    v[QStringLiteral("tipo")] = ui->cmbTipoInd->currentText().trimmed();
    const int s = grpSexo->checkedId();
    v[QStringLiteral("sexo")] = s == 0 ? QStringLiteral("m") : s == 1 ? QStringLiteral("f") : QStringLiteral("d");
    v[QStringLiteral("titulo")] = TextoOuNulo(ui->txtTit->text());
    v[QStringLiteral("alcunha")] = TextoOuNulo(ui->txtAlcunha->text());
    v[QStringLiteral("datanasc")] = Datas::MascaraParaIso(ui->mskDtNasc->Text());
    // Uses the datanasc entry written just above, so the date must be put in first; the death date
    // and its flag follow the same order.
    v[QStringLiteral("DnascFixa")] = RegrasInd::DataFixaAGravar(ui->chkDtNasc->isChecked(), v[QStringLiteral("datanasc")]);
    // A place fills two columns, its code and its type. Both are taken from one reading of the
    // combo, so that they belong to the same item.
    const LocalEscrito ln = LocalAGravar(ui->cmbLoc);
    v[QStringLiteral("localnasc")] = ln.codigo;
    v[QStringLiteral("tipolocalnasc")] = ln.tipo;
    v[QStringLiteral("filiacao")] = codigoDoCombo(ui->cmbFiliacao);
    v[QStringLiteral("idadepai")] = RegrasInd::ValorIdade(ui->txtIdPai->text());
    v[QStringLiteral("idademae")] = RegrasInd::ValorIdade(ui->txtIdMae->text());
    v[QStringLiteral("estadocivilpai")] = codigoDoCombo(ui->cmbECPai);
    v[QStringLiteral("estadocivilmae")] = codigoDoCombo(ui->cmbECMae);
    v[QStringLiteral("dataobito")] = Datas::MascaraParaIso(ui->mskDtObito->Text());
    v[QStringLiteral("dobitofixa")] = RegrasInd::DataFixaAGravar(ui->chkDFixa->isChecked(), v[QStringLiteral("dataobito")]);
    const LocalEscrito lo = LocalAGravar(ui->cmbLocObito);
    v[QStringLiteral("localobito")] = lo.codigo;
    v[QStringLiteral("tipolocalobito")] = lo.tipo;
    v[QStringLiteral("estadoobito")] = codigoDoCombo(ui->cmbEC);
    v[QStringLiteral("idadeobito")] = RegrasInd::ValorIdade(ui->txtIdade->text());
    v[QStringLiteral("menor")] = ui->chkMenor->isChecked() ? 1 : 0;
    v[QStringLiteral("sacramentos")] = codigoDoCombo(ui->cmbSacram);
    v[QStringLiteral("causa")] = TextoOuNulo(ui->txtCausa->text());
    v[QStringLiteral("classparoquial")] = codigoDoCombo(ui->cmbclass);
    // At most one of the two is checked (the testament rule).
    v[QStringLiteral("testam")] = ui->optTest_0->isChecked() ? 1 : 0;
    v[QStringLiteral("escrit")] = !ui->optTest_0->isChecked() && ui->optTest_1->isChecked() ? 1 : 0;
    v[QStringLiteral("inicioobs")] = Datas::MascaraParaIso(ui->mskini->Text());
    v[QStringLiteral("fimobs")] = Datas::MascaraParaIso(ui->mskFim->Text());
    v[QStringLiteral("obs")] = TextoOuNulo(ui->txtObs->toPlainText());
    return v;
}

void frmInd::ActivaAtribuir()
{
    if (ui->cmdAtribuir)
        RegraAtribuir();
}

// The record windows take the individual shown as their owner and keep it.
namespace {
// Opens nothing when the number is 0, as during an insertion or with an empty list. The mark "i"
// is the one Elimina asks Donos::Detentor about before deleting an individual, so the two must
// stay the same. The window type has to offer a static Abre with these parameters.
template <class T> void abreRegistos(frmInd *ind, qint64 nind)
{
    if (nind > 0)
        T::Abre(Dono{nind, QStringLiteral("i"), ind->nomeMostrado()}, ind);
}
}

void frmInd::cmdProf_Click()
{
    Trap([&] { abreRegistos<frmProf>(this, m_numeroMostrado); });
}

void frmInd::cmdResid_Click()
{
    Trap([&] { abreRegistos<frmResid>(this, m_numeroMostrado); });
}

void frmInd::cmdAssin_Click()
{
    Trap([&] { abreRegistos<frmAssinatura>(this, m_numeroMostrado); });
}
