#include "individuals/frmInd.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString MsgEliminar =
    QStringLiteral("Tem a certeza que deseja eliminar este indivíduo e todas as suas referências?");
const QString MsgAnterior = QStringLiteral("Não é possível ir para o registo anterior!");
const QString MsgProximo = QStringLiteral("Não é possível ir para o próximo registo!");

// Caption colour of the sex options while search criteria are typed.
const QColor CorSexoLoc(255, 128, 0);

// Counts the commands working on the fields: the rules that run when a
// field is left stay quiet meanwhile (the command runs them itself).
struct SemRegras {
    explicit SemRegras(int &c) : m_c(c) { ++m_c; }
    ~SemRegras() { --m_c; }
    int &m_c;
};

template <class W> W *nomeia(W *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto)
{
    return nomeia(new QPushButton(texto, pai), nome);
}

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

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

frmInd::frmInd() : Janela(QStringLiteral("frmInd"))
{
    setCaption(QStringLiteral("Indivíduo"));
    setRecusaFecho(true);
    montaJanela();
}

void frmInd::montaJanela()
{
    adoInd = new AdoData(QStringLiteral("adoInd"), this);
    adoNind = new AdoData(QStringLiteral("adoNind"), this);
    adoFiltro = new AdoData(QStringLiteral("adoFiltro"), this);
    adoRel = new AdoData(QStringLiteral("adoRel"), this);
    for (AdoData *a : {adoInd, adoNind, adoFiltro, adoRel})
        a->hide();
    // The row shown can be written by key (register documents, passports).
    adoNind->recordset().setTabelaBase(QStringLiteral("individuo"), {QStringLiteral("nind")});
    connect(adoInd, &AdoData::MoveComplete, this, &frmInd::adoInd_MoveComplete);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(6);

    // Position banner.
    fraFiltro = nomeia(new QFrame(this), QStringLiteral("fraFiltro"));
    fraFiltro->setAutoFillBackground(true);
    {
        PintaFiltro(fraFiltro, false);
        auto *l = new QHBoxLayout(fraFiltro);
        l->setContentsMargins(10, 4, 10, 4);
        QFont f = font();
        f.setBold(true);
        auto *l1 = new QLabel(QStringLiteral("Indivíduo"), fraFiltro);
        lblInd = nomeia(new QLabel(QStringLiteral("0"), fraFiltro), QStringLiteral("lblInd"));
        auto *l2 = new QLabel(QStringLiteral("de"), fraFiltro);
        lblTotal = nomeia(new QLabel(QStringLiteral("0"), fraFiltro), QStringLiteral("lblTotal"));
        for (QLabel *x : {l1, lblInd, l2, lblTotal}) {
            x->setFont(f);
            l->addWidget(x);
        }
        l->addStretch();
    }
    raiz->addWidget(fraFiltro);

    // Identity.
    auto *id = new QGridLayout;
    id->setHorizontalSpacing(6);
    id->setVerticalSpacing(4);
    txtNind = nomeia(new QLineEdit(this), QStringLiteral("txtNind"));
    txtNind->setMaximumWidth(90);
    txtNome = nomeia(new QLineEdit(this), QStringLiteral("txtNome"));
    cmbTipoInd = nomeia(new QComboBox(this), QStringLiteral("cmbTipoInd"));
    cmbTipoInd->setFixedWidth(70);
    lblTipoInd = nomeia(new QLabel(this), QStringLiteral("lblTipoInd"));
    lblTipoInd->setMinimumWidth(200);
    auto *caixaSexo = new QWidget(this);
    {
        auto *l = new QHBoxLayout(caixaSexo);
        l->setContentsMargins(0, 0, 0, 0);
        grpSexo = new QButtonGroup(this);
        const char *t[] = {"M", "F", "D"};
        for (int i = 0; i < 3; ++i) {
            optSexo[i] = nomeia(new QRadioButton(QString::fromLatin1(t[i]), caixaSexo),
                                QStringLiteral("optSexo(%1)").arg(i));
            grpSexo->addButton(optSexo[i], i);
            l->addWidget(optSexo[i]);
        }
        l->addStretch();
    }
    txtTit = nomeia(new QLineEdit(this), QStringLiteral("txtTit"));
    txtAlcunha = nomeia(new QLineEdit(this), QStringLiteral("txtAlcunha"));
    txtFamOrig = nomeia(new QLineEdit(this), QStringLiteral("txtFamOrig"));
    txtFamOrig->setMaximumWidth(90);
    cmdDirFam[0] = botao(this, QStringLiteral("cmdDirFam(0)"), QStringLiteral("&>"));
    cmdDirFam[1] = botao(this, QStringLiteral("cmdDirFam(1)"), QStringLiteral("ar&V."));
    for (QPushButton *b : cmdDirFam)
        b->setMaximumWidth(50);
    mskini = nomeia(new MaskEdBox(this), QStringLiteral("mskini"));
    mskFim = nomeia(new MaskEdBox(this), QStringLiteral("mskFim"));
    txtObs = nomeia(new QPlainTextEdit(this), QStringLiteral("txtObs"));
    txtObs->setTabChangesFocus(true);
    txtObs->setFixedHeight(txtObs->fontMetrics().lineSpacing() * 3 + 12);
    cmdProf = botao(this, QStringLiteral("cmdProf"), QStringLiteral("&Profissões"));
    cmdResid = botao(this, QStringLiteral("cmdResid"), QStringLiteral("&Residências"));
    cmdAssin = botao(this, QStringLiteral("cmdAssin"), QStringLiteral("a&Ssinaturas"));
    cmdApadrinha = botao(this, QStringLiteral("cmdApadrinha"), QStringLiteral("apadrin&Ham."));

    auto *famOrig = new QHBoxLayout;
    famOrig->setSpacing(3);
    famOrig->addWidget(txtFamOrig);
    famOrig->addWidget(cmdDirFam[0]);
    famOrig->addWidget(cmdDirFam[1]);
    famOrig->addStretch();
    auto *obsPeriodo = new QHBoxLayout;
    obsPeriodo->addWidget(mskini);
    obsPeriodo->addSpacing(16);
    obsPeriodo->addWidget(rotulo(QStringLiteral("Fim Obs."), this));
    obsPeriodo->addWidget(mskFim);
    obsPeriodo->addStretch();

    id->addWidget(rotulo(QStringLiteral("Nº Ind."), this), 0, 0);
    id->addWidget(txtNind, 0, 1);
    id->addWidget(rotulo(QStringLiteral("Nome"), this), 0, 2);
    id->addWidget(txtNome, 0, 3, 1, 3);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(cmbTipoInd);
    tipo->addSpacing(6);
    tipo->addWidget(lblTipoInd, 1);
    id->addWidget(rotulo(QStringLiteral("Tipo Ind."), this), 1, 0);
    id->addLayout(tipo, 1, 1, 1, 3);
    id->addWidget(rotulo(QStringLiteral("Sexo"), this), 1, 4);
    id->addWidget(caixaSexo, 1, 5);
    id->addWidget(rotulo(QStringLiteral("Título"), this), 2, 0);
    id->addWidget(txtTit, 2, 1);
    id->addWidget(rotulo(QStringLiteral("Alcunha"), this), 2, 2);
    id->addWidget(txtAlcunha, 2, 3, 1, 3);
    id->addWidget(rotulo(QStringLiteral("Família  de Origem"), this), 3, 0);
    id->addLayout(famOrig, 3, 1);
    id->addWidget(rotulo(QStringLiteral("Início Obs."), this), 3, 2);
    id->addLayout(obsPeriodo, 3, 3, 1, 3);
    auto *lObs = rotulo(QStringLiteral("Obs."), this);
    lObs->setAlignment(Qt::AlignRight | Qt::AlignTop);
    id->addWidget(lObs, 4, 0);
    id->addWidget(txtObs, 4, 1, 1, 5);
    id->setColumnStretch(3, 1);
    id->setColumnMinimumWidth(1, 170);
    raiz->addLayout(id);

    auto *registos = new QHBoxLayout;
    registos->addStretch();
    for (QPushButton *b : {cmdProf, cmdResid, cmdAssin, cmdApadrinha})
        registos->addWidget(b);
    raiz->addLayout(registos);

    // Tabs.
    SST = nomeia(new QTabWidget(this), QStringLiteral("SST"));
    auto comboLocal = [this](const QString &nome) {
        auto *c = nomeia(new QComboBox(this), nome);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(34);
        c->setMaxVisibleItems(20);
        return c;
    };

    // Birth.
    auto *nasc = new QWidget(SST);
    {
        auto *g = new QGridLayout(nasc);
        mskDtNasc = nomeia(new MaskEdBox(nasc), QStringLiteral("mskDtNasc"));
        chkDtNasc = nomeia(new QCheckBox(QStringLiteral("Data Fixa?"), nasc), QStringLiteral("chkDtNasc"));
        cmbLoc = comboLocal(QStringLiteral("cmbLoc"));
        cmdEncLoc = botao(nasc, QStringLiteral("cmdEncLoc"), QStringLiteral("..."));
        cmdEncLoc->setMaximumWidth(32);
        cmbFiliacao = nomeia(new QComboBox(nasc), QStringLiteral("cmbFiliacao"));
        cmdInterv = botao(nasc, QStringLiteral("cmdInterv"), QStringLiteral("interve&Nientes"));
        cmdRP[0] = botao(nasc, QStringLiteral("cmdRP(0)"), QString());
        cmdRP[0]->setToolTip(QStringLiteral("Aceder ao Registo Paroquial (RP) de Baptismo."));

        frapais = nomeia(new QGroupBox(QStringLiteral("Informação dos pais ao nascimento"), nasc),
                         QStringLiteral("frapais"));
        auto *gp = new QGridLayout(frapais);
        txtIdPai = nomeia(new QLineEdit(frapais), QStringLiteral("txtIdPai"));
        txtIdMae = nomeia(new QLineEdit(frapais), QStringLiteral("txtIdMae"));
        cmbECPai = nomeia(new QComboBox(frapais), QStringLiteral("cmbECPai"));
        cmbECMae = nomeia(new QComboBox(frapais), QStringLiteral("cmbECMae"));
        for (QLineEdit *t : {txtIdPai, txtIdMae})
            t->setMaximumWidth(70);
        gp->addWidget(new QLabel(QStringLiteral("Idade"), frapais), 0, 1);
        gp->addWidget(new QLabel(QStringLiteral("Estado civil"), frapais), 0, 2);
        gp->addWidget(rotulo(QStringLiteral("Pai"), frapais), 1, 0);
        gp->addWidget(txtIdPai, 1, 1);
        gp->addWidget(cmbECPai, 1, 2);
        gp->addWidget(rotulo(QStringLiteral("Mãe"), frapais), 2, 0);
        gp->addWidget(txtIdMae, 2, 1);
        gp->addWidget(cmbECMae, 2, 2);
        gp->setColumnStretch(3, 1);

        auto *data = new QHBoxLayout;
        data->addWidget(mskDtNasc);
        data->addWidget(chkDtNasc);
        data->addStretch();
        data->addWidget(cmdInterv);
        data->addWidget(cmdRP[0]);
        auto *local = new QHBoxLayout;
        local->setSpacing(3);
        local->addWidget(cmbLoc, 1);
        local->addWidget(cmdEncLoc);
        g->addWidget(rotulo(QStringLiteral("Data Nasc."), nasc), 0, 0);
        g->addLayout(data, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Local Nasc."), nasc), 1, 0);
        g->addLayout(local, 1, 1);
        g->addWidget(rotulo(QStringLiteral("Filiação"), nasc), 2, 0);
        auto *fil = new QHBoxLayout;
        fil->addWidget(cmbFiliacao);
        fil->addStretch();
        g->addLayout(fil, 2, 1);
        g->addWidget(frapais, 3, 0, 1, 2);
        g->setRowStretch(4, 1);
        g->setColumnStretch(1, 1);
    }
    SST->addTab(nasc, QStringLiteral("nasci&Mento"));

    // Families.
    auto *rel = new QWidget(SST);
    {
        auto *l = new QHBoxLayout(rel);
        dtgProf = nomeia(new QTableWidget(rel), QStringLiteral("dtgProf"));
        dtgProf->setColumnCount(4);
        dtgProf->setHorizontalHeaderLabels({QStringLiteral("Nº. Família"), QStringLiteral("Tipo"),
                                            QStringLiteral("Situação"), QStringLiteral("Data de Casamento")});
        dtgProf->verticalHeader()->hide();
        dtgProf->setEditTriggers(QAbstractItemView::NoEditTriggers);
        dtgProf->setSelectionBehavior(QAbstractItemView::SelectRows);
        dtgProf->setSelectionMode(QAbstractItemView::SingleSelection);
        dtgProf->setAlternatingRowColors(true);
        dtgProf->setWordWrap(false);
        dtgProf->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
        for (int c = 0; c < 3; ++c)
            dtgProf->setColumnWidth(c, TwipsParaPixeis(1200));
        dtgProf->horizontalHeader()->setStretchLastSection(true);
        cmdConsRel = botao(rel, QStringLiteral("cmdConsRel"), QStringLiteral("&Consultar"));
        Command1 = botao(rel, QStringLiteral("Command1"), QStringLiteral("con&Juge"));
        auto *b = new QVBoxLayout;
        b->addWidget(cmdConsRel);
        b->addWidget(Command1);
        b->addStretch();
        l->addWidget(dtgProf, 1);
        l->addLayout(b);
    }
    SST->addTab(rel, QStringLiteral("rela&Ções familiares"));

    // Death.
    auto *obito = new QWidget(SST);
    {
        auto *g = new QGridLayout(obito);
        mskDtObito = nomeia(new MaskEdBox(obito), QStringLiteral("mskDtObito"));
        chkDFixa = nomeia(new QCheckBox(QStringLiteral("Data Fixa?"), obito), QStringLiteral("chkDFixa"));
        lblIdCalc = nomeia(new QLabel(obito), QStringLiteral("lblIdCalc"));
        lblIdCalc->setFrameShape(QFrame::Panel);
        lblIdCalc->setFrameShadow(QFrame::Sunken);
        lblIdCalc->setMinimumWidth(40);
        lblIdCalc->setToolTip(QStringLiteral("Idade calculada a partir das datas de nascimento e de óbito."));
        cmbLocObito = comboLocal(QStringLiteral("cmbLocObito"));
        cmdLocOb = botao(obito, QStringLiteral("cmdLocOb"), QStringLiteral("..."));
        cmdLocOb->setMaximumWidth(32);
        cmbEC = nomeia(new QComboBox(obito), QStringLiteral("cmbEC"));
        txtIdade = nomeia(new QLineEdit(obito), QStringLiteral("txtIdade"));
        txtIdade->setMaximumWidth(70);
        chkMenor = nomeia(new QCheckBox(QStringLiteral(" Menor?"), obito), QStringLiteral("chkMenor"));
        cmbSacram = nomeia(new QComboBox(obito), QStringLiteral("cmbSacram"));
        txtCausa = nomeia(new QLineEdit(obito), QStringLiteral("txtCausa"));
        cmbclass = nomeia(new QComboBox(obito), QStringLiteral("cmbclass"));
        optTest[0] = nomeia(new QCheckBox(QStringLiteral("Testamento?"), obito), QStringLiteral("optTest(0)"));
        optTest[1] = nomeia(new QCheckBox(QStringLiteral("Escritura?"), obito), QStringLiteral("optTest(1)"));
        cmdTest = botao(obito, QStringLiteral("cmdTest"), QStringLiteral("..."));
        cmdTest->setMaximumWidth(32);
        cmdTest->setToolTip(QStringLiteral("Testamenteiro"));
        cmdCerFun = botao(obito, QStringLiteral("cmdCerFun"), QStringLiteral("cerim. f&Unebre"));
        cmdRMorte = botao(obito, QStringLiteral("cmdRMorte"), QStringLiteral("sufrá&Gios"));
        cmdLegProf = botao(obito, QStringLiteral("cmdLegProf"), QStringLiteral("leg. pr&Ofanos"));
        cmdRP[1] = botao(obito, QStringLiteral("cmdRP(1)"), QString());
        cmdRP[1]->setToolTip(QStringLiteral("Aceder ao Registo Paroquial (RP) de Óbito."));

        auto *data = new QHBoxLayout;
        data->addWidget(mskDtObito);
        data->addWidget(chkDFixa);
        data->addSpacing(12);
        data->addWidget(new QLabel(QStringLiteral("Idade calculada"), obito));
        data->addWidget(lblIdCalc);
        data->addStretch();
        data->addWidget(cmdRP[1]);
        auto *local = new QHBoxLayout;
        local->setSpacing(3);
        local->addWidget(cmbLocObito, 1);
        local->addWidget(cmdLocOb);
        auto *ec = new QHBoxLayout;
        ec->addWidget(cmbEC);
        ec->addSpacing(12);
        ec->addWidget(new QLabel(QStringLiteral("Idade"), obito));
        ec->addWidget(txtIdade);
        ec->addWidget(chkMenor);
        ec->addStretch();
        auto *sac = new QHBoxLayout;
        sac->addWidget(cmbSacram);
        sac->addSpacing(12);
        sac->addWidget(new QLabel(QStringLiteral(" Class. Paroquial"), obito));
        sac->addWidget(cmbclass);
        sac->addStretch();
        auto *test = new QHBoxLayout;
        test->addWidget(optTest[0]);
        test->addWidget(optTest[1]);
        test->addWidget(cmdTest);
        test->addStretch();
        test->addWidget(cmdCerFun);
        test->addWidget(cmdRMorte);
        test->addWidget(cmdLegProf);

        g->addWidget(rotulo(QStringLiteral("Data"), obito), 0, 0);
        g->addLayout(data, 0, 1);
        g->addWidget(rotulo(QStringLiteral("Local Obito"), obito), 1, 0);
        g->addLayout(local, 1, 1);
        g->addWidget(rotulo(QStringLiteral("Estado civil"), obito), 2, 0);
        g->addLayout(ec, 2, 1);
        g->addWidget(rotulo(QStringLiteral("Sacramentos"), obito), 3, 0);
        g->addLayout(sac, 3, 1);
        g->addWidget(rotulo(QStringLiteral("Causa"), obito), 4, 0);
        g->addWidget(txtCausa, 4, 1);
        g->addLayout(test, 5, 0, 1, 2);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
    }
    SST->addTab(obito, QStringLiteral("ó&Bito"));
    raiz->addWidget(SST, 1);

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

    // Commands.
    auto *cmds = new QHBoxLayout;
    cmds->setSpacing(4);
    cmdPrim = botao(this, QStringLiteral("cmdPrim"), QString());
    cmdAnt = botao(this, QStringLiteral("cmdAnt"), QString());
    cmdSeg = botao(this, QStringLiteral("cmdSeg"), QString());
    cmdUlt = botao(this, QStringLiteral("cmdUlt"), QString());
    cmdPrim->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdAnt->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdSeg->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdUlt->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    cmdPrim->setToolTip(QStringLiteral("Primeiro"));
    cmdAnt->setToolTip(QStringLiteral("Anterior"));
    cmdSeg->setToolTip(QStringLiteral("Seguinte"));
    cmdUlt->setToolTip(QStringLiteral("Último"));
    for (QPushButton *b : {cmdPrim, cmdAnt, cmdSeg, cmdUlt}) {
        b->setMaximumWidth(36);
        cmds->addWidget(b);
    }
    cmds->addStretch();
    cmdIns = botao(this, QStringLiteral("cmdIns"), Comandos::Inserir);
    cmdAlt = botao(this, QStringLiteral("cmdAlt"), Comandos::Alterar);
    cmdElim = botao(this, QStringLiteral("cmdElim"), Comandos::Eliminar);
    cmdLoc = botao(this, QStringLiteral("cmdLoc"), Comandos::Localizar);
    cmdLocDat = botao(this, QStringLiteral("cmdLocDat"), QStringLiteral("Datas"));
    cmdAtribuir = botao(this, QStringLiteral("cmdAtribuir"), Comandos::Atribuir);
    cmdFechar = botao(this, QStringLiteral("cmdFechar"), QStringLiteral("&Fechar"));
    for (QPushButton *b : {cmdIns, cmdAlt, cmdElim, cmdLoc, cmdLocDat, cmdAtribuir, cmdFechar})
        cmds->addWidget(b);
    cmdLocDat->hide();
    cmdAtribuir->setEnabled(false);
    raiz->addLayout(cmds);

    // Handlers.
    connect(cmdIns, &QPushButton::clicked, this, &frmInd::cmdIns_Click);
    connect(cmdAlt, &QPushButton::clicked, this, &frmInd::cmdAlt_Click);
    connect(cmdElim, &QPushButton::clicked, this, &frmInd::cmdElim_Click);
    connect(cmdPrim, &QPushButton::clicked, this, &frmInd::cmdPrim_Click);
    connect(cmdAnt, &QPushButton::clicked, this, &frmInd::cmdAnt_Click);
    connect(cmdSeg, &QPushButton::clicked, this, &frmInd::cmdSeg_Click);
    connect(cmdUlt, &QPushButton::clicked, this, &frmInd::cmdUlt_Click);
    connect(cmdFechar, &QPushButton::clicked, this, &frmInd::cmdFechar_Click);
    connect(cmbTipoInd, &QComboBox::currentIndexChanged, this, [this] { MostraTipo(); });
    for (QCheckBox *c : optTest)
        connect(c, &QCheckBox::toggled, this, [this] { RegraTestamento(); });
    for (QWidget *w : std::initializer_list<QWidget *>{mskDtNasc, mskDtObito, mskini, mskFim, txtIdade, txtIdMae,
                                                       txtIdPai})
        w->installEventFilter(this);

    // Tab order: identity, then the tabs' fields, then the commands.
    setTabOrder(txtNind, txtNome);
    setTabOrder(txtNome, cmbTipoInd);
    setTabOrder(cmbTipoInd, optSexo[0]);
    setTabOrder(optSexo[0], txtTit);
    setTabOrder(txtTit, txtAlcunha);
    setTabOrder(txtAlcunha, mskini);
    setTabOrder(mskini, mskFim);
    setTabOrder(mskFim, txtObs);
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
        RegraAtribuir();
        PintaFiltro(fraFiltro, false);
        AplicarModo(Modos::Cons);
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

void frmInd::AplicarModo(const QString &Modo)
{
    Trap([&] {
        const bool edi = Modo == Modos::Edi;
        const bool cons = Modo == Modos::Cons;
        const bool loc = Modo == Modos::Loc;
        if (!edi && !cons && !loc)
            return;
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
                 cmdInterv, cmdProf, cmdResid, cmdAssin, cmdConsRel, Command1, cmdDirFam[0], cmdDirFam[1],
                 cmdCerFun, cmdRMorte, cmdLegProf, cmdPrim, cmdAnt, cmdSeg, cmdUlt, cmdFechar, cmdApadrinha,
                 cmdRP[0], cmdRP[1]})
            w->setEnabled(cons);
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
        for (QLineEdit *t : {txtNind, txtNome, txtFamOrig, txtTit, txtAlcunha, txtIdPai, txtIdMae, txtIdade,
                             txtCausa})
            t->clear();
        txtObs->clear();
        lblTipoInd->clear();
        lblIdCalc->clear();
        for (QComboBox *c : {cmbLoc, cmbFiliacao, cmbECPai, cmbECMae, cmbLocObito, cmbEC, cmbSacram, cmbclass})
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
        cmbTipoInd->setCurrentIndex(i);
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
    if (!ln.isNull())
        MostraLocalGuardado(cmbLoc, ln.toString(), f("tipolocalnasc").toString());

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
    chkDFixa->setChecked(sim(f("dobitofixa")));
    // The computed age belongs to the individual shown, never to the last
    // one edited.
    const QDate nasc = Datas::DeIso(dn), obito = Datas::DeIso(f("dataobito"));
    if (nasc.isValid() && obito.isValid() && !(obito < nasc))
        lblIdCalc->setText(QString::number(CalculaIdade(nasc, obito)));

    const QVariant lo = f("localobito");
    if (!lo.isNull())
        MostraLocalGuardado(cmbLocObito, lo.toString(), f("tipolocalobito").toString());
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

    for (QWidget *w : std::initializer_list<QWidget *>{cmdDirFam[0], cmdDirFam[1], cmdProf, cmdResid, cmdAssin,
                                                       cmdInterv, cmdRP[0], cmdRP[1], cmdConsRel, cmdCerFun,
                                                       cmdRMorte, cmdLegProf})
        w->setEnabled(true);

    lblInd->setText(QString::number(RST.posicao() + 1));
    lblTotal->setText(QString::number(RST.recordCount()));
    m_nascValidado = mskDtNasc->Text();
    m_obitoValidado = mskDtObito->Text();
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
    if (cmdIns->text() != Comandos::Inserir || cmdAlt->text() != Comandos::Alterar ||
        cmdElim->text() != Comandos::Eliminar)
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

void frmInd::cmdPrim_Click()
{
    Trap([&] {
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() == 0)
            return;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        rs.moveFirst();
        ActualizaCampos(rs);
        cmdPrim->setEnabled(false);
        cmdAnt->setEnabled(false);
        cmdUlt->setEnabled(true);
        cmdSeg->setEnabled(true);
    });
}

void frmInd::cmdAnt_Click()
{
    // Failures here are not reported: the individual shown stays.
    try {
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() == 0)
            return;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        if (rs.eof())
            rs.movePrevious();
        else if (rs.bof())
            rs.moveNext();
        rs.movePrevious();
        if (rs.bof()) {
            rs.moveNext();
            plat::MsgInfo(MsgAnterior);
            cmdPrim->setEnabled(false);
            cmdAnt->setEnabled(false);
        } else {
            ActualizaCampos(rs);
            cmdPrim->setEnabled(true);
            cmdAnt->setEnabled(true);
        }
        cmdUlt->setEnabled(true);
        cmdSeg->setEnabled(true);
    } catch (...) {
    }
}

void frmInd::cmdSeg_Click()
{
    Trap([&] {
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() == 0)
            return;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        rs.moveNext();
        if (rs.eof()) {
            rs.movePrevious();
            plat::MsgInfo(MsgProximo);
            cmdSeg->setEnabled(false);
            cmdUlt->setEnabled(false);
        } else {
            ActualizaCampos(rs);
            cmdSeg->setEnabled(true);
            cmdUlt->setEnabled(true);
        }
        cmdPrim->setEnabled(true);
        cmdAnt->setEnabled(true);
    });
}

void frmInd::cmdUlt_Click()
{
    Trap([&] {
        Recordset &rs = adoInd->recordset();
        if (rs.recordCount() == 0)
            return;
        QScopedValueRollback<bool> s(m_semSincronia, true);
        rs.moveLast();
        ActualizaCampos(rs);
        cmdUlt->setEnabled(false);
        cmdSeg->setEnabled(false);
        cmdAnt->setEnabled(true);
        cmdPrim->setEnabled(true);
    });
}

void frmInd::cmdFechar_Click()
{
    // No window can wait for an individual yet: closing hands nothing over.
    Trap([&] {
        FrmLoaded();
        DestinoAtribuir = 8;
        Esconder();
    });
}

void frmInd::RegraAtribuir()
{
    // The picker ("a&Tribuir") stays off until a window can receive an
    // individual from it.
    cmdAtribuir->setEnabled(false);
}

// ---------------------------------------------------------------- commands

void frmInd::cmdIns_Click()
{
    const QString c = cmdIns->text();
    if (c == Comandos::Inserir)
        EntraInsercao();
    else if (c == Comandos::Confirmar)
        ConfirmaInsercao();
    else if (c == Comandos::Cancelar)
        AbandonaPesquisa();
}

void frmInd::cmdAlt_Click()
{
    const QString c = cmdAlt->text();
    if (c == Comandos::Alterar)
        EntraAlteracao();
    else if (c == Comandos::Confirmar)
        ConfirmaAlteracao();
    else if (c == Comandos::Cancelar)
        CancelaInsercao();
}

void frmInd::cmdElim_Click()
{
    if (cmdElim->text() == Comandos::Cancelar)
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
        Comandos::EntraInsercao(cmdIns, cmdAlt, cmdElim);
        PropoeNumero();
        SeleccionaPorTexto(cmbTipoInd, RegrasInd::TipoTemporario);
        TipoAnterior = RegrasInd::TipoTemporario;
        txtNome->setFocus();
    });
}

void frmInd::ConfirmaInsercao()
{
    if (m_emRegra)
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        // The messages of the checks come with the normal pointer.
        if (!VerificaCampos(true))
            return;
        Ampulheta a;
        const QString t = txtNind->text().trimmed();
        std::optional<qint64> nind;
        if (t != m_nindProposto)
            nind = RegrasInd::LeNind(t);
        const qint64 n = DadosInd::Insere(ValoresDosCampos(), nind);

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
        Comandos::Repouso(cmdIns, cmdAlt, cmdElim);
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
        AplicarModo(Modos::Edi);
        Comandos::EntraAlteracao(cmdIns, cmdAlt, cmdElim);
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
    if (m_emRegra)
        return;
    Trap([&] {
        SemRegras g(m_semRegras);
        if (!VerificaCampos(false))
            return;
        Ampulheta a;
        const qint64 n = m_nindMostrado;
        DadosInd::Altera(n, ValoresDosCampos());

        QScopedValueRollback<bool> s(m_semSincronia, true);
        AplicarModo(Modos::Cons);
        Comandos::Repouso(cmdIns, cmdAlt, cmdElim);
        PosicionaLista(n);
        ActualizaCampos(adoInd->recordset());

        // A family window waiting for this individual as a spouse shows the
        // new name.
        if (Janela *fam = Janelas::procura(QStringLiteral("frmFam"))) {
            const char *par[2][2] = {{"txtPnind", "txtPnome"}, {"txtSnind", "txtSnome"}};
            for (int i = 0; i < 2; ++i) {
                if (DestinoAtribuir != i + 1)
                    continue;
                auto *num = fam->findChild<QLineEdit *>(QString::fromLatin1(par[i][0]));
                auto *nome = fam->findChild<QLineEdit *>(QString::fromLatin1(par[i][1]));
                if (num && nome && num->text() == txtNind->text())
                    nome->setText(txtNome->text());
            }
        }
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
        Comandos::Repouso(cmdIns, cmdAlt, cmdElim);
        PosicionaLista(n);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
}

void frmInd::AbandonaPesquisa()
{
    Trap([&] {
        Ampulheta a;
        SemRegras g(m_semRegras);
        QScopedValueRollback<bool> s(m_semSincronia, true);
        AplicarModo(Modos::Cons);
        Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
        PintaFiltro(fraFiltro, false);
        ActualizaCampos(adoInd->recordset());
        RegraAtribuir();
    });
    EmPesquisa = false;
}

void frmInd::Elimina()
{
    if (EmPesquisa || m_nindMostrado <= 0)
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
            else if (o == txtIdade || o == txtIdMae || o == txtIdPai)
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
            cmdInterv->setEnabled(true);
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
    const RefLocal ln = LocalDoCombo(cmbLoc);
    v[QStringLiteral("localnasc")] = ln.vazia() ? QVariant() : QVariant(ln.codigo);
    v[QStringLiteral("tipolocalnasc")] = ln.vazia() ? QVariant() : QVariant(ln.tipo);
    v[QStringLiteral("filiacao")] = codigoDoCombo(cmbFiliacao);
    v[QStringLiteral("idadepai")] = RegrasInd::ValorIdade(txtIdPai->text());
    v[QStringLiteral("idademae")] = RegrasInd::ValorIdade(txtIdMae->text());
    v[QStringLiteral("estadocivilpai")] = codigoDoCombo(cmbECPai);
    v[QStringLiteral("estadocivilmae")] = codigoDoCombo(cmbECMae);
    v[QStringLiteral("dataobito")] = Datas::MascaraParaIso(mskDtObito->Text());
    v[QStringLiteral("dobitofixa")] = chkDFixa->isChecked() ? 1 : 0;
    const RefLocal lo = LocalDoCombo(cmbLocObito);
    v[QStringLiteral("localobito")] = lo.vazia() ? QVariant() : QVariant(lo.codigo);
    v[QStringLiteral("tipolocalobito")] = lo.vazia() ? QVariant() : QVariant(lo.tipo);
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
    if (cmdAtribuir)
        cmdAtribuir->setEnabled(activo);
}
