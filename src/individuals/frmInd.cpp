#include "individuals/frmInd.h"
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

// Counts the commands working on the fields: the rules that run when a
// field is left stay quiet meanwhile (the command runs them itself).
struct SemRegras {
    explicit SemRegras(int &c) : m_c(c) { ++m_c; }
    ~SemRegras() { --m_c; }
    int &m_c;
};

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
    if (c->currentIndex() < 0 || c->currentText().trimmed().isEmpty())
        return QVariant();
    return ItemData(c, c->currentIndex());
}

// Text as typed; NULL when blank.
QVariant textoOuNulo(const QString &t)
{
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

bool sim(const QVariant &v) { return !v.isNull() && v.toLongLong() != 0; }

}

frmInd::frmInd() : Janela(QStringLiteral("frmInd")), ui(std::make_unique<Ui::frmInd>())
{
    setCaption(QStringLiteral("Indivíduo"));
    setRecusaFecho(true);
    montaJanela();
    // Refilled, keeping their choice, when the code-list editor changes them.
    LigaComboCodigos(cmbFiliacao, QStringLiteral("Filia"));
    for (QComboBox *c : {cmbEC, cmbECPai, cmbECMae})
        LigaComboCodigos(c, QStringLiteral("EstCi"));
    LigaComboCodigos(cmbSacram, QStringLiteral("Sacra"));
    LigaComboCodigos(cmbclass, QStringLiteral("ClaPa"));
    ligaBotoes();
}

frmInd::~frmInd() = default;

void frmInd::montaJanela()
{
    ui->setupUi(this);
    adoInd = new AdoData(QStringLiteral("adoInd"), this);
    adoNind = new AdoData(QStringLiteral("adoNind"), this);
    adoFiltro = new AdoData(QStringLiteral("adoFiltro"), this);
    adoRel = new AdoData(QStringLiteral("adoRel"), this);
    for (AdoData *a : {adoInd, adoNind, adoFiltro, adoRel})
        a->hide();
    // The row shown can be written by key (register documents, passports).
    adoNind->recordset().setTabelaBase(QStringLiteral("individuo"), {QStringLiteral("nind")});
    connect(adoInd, &AdoData::MoveComplete, this, &frmInd::adoInd_MoveComplete);

    fraFiltro = ui->fraFiltro;
    lblInd = ui->lblInd;
    lblTotal = ui->lblTotal;
    txtNind = ui->txtNind;
    txtNome = ui->txtNome;
    cmbTipoInd = ui->cmbTipoInd;
    lblTipoInd = ui->lblTipoInd;
    optSexo = {ui->optSexo_0, ui->optSexo_1, ui->optSexo_2};
    txtTit = ui->txtTit;
    txtAlcunha = ui->txtAlcunha;
    txtFamOrig = ui->txtFamOrig;
    cmdDirFam = {ui->cmdDirFam_0, ui->cmdDirFam_1};
    mskini = ui->mskini;
    mskFim = ui->mskFim;
    txtObs = ui->txtObs;
    cmdProf = ui->cmdProf;
    cmdResid = ui->cmdResid;
    cmdAssin = ui->cmdAssin;
    cmdApadrinha = ui->cmdApadrinha;
    SST = ui->SST;
    mskDtNasc = ui->mskDtNasc;
    chkDtNasc = ui->chkDtNasc;
    cmbLoc = ui->cmbLoc;
    cmdEncLoc = ui->cmdEncLoc;
    cmbFiliacao = ui->cmbFiliacao;
    frapais = ui->frapais;
    txtIdPai = ui->txtIdPai;
    cmbECPai = ui->cmbECPai;
    txtIdMae = ui->txtIdMae;
    cmbECMae = ui->cmbECMae;
    cmdInterv = ui->cmdInterv;
    cmdRP = {ui->cmdRP_0, ui->cmdRP_1};
    dtgProf = ui->dtgProf;
    cmdConsRel = ui->cmdConsRel;
    Command1 = ui->Command1;
    mskDtObito = ui->mskDtObito;
    chkDFixa = ui->chkDFixa;
    lblIdCalc = ui->lblIdCalc;
    cmbLocObito = ui->cmbLocObito;
    cmdLocOb = ui->cmdLocOb;
    cmbEC = ui->cmbEC;
    txtIdade = ui->txtIdade;
    chkMenor = ui->chkMenor;
    cmbSacram = ui->cmbSacram;
    txtCausa = ui->txtCausa;
    cmbclass = ui->cmbclass;
    optTest = {ui->optTest_0, ui->optTest_1};
    cmdTest = ui->cmdTest;
    cmdCerFun = ui->cmdCerFun;
    cmdRMorte = ui->cmdRMorte;
    cmdLegProf = ui->cmdLegProf;
    cmdPrim = ui->cmdPrim;
    cmdAnt = ui->cmdAnt;
    cmdSeg = ui->cmdSeg;
    cmdUlt = ui->cmdUlt;
    cmdIns = ui->cmdIns;
    cmdAlt = ui->cmdAlt;
    cmdElim = ui->cmdElim;
    cmdLoc = ui->cmdLoc;
    cmdLocDat = ui->cmdLocDat;
    cmdAtribuir = ui->cmdAtribuir;
    cmdFechar = ui->cmdFechar;

    // The arrays of controls keep their indexed names ("optSexo(1)"), which
    // a form cannot give a widget.
    const auto indexa = [](auto &controlos, const QString &nome) {
        for (int i = 0; i < int(controlos.size()); ++i)
            controlos[i]->setObjectName(QStringLiteral("%1(%2)").arg(nome).arg(i));
    };
    indexa(optSexo, QStringLiteral("optSexo"));
    indexa(cmdDirFam, QStringLiteral("cmdDirFam"));
    indexa(cmdRP, QStringLiteral("cmdRP"));
    indexa(optTest, QStringLiteral("optTest"));
    grpSexo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        grpSexo->addButton(optSexo[i], i);

    PintaFiltro(fraFiltro, false);
    txtObs->setFixedHeight(txtObs->fontMetrics().lineSpacing() * 3 + 12);

    // The families grid: the first three columns as wide as their values,
    // rows as high as a line of text.
    dtgProf->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    for (int c = 0; c < 3; ++c)
        dtgProf->setColumnWidth(c, TwipsParaPixeis(1200));

    // Date boxes as wide as a date; code lists wide enough for their
    // descriptions even while blank.
    const int larguraData = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 18;
    for (MaskEdBox *m : {mskini, mskFim, mskDtNasc, mskDtObito})
        m->setFixedWidth(larguraData);
    for (QComboBox *c : {cmbFiliacao, cmbECPai, cmbECMae, cmbEC, cmbSacram, cmbclass})
        c->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Religioso professo")) + 40);

    const QIcon iconeRP = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (QPushButton *b : cmdRP)
        b->setIcon(iconeRP);
    cmdPrim->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdAnt->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdSeg->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdUlt->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    // Handlers.
    connect(cmdIns, &QPushButton::clicked, this, &frmInd::cmdIns_Click);
    connect(cmdAlt, &QPushButton::clicked, this, &frmInd::cmdAlt_Click);
    connect(cmdElim, &QPushButton::clicked, this, &frmInd::cmdElim_Click);
    connect(cmdPrim, &QPushButton::clicked, this, &frmInd::cmdPrim_Click);
    connect(cmdAnt, &QPushButton::clicked, this, &frmInd::cmdAnt_Click);
    connect(cmdSeg, &QPushButton::clicked, this, &frmInd::cmdSeg_Click);
    connect(cmdUlt, &QPushButton::clicked, this, &frmInd::cmdUlt_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmInd::cmdFechar_Click);
    m_pesquisa = new PesquisaJanelaInd(this);
    connect(cmdLoc, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::cmdLoc_Click);
    connect(cmdLocDat, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::cmdLocDat_Click);
    connect(cmdDirFam[1], &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::cmdArvore_Click);
    connect(Command1, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaInd::Command1_Click);
    connect(cmdProf, &QPushButton::clicked, this, &frmInd::cmdProf_Click);
    connect(cmdResid, &QPushButton::clicked, this, &frmInd::cmdResid_Click);
    connect(cmdAssin, &QPushButton::clicked, this, &frmInd::cmdAssin_Click);
    connect(cmbTipoInd, &QComboBox::currentIndexChanged, this, [this] { MostraTipo(); });
    for (QCheckBox *c : optTest)
        connect(c, &QCheckBox::toggled, this, [this] { RegraTestamento(); });
    for (QWidget *w : std::initializer_list<QWidget *>{mskDtNasc, mskDtObito, mskini, mskFim, txtIdade, txtIdMae,
                                                       txtIdPai})
        w->installEventFilter(this);
}

// ---------------------------------------------------------------- load

void frmInd::Form_Load()
{
    Trap([&] {
        Ampulheta a;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        adoInd->setOrigemChaves(QString::fromLatin1(DadosInd::TabelaLista), QString::fromLatin1(DadosInd::ChaveLista),
                                DadosInd::SqlContagem());
        adoInd->Refresh();
        CarregaListas();
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() > 0)
            rs.moveFirst();
        PintaFiltro(fraFiltro, false);
        AplicarModo(Modos::Cons);
        RegraAtribuir();
        ActualizaCampos(rs);
    });
    m_carregada = true;
}

void frmInd::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (!m_posicionada) {
        m_posicionada = true;
        moldura()->move(0, TwipsParaPixeis(300));
    }
}

void frmInd::CarregaListas()
{
    PreencheLocais(cmbLoc);
    PreencheLocais(cmbLocObito);
    Recordset rs;
    auto categoria = [&](const char *cat) { rs.open(DadosInd::SqlCodigos(), {QString::fromLatin1(cat)}); };
    categoria("Filia");
    PreencheCombo(cmbFiliacao, rs, 1, 0);
    categoria("TipIn");
    PreencheCombo(cmbTipoInd, rs, 0, 0);
    categoria("EstCi");
    PreencheCombo(cmbEC, rs, 1, 0);
    PreencheCombo(cmbECPai, rs, 1, 0);
    PreencheCombo(cmbECMae, rs, 1, 0);
    categoria("Sacra");
    PreencheCombo(cmbSacram, rs, 1, 0);
    categoria("ClaPa");
    PreencheCombo(cmbclass, rs, 1, 0);
    rs.close();
}

void frmInd::MostraTipo()
{
    Trap([&] {
        lblTipoInd->clear();
        const QString t = cmbTipoInd->currentIndex() >= 0 ? cmbTipoInd->currentText().trimmed() : QString();
        if (!t.isEmpty())
            lblTipoInd->setText(DescricaoInfo(QStringLiteral("TipIn"), t));
    });
}

// ---------------------------------------------------------------- modes

void frmInd::AplicarModo(Modos::Modo Modo)
{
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
        for (QWidget *w : std::initializer_list<QWidget *>{txtNind, txtNome, cmbTipoInd, cmbLoc, cmbFiliacao,
                                                           cmbLocObito, txtObs})
            campo(w, cons);
        const QColor legenda = loc ? CorSexoLoc : QApplication::palette().color(QPalette::Highlight);
        for (QRadioButton *o : optSexo) {
            o->setEnabled(!cons);
            pintaLegenda(o, legenda);
        }

        // The other fields are left as they are while criteria are typed.
        if (!loc) {
            campo(txtFamOrig, true);
            for (QWidget *w : std::initializer_list<QWidget *>{txtTit, txtAlcunha, txtIdPai, txtIdMae, cmbECPai,
                                                               cmbECMae, cmbEC, txtIdade, cmbSacram, txtCausa,
                                                               cmbclass})
                campo(w, cons);
            for (MaskEdBox *m : {mskini, mskFim, mskDtNasc, mskDtObito})
                PintaCampo(m, cor);
            for (QCheckBox *c : {chkDtNasc, chkDFixa, chkMenor})
                c->setEnabled(edi);
            dtgProf->setEnabled(cons);
        }
        for (MaskEdBox *m : {mskini, mskFim, mskDtNasc, mskDtObito})
            m->setEnabled(edi);
        for (QWidget *w : std::initializer_list<QWidget *>{optTest[0], optTest[1], cmdTest})
            w->setEnabled(edi);
        cmdEncLoc->setEnabled(!cons);
        cmdLocOb->setEnabled(!cons);

        // Commands that leave the record, or open another record of the
        // individual, only at rest. The register documents and the
        // godparenthood list too: while editing or searching, the row they
        // would read or write is not the one on the screen.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 cmdInterv, cmdProf, cmdResid, cmdAssin, cmdConsRel, Command1,
                 cmdCerFun, cmdRMorte, cmdLegProf, cmdPrim, cmdAnt, cmdSeg, cmdUlt, cmdFechar, cmdApadrinha,
                 cmdRP[0], cmdRP[1]})
            w->setEnabled(cons);
        for (QPushButton *b : cmdDirFam)
            b->setEnabled(cons && temFamiliaOrigem());
        cmdLocDat->setVisible(loc);
        if (!loc)
            cmdLoc->setEnabled(cons);
        if (!cons)
            cmdAtribuir->setEnabled(false);
        if (cons)
            cmdIns->setEnabled(true);
        if (!edi) {
            cmdAlt->setEnabled(cons);
            cmdElim->setEnabled(cons);
        }
    });
}

// ---------------------------------------------------------------- fields

void frmInd::LimpaCampos()
{
    Trap([&] {
        m_nindMostrado = 0;
        m_linhaMostrada.clear();
        m_camposMostrados.clear();
        for (QLineEdit *t : {txtNind, txtNome, txtFamOrig, txtTit, txtAlcunha, txtIdPai, txtIdMae, txtIdade,
                             txtCausa})
            t->clear();
        txtObs->clear();
        lblTipoInd->clear();
        lblIdCalc->clear();
        for (QComboBox *c : {cmbTipoInd, cmbLoc, cmbFiliacao, cmbECPai, cmbECMae, cmbLocObito, cmbEC, cmbSacram,
                             cmbclass})
            TiraItensAvulsos(c);
        for (QComboBox *c : {cmbTipoInd, cmbFiliacao, cmbECPai, cmbECMae, cmbLocObito, cmbEC, cmbSacram, cmbclass})
            c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        cmbLoc->setCurrentIndex(-1);
        grpSexo->setExclusive(false);
        for (QRadioButton *o : optSexo)
            o->setChecked(false);
        grpSexo->setExclusive(true);
        for (MaskEdBox *m : {mskini, mskFim, mskDtNasc, mskDtObito})
            m->limpa();
        for (QCheckBox *c : {chkDtNasc, chkMenor, optTest[0], optTest[1]})
            c->setChecked(false);
        chkDFixa->setChecked(true);
        cmdInterv->setEnabled(false);
        dtgProf->setRowCount(0);
        adoRel->recordset().close();
        adoRel->setRecordSource(QString());
        m_nascValidado = mskDtNasc->Text();
        m_obitoValidado = mskDtObito->Text();
    });
}

void frmInd::ActualizaCampos(Recordset &RST)
{
    LimpaCampos();
    if (RST.recordCount() == 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdRMorte, cmdCerFun, cmdLegProf, cmdResid, cmdProf,
                                                           cmdAssin, cmdRP[0], cmdRP[1], cmdConsRel, cmdAlt,
                                                           cmdElim, cmdLoc, cmdPrim, cmdAnt, cmdSeg, cmdUlt})
            w->setEnabled(false);
        lblInd->setText(QStringLiteral("0"));
        lblTotal->setText(QStringLiteral("0"));
        adoNind->recordset().close();
        return;
    }

    const qint64 n = RST.field(QStringLiteral("nind")).toLongLong();
    adoNind->setRecordSource(DadosInd::SqlLinha(), {n});
    adoNind->Refresh();
    Recordset &r = adoNind->recordset();
    if (r.recordCount() == 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("O indivíduo n.º %1 não existe na BDP.").arg(n));
    auto f = [&r](const char *col) { return r.field(QString::fromLatin1(col)); };

    NindActual = int(n);
    m_nindMostrado = n;
    txtNind->setText(QString::number(n));
    txtNome->setText(f("nome").toString());

    const QString tipo = f("tipo").toString().trimmed();
    if (!tipo.isEmpty()) {
        int i = -1;
        for (int k = 0; k < cmbTipoInd->count(); ++k)
            if (cmbTipoInd->itemText(k).trimmed() == tipo) {
                i = k;
                break;
            }
        if (i >= 0)
            cmbTipoInd->setCurrentIndex(i);
        else
            JuntaItemAvulso(cmbTipoInd, tipo);
    }

    const QString sexo = f("sexo").toString().trimmed().toLower();
    if (sexo == QLatin1String("m"))
        optSexo[0]->setChecked(true);
    else if (sexo == QLatin1String("f"))
        optSexo[1]->setChecked(true);
    else if (sexo == QLatin1String("d"))
        optSexo[2]->setChecked(true);

    auto texto = [&](QLineEdit *t, const char *col) {
        const QVariant v = f(col);
        if (!v.isNull())
            t->setText(v.toString());
    };
    texto(txtFamOrig, "famorig");
    texto(txtTit, "titulo");
    texto(txtAlcunha, "alcunha");

    mskini->setText(Datas::IsoParaMascara(f("inicioobs")));
    mskFim->setText(Datas::IsoParaMascara(f("fimobs")));

    // A yes/no left empty shows unchecked.
    const QVariant dn = f("datanasc");
    mskDtNasc->setText(Datas::IsoParaMascara(dn));
    chkDtNasc->setChecked(!dn.isNull() && sim(f("DnascFixa")));

    const QVariant ln = f("localnasc");
    MostraLocalGuardado(cmbLoc, ln, f("tipolocalnasc"));

    auto codigo = [&](QComboBox *c, const char *col) {
        const QVariant v = f(col);
        if (!v.isNull())
            MostraCodigoGuardado(c, v.toInt());
    };
    codigo(cmbFiliacao, "filiacao");
    codigo(cmbECPai, "estadocivilpai");
    codigo(cmbECMae, "estadocivilmae");
    texto(txtIdPai, "idadepai");
    texto(txtIdMae, "idademae");

    mskDtObito->setText(Datas::IsoParaMascara(f("dataobito")));
    chkDFixa->setChecked(!f("dataobito").isNull() && sim(f("dobitofixa")));
    // The computed age belongs to the individual shown, never to the last
    // one edited.
    const QDate nasc = Datas::DeIso(dn), obito = Datas::DeIso(f("dataobito"));
    if (nasc.isValid() && obito.isValid() && !(obito < nasc))
        lblIdCalc->setText(QString::number(CalculaIdade(nasc, obito)));

    const QVariant lo = f("localobito");
    MostraLocalGuardado(cmbLocObito, lo, f("tipolocalobito"));
    codigo(cmbSacram, "sacramentos");
    codigo(cmbEC, "estadoobito");
    texto(txtIdade, "idadeobito");
    chkMenor->setChecked(sim(f("menor")));
    texto(txtCausa, "causa");
    const QVariant cp = f("classparoquial");
    if (!cp.isNull() && cp.toInt() != 0)
        MostraCodigoGuardado(cmbclass, cp.toInt());

    if (sim(f("testam")))
        optTest[0]->setChecked(true);
    else if (sim(f("escrit")))
        optTest[1]->setChecked(true);

    const QVariant obs = f("obs");
    if (!obs.isNull())
        txtObs->setPlainText(obs.toString());

    adoRel->setRecordSource(DadosInd::SqlFamilias(), {n});
    adoRel->Refresh();
    PreencheFamilias();

    // The family of origin and its tree only for who has one.
    for (QPushButton *b : cmdDirFam)
        b->setEnabled(temFamiliaOrigem());
    for (QWidget *w : std::initializer_list<QWidget *>{cmdProf, cmdResid, cmdAssin,
                                                       cmdInterv, cmdRP[0], cmdRP[1], cmdConsRel, cmdCerFun,
                                                       cmdRMorte, cmdLegProf})
        w->setEnabled(true);

    lblInd->setText(QString::number(RST.posicao() + 1));
    lblTotal->setText(QString::number(RST.recordCount()));
    m_nascValidado = mskDtNasc->Text();
    m_obitoValidado = mskDtObito->Text();

    m_linhaMostrada = DadosInd::LeMostrado(n);
    m_camposMostrados = CamposMostrados([this] { return ValoresDosCampos(); }).value_or(DadosInd::Valores());
}

bool frmInd::temFamiliaOrigem() const
{
    const QString t = txtFamOrig->text().trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

void frmInd::PreencheFamilias()
{
    Trap([&] {
        Recordset &rs = adoRel->recordset();
        dtgProf->setRowCount(0);
        if (rs.recordCount() == 0) {
            cmdConsRel->setEnabled(false);
            Command1->setEnabled(false);
            return;
        }
        cmdConsRel->setEnabled(true);
        Command1->setEnabled(true);
        dtgProf->setRowCount(rs.recordCount());
        auto celula = [&](int linha, int coluna, const QString &t) {
            dtgProf->setItem(linha, coluna, new QTableWidgetItem(t));
        };
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QVariant nf = rs.valorEm(i, rs.indiceColuna(QStringLiteral("nfamilia")));
            const QVariant tc = rs.valorEm(i, rs.indiceColuna(QStringLiteral("tipocasal")));
            const QVariant sf = rs.valorEm(i, rs.indiceColuna(QStringLiteral("sfamilia")));
            const QVariant sit = rs.valorEm(i, rs.indiceColuna(QStringLiteral("situacao")));
            const QVariant dc = rs.valorEm(i, rs.indiceColuna(QStringLiteral("datacasam")));
            celula(i, 0, nf.isNull() ? QString() : nf.toString());
            celula(i, 1, tc.isNull() ? QString() : tc.toString());
            celula(i, 2, sf.isNull() || sit.isNull() ? QString() : sit.toString());
            celula(i, 3, Datas::Resumo(dc));
        }
        for (int c = 0; c < 3; ++c) {
            dtgProf->resizeColumnToContents(c);
            dtgProf->setColumnWidth(c, qMax(TwipsParaPixeis(1200), dtgProf->columnWidth(c) + 12));
        }
        rs.moveFirst();
        dtgProf->setCurrentCell(0, 0);
    });
}

void frmInd::FrmLoaded()
{
    if (Janela *fam = Janelas::procura(QStringLiteral("frmFam")); fam && !fam->activa())
        fam->setActiva(true);
}

// ---------------------------------------------------------------- navigation

void frmInd::adoInd_MoveComplete()
{
    // Another window moved the browse list (the main menu, the family
    // window): at rest, show where it now stands, so that the individual on
    // the screen is always the one the commands act on.
    if (!m_carregada || m_semSincronia || m_modo != Modos::Cons || EmPesquisa)
        return;
    if (m_comando != EstadoComando::Repouso)
        return;
    Recordset &rs = adoInd->recordset();
    if (rs.recordCount() > 0 && rs.semLinha())
        return;
    QScopedValueRollback<bool> s(m_semSincronia, true);
    Trap([&] {
        AplicarModo(Modos::Cons);
        ActualizaCampos(rs);
    });
}

void frmInd::PosicionaLista(qint64 nind)
{
    Recordset &rs = adoInd->recordset();
    if (rs.recordCount() == 0)
        return;
    if (nind <= 0 || !rs.find(QStringLiteral("nind"), nind))
        rs.moveFirst();
}

void frmInd::Passa(Navegador::Passo p)
{
    Recordset &rs = adoInd->recordset();
    QScopedValueRollback<bool> s(m_semSincronia, true);
    Navegador::Passa(p, rs, {cmdPrim, cmdAnt, cmdSeg, cmdUlt},
                     {[&] {
                          if (rs.eof())
                              rs.movePrevious();
                          else if (rs.bof())
                              rs.moveNext();
                          return true;
                      },
                      [&] { ActualizaCampos(rs); }});
}

void frmInd::cmdPrim_Click()
{
    Trap([&] { Passa(Navegador::Passo::Primeiro); });
}

void frmInd::cmdAnt_Click()
{
    // Failures here are not reported: the individual shown stays.
    try {
        Passa(Navegador::Passo::Anterior);
    } catch (...) {
    }
}

void frmInd::cmdSeg_Click()
{
    Trap([&] { Passa(Navegador::Passo::Seguinte); });
}

void frmInd::cmdUlt_Click()
{
    Trap([&] { Passa(Navegador::Passo::Ultimo); });
}

// "a&Tribuir" at rest: on while a window waits for an individual.
void frmInd::RegraAtribuir()
{
    if (m_testamento)
        return;
    cmdAtribuir->setEnabled(m_modo == Modos::Cons && Atribuir::AtribuirActivo(DestinoAtribuir, ModoAtribuir));
}

// ---------------------------------------------------------------- commands

void frmInd::DefineComando(EstadoComando e, QAbstractButton *loc)
{
    m_comando = e;
    Comandos::Aplica(e, cmdIns, cmdAlt, cmdElim, loc);
}

bool frmInd::PesquisaPropria() const
{
    return ProtocoloPesquisa::EmCurso().requerente() == this;
}

QAbstractButton *frmInd::BotaoCancelar() const
{
    if (QAbstractButton *b = Comandos::Cancela(m_comando, cmdAlt, cmdElim))
        return b;
    return PesquisaPropria() ? cmdIns : nullptr;
}

void frmInd::cmdIns_Click()
{
    if (m_comando == EstadoComando::Inserindo)
        ConfirmaInsercao();
    else if (m_comando != EstadoComando::Repouso)
        return;
    else if (PesquisaPropria())
        AbandonaPesquisa();
    else
        EntraInsercao();
}

void frmInd::cmdAlt_Click()
{
    switch (m_comando) {
    case EstadoComando::Repouso:
        EntraAlteracao();
        break;
    case EstadoComando::Alterando:
        ConfirmaAlteracao();
        break;
    case EstadoComando::Inserindo:
        CancelaInsercao();
        break;
    }
}

void frmInd::cmdElim_Click()
{
    if (m_comando == EstadoComando::Alterando)
        CancelaAlteracao();
    else
        Elimina();
}

void frmInd::PropoeNumero()
{
    m_nindProposto = QString::number(DadosInd::ProximoNind());
    txtNind->setText(m_nindProposto);
}

void frmInd::EntraInsercao()
{
    if (EmPesquisa)
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        LimpaCampos();
        AplicarModo(Modos::Edi);
        DefineComando(EstadoComando::Inserindo);
        // The testator must be stored before a testamenteiro can be.
        cmdTest->setEnabled(false);
        PropoeNumero();
        SeleccionaPorTexto(cmbTipoInd, RegrasInd::TipoTemporario);
        TipoAnterior = RegrasInd::TipoTemporario;
        txtNome->setFocus();
    });
}

// The opening both confirmations share: no rule under way, the fields
// checked, then the write of what they hold.
void frmInd::Confirma(bool insercao, const std::function<void(DadosInd::Valores)> &grava)
{
    if (m_emRegra)
        return;
    Trap([&] {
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
    Confirma(true, [&](DadosInd::Valores v) {
        const QString t = txtNind->text().trimmed();
        std::optional<qint64> nind;
        if (t != m_nindProposto)
            nind = RegrasInd::LeNind(t);
        const qint64 n = DadosInd::Insere(v, nind);

        // The row is written: the fields go at once, so that no later
        // failure leaves them to be confirmed (and written) a second time.
        NindActual = int(n);
        LimpaCampos();
        SeleccionaPorTexto(cmbTipoInd, RegrasInd::TipoTemporario);
        TipoAnterior = RegrasInd::TipoTemporario;
        txtNome->setFocus();

        QScopedValueRollback<bool> s(m_semSincronia, true);
        adoInd->Refresh();
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() > 0)
            rs.moveLast();
        lblTotal->setText(QString::number(rs.recordCount()));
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
        PosicionaLista(NindActual);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
}

void frmInd::EntraAlteracao()
{
    if (EmPesquisa || m_nindMostrado <= 0)
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        // What is altered is the individual as it is stored now.
        const qint64 n = m_nindMostrado;
        const LinhaGuardada agora = DadosInd::LeMostrado(n);
        if (agora.isEmpty()) {
            plat::MsgBox(DadosInd::MsgEliminado(n), plat::Botoes::Ok, plat::Icone::Aviso);
            MostraComoEsta(n);
            return;
        }
        if (agora != m_linhaMostrada) {
            QScopedValueRollback<bool> s(m_semSincronia, true);
            PosicionaLista(n);
            ActualizaCampos(adoInd->recordset());
        }
        AplicarModo(Modos::Edi);
        DefineComando(EstadoComando::Alterando);
        TipoAnterior = cmbTipoInd->currentText().trimmed();
        if (!RegrasInd::EData(mskDtNasc->Text()))
            mskDtNasc->limpa();
        if (!RegrasInd::EData(mskDtObito->Text()))
            mskDtObito->limpa();
        m_nascValidado = mskDtNasc->Text();
        m_obitoValidado = mskDtObito->Text();
        // The number of an existing individual cannot change.
        BloqueiaCampo(txtNind, true);
        PintaCampo(txtNind, Modos::CorCons);
        txtNome->setFocus();
    });
}

void frmInd::ConfirmaAlteracao()
{
    Confirma(false, [&](DadosInd::Valores v) {
        const qint64 n = m_nindMostrado;
        // A box shows a yes/no whole (Null reads as no), so it writes what it shows.
        DadosInd::Valores naJanela = m_camposMostrados;
        for (const char *c : {"DnascFixa", "dobitofixa", "menor", "testam", "escrit"})
            naJanela.remove(QString::fromLatin1(c));
        MantemNaoEditados(v, naJanela, m_linhaMostrada);
        // "Data Fixa?" is written only with its date.
        if (v.value(QStringLiteral("datanasc")).isNull())
            v[QStringLiteral("DnascFixa")] = 0;
        if (v.value(QStringLiteral("dataobito")).isNull())
            v[QStringLiteral("dobitofixa")] = 0;
        if (!EscritaConferida([&] { DadosInd::Altera(n, v, m_linhaMostrada); }, [&] { MostraComoEsta(n); }))
            return;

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
        const qint64 n = m_nindMostrado;
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        PosicionaLista(n);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
}

void frmInd::MostraComoEsta(qint64 n)
{
    QScopedValueRollback<bool> s(m_semSincronia, true);
    AplicarModo(Modos::Cons);
    DefineComando(EstadoComando::Repouso);
    Recordset &rs = adoInd->recordset();
    const int pos = rs.recordCount() > 0 && rs.find(QStringLiteral("nind"), n) ? rs.posicao() : 0;
    adoInd->Refresh();
    if (rs.recordCount() > 0 && !rs.find(QStringLiteral("nind"), n))
        rs.moveTo(pos > 0 ? qMin(pos - 1, rs.recordCount() - 1) : 0);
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
        DefineComando(EstadoComando::Repouso, cmdLoc);
        PintaFiltro(fraFiltro, false);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
    ProtocoloPesquisa::Termina();
}

void frmInd::Elimina()
{
    if (EmPesquisa || m_nindMostrado <= 0)
        return;
    // The family window would write the link back to a number that names
    // nobody, or later somebody else.
    if (const JanelaFamilia *fam = Atribuir::Familia(); fam && fam->ConjugesEmEdicao().contains(m_nindMostrado)) {
        plat::MsgBox(MsgConjugeEmEdicao.arg(m_nindMostrado), plat::Botoes::Ok, plat::Icone::Aviso);
        return;
    }
    bool recusado = false;
    Trap([&] {
        // A window that works on the individual, or on a family that goes
        // with him or her, would later write on a number that names nobody.
        if (Janela *j = Donos::Detentor(QStringLiteral("i"), m_nindMostrado)) {
            recusado = true;
            plat::MsgBox(Donos::MsgDetido(j, QStringLiteral("i"), m_nindMostrado), plat::Botoes::Ok,
                         plat::Icone::Aviso);
            return;
        }
        for (qint64 f : DadosInd::FamiliasQueSaem(m_nindMostrado))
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
        const qint64 n = m_nindMostrado;
        Recordset &rs = adoInd->recordset();
        const bool haAnterior = rs.find(QStringLiteral("nind"), n) && rs.posicao() > 0;
        DadosInd::Elimina(n);
        // The list follows the delete without being read again.
        rs.retira(n);
        if (rs.recordCount() > 0) {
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
    return m_carregada && m_modo == Modos::Edi && m_semRegras == 0 && !m_emRegra;
}

// Leaving a box for the button that abandons the command: what was typed is
// about to go, so it is not checked.
bool frmInd::vaiCancelar() const
{
    const QAbstractButton *b = BotaoCancelar();
    return b && QApplication::focusWidget() == b;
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
        // Focus that comes and goes with a message box or another window is
        // not the user entering or leaving the field.
        const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
        if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason)
            return Janela::eventFilter(o, e);
        if (e->type() == QEvent::FocusIn) {
            if (o == mskDtNasc) {
                TipoAnterior = cmbTipoInd->currentText();
                DtNascAnterior = mskDtNasc->Text();
            } else if (o == mskDtObito) {
                DtObitoAnterior = mskDtObito->Text();
            }
        } else if (regrasActivas()) {
            if (o == mskDtNasc)
                RegraNascimento();
            else if (o == mskDtObito)
                RegraObito();
            else if ((o == txtIdade || o == txtIdMae || o == txtIdPai) && !vaiCancelar())
                RegraIdade(static_cast<QLineEdit *>(o));
        }
    }
    return Janela::eventFilter(o, e);
}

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

bool frmInd::RegraNascimento()
{
    QScopedValueRollback<bool> g(m_emRegra, true);
    bool aceite = true;
    Trap([&] {
        const RegrasInd::EfeitoData e =
            RegrasInd::RegraNascimento(mskDtNasc->Text(), mskDtObito->Text(), DtNascAnterior, TipoAnterior);
        if (e.parou) {
            chkDtNasc->setChecked(false);
            cmdInterv->setEnabled(false);
            mskini->limpa();
        } else if (e.recusada) {
            aceite = false;
            plat::MsgInfo(e.mensagem);
            mskDtNasc->limpa();
            SST->setCurrentIndex(0);
            mskDtNasc->setFocus();
            cmdInterv->setEnabled(false);
        } else {
            if (e.localPorOmissao)
                SeleccionaParoquia(cmbLoc);
            mskini->setText(e.observacao);
            chkDtNasc->setChecked(true);
            // An individual being inserted has no number until confirmed.
            cmdInterv->setEnabled(m_nindMostrado > 0);
            lblIdCalc->setText(e.idade);
            if (!e.novoTipo.isEmpty()) {
                SeleccionaPorTexto(cmbTipoInd, e.novoTipo);
                TipoAnterior = e.novoTipo;
            }
        }
        m_nascValidado = mskDtNasc->Text();
    });
    return aceite;
}

bool frmInd::RegraObito()
{
    QScopedValueRollback<bool> g(m_emRegra, true);
    bool aceite = true;
    Trap([&] {
        const RegrasInd::EfeitoData e =
            RegrasInd::RegraObito(mskDtNasc->Text(), mskDtObito->Text(), DtObitoAnterior, TipoAnterior);
        if (e.parou) {
            chkDFixa->setChecked(false);
        } else if (e.recusada) {
            aceite = false;
            plat::MsgInfo(e.mensagem);
            mskDtObito->limpa();
            SST->setCurrentIndex(2);
            mskDtObito->setFocus();
        } else {
            if (e.localPorOmissao)
                SeleccionaParoquia(cmbLocObito);
            mskFim->setText(e.observacao);
            chkDFixa->setChecked(true);
            lblIdCalc->setText(e.idade);
            if (!e.novoTipo.isEmpty()) {
                SeleccionaPorTexto(cmbTipoInd, e.novoTipo);
                TipoAnterior = e.novoTipo;
            }
        }
        m_obitoValidado = mskDtObito->Text();
    });
    return aceite;
}

bool frmInd::RegraIdade(QLineEdit *caixa)
{
    // Only where the user can type: a value merely shown is not checked.
    if (caixa->isReadOnly() || !caixa->isEnabled())
        return true;
    if (RegrasInd::IdadeValida(caixa->text()))
        return true;
    QScopedValueRollback<bool> g(m_emRegra, true);
    plat::MsgInfo(RegrasInd::MsgIdade);
    caixa->clear();
    SST->setCurrentIndex(caixa == txtIdade ? 2 : 0);
    caixa->setFocus();
    return false;
}

void frmInd::RegraTestamento()
{
    const RegrasInd::Testamento t = RegrasInd::RegraTestamento(optTest[0]->isChecked(), optTest[1]->isChecked());
    if (optTest[1]->isChecked() != t.escritura)
        optTest[1]->setChecked(t.escritura);
    if (optTest[0]->isChecked() != t.testamento)
        optTest[0]->setChecked(t.testamento);
}

QWidget *frmInd::campoDe(RegrasInd::Campo c) const
{
    using RegrasInd::Campo;
    switch (c) {
    case Campo::Nind: return txtNind;
    case Campo::Nome: return txtNome;
    case Campo::Sexo: return optSexo[0];
    case Campo::Tipo: return cmbTipoInd;
    case Campo::DtNasc: return mskDtNasc;
    case Campo::DtObito: return mskDtObito;
    case Campo::Ini: return mskini;
    case Campo::Fim: return mskFim;
    case Campo::Nenhum: break;
    }
    return nullptr;
}

void frmInd::MostraRecusa(const RegrasInd::Recusa &r)
{
    plat::MsgInfo(r.mensagem);
    if (QWidget *w = campoDe(r.campo)) {
        for (int i = 0; i < SST->count(); ++i)
            if (SST->widget(i)->isAncestorOf(w))
                SST->setCurrentIndex(i);
        w->setFocus();
    }
}

bool frmInd::VerificaCampos(bool insercao)
{
    const QString tipo = cmbTipoInd->currentIndex() >= 0 ? cmbTipoInd->currentText() : QString();
    RegrasInd::Recusa r =
        RegrasInd::VerificaObrigatorios(insercao, txtNome->text(), grpSexo->checkedButton() != nullptr, tipo);
    if (r.recusou()) {
        MostraRecusa(r);
        return false;
    }
    // The rules of a field run when it is left; a command pressed from the
    // keyboard may come before that.
    if (mskDtNasc->Text() != m_nascValidado && !RegraNascimento())
        return false;
    if (mskDtObito->Text() != m_obitoValidado && !RegraObito())
        return false;
    for (QLineEdit *c : {txtIdPai, txtIdMae, txtIdade})
        if (!RegraIdade(c))
            return false;
    r = RegrasInd::VerificaValores(insercao, txtNind->text(),
                                   {mskDtNasc->Text(), mskDtObito->Text(), mskini->Text(), mskFim->Text()});
    if (r.recusou()) {
        MostraRecusa(r);
        return false;
    }
    if (insercao && txtNind->text().trimmed() != m_nindProposto) {
        const qint64 n = *RegrasInd::LeNind(txtNind->text());
        if (DadosInd::ExisteIndividuo(n)) {
            MostraRecusa({RegrasInd::Campo::Nind, RegrasInd::MsgNindExiste.arg(n)});
            return false;
        }
    }
    return true;
}

DadosInd::Valores frmInd::ValoresDosCampos() const
{
    DadosInd::Valores v;
    v[QStringLiteral("nome")] = txtNome->text();
    // The code shown, whole: a code of more than one character is not cut.
    v[QStringLiteral("tipo")] = cmbTipoInd->currentText().trimmed();
    const int s = grpSexo->checkedId();
    v[QStringLiteral("sexo")] = s == 0 ? QStringLiteral("m") : s == 1 ? QStringLiteral("f") : QStringLiteral("d");
    v[QStringLiteral("titulo")] = textoOuNulo(txtTit->text());
    v[QStringLiteral("alcunha")] = textoOuNulo(txtAlcunha->text());
    v[QStringLiteral("datanasc")] = Datas::MascaraParaIso(mskDtNasc->Text());
    v[QStringLiteral("DnascFixa")] = chkDtNasc->isChecked() ? 1 : 0;
    const LocalEscrito ln = LocalAGravar(cmbLoc);
    v[QStringLiteral("localnasc")] = ln.codigo;
    v[QStringLiteral("tipolocalnasc")] = ln.tipo;
    v[QStringLiteral("filiacao")] = codigoDoCombo(cmbFiliacao);
    v[QStringLiteral("idadepai")] = RegrasInd::ValorIdade(txtIdPai->text());
    v[QStringLiteral("idademae")] = RegrasInd::ValorIdade(txtIdMae->text());
    v[QStringLiteral("estadocivilpai")] = codigoDoCombo(cmbECPai);
    v[QStringLiteral("estadocivilmae")] = codigoDoCombo(cmbECMae);
    v[QStringLiteral("dataobito")] = Datas::MascaraParaIso(mskDtObito->Text());
    // "Data Fixa?" means something only with a date.
    v[QStringLiteral("dobitofixa")] = RegrasInd::EData(mskDtObito->Text()) && chkDFixa->isChecked() ? 1 : 0;
    const LocalEscrito lo = LocalAGravar(cmbLocObito);
    v[QStringLiteral("localobito")] = lo.codigo;
    v[QStringLiteral("tipolocalobito")] = lo.tipo;
    v[QStringLiteral("estadoobito")] = codigoDoCombo(cmbEC);
    v[QStringLiteral("idadeobito")] = RegrasInd::ValorIdade(txtIdade->text());
    v[QStringLiteral("menor")] = chkMenor->isChecked() ? 1 : 0;
    v[QStringLiteral("sacramentos")] = codigoDoCombo(cmbSacram);
    v[QStringLiteral("causa")] = textoOuNulo(txtCausa->text());
    v[QStringLiteral("classparoquial")] = codigoDoCombo(cmbclass);
    // At most one of the two is checked (the testament rule).
    v[QStringLiteral("testam")] = optTest[0]->isChecked() ? 1 : 0;
    v[QStringLiteral("escrit")] = !optTest[0]->isChecked() && optTest[1]->isChecked() ? 1 : 0;
    v[QStringLiteral("inicioobs")] = Datas::MascaraParaIso(mskini->Text());
    v[QStringLiteral("fimobs")] = Datas::MascaraParaIso(mskFim->Text());
    v[QStringLiteral("obs")] = textoOuNulo(txtObs->toPlainText());
    return v;
}

void frmInd::ActivaAtribuir(bool activo)
{
    // The testamenteiro pick keeps its own; editing and searching keep it off.
    if (cmdAtribuir && !m_testamento)
        cmdAtribuir->setEnabled(activo && m_modo == Modos::Cons);
}

// The record windows take the individual shown as their owner and keep it.
namespace {
template <class T> void abreRegistos(frmInd *ind, qint64 nind)
{
    if (nind > 0)
        T::Abre(Dono{nind, QStringLiteral("i"), ind->txtNome->text()}, ind);
}
}

void frmInd::cmdProf_Click()
{
    Trap([&] { abreRegistos<frmProf>(this, m_nindMostrado); });
}

void frmInd::cmdResid_Click()
{
    Trap([&] { abreRegistos<frmResid>(this, m_nindMostrado); });
}

void frmInd::cmdAssin_Click()
{
    Trap([&] { abreRegistos<frmAssinatura>(this, m_nindMostrado); });
}
