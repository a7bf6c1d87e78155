#include "families/frmFam.h"
#include "families/DadosFam.h"
#include "families/RegrasFam.h"
#include "core/Combos.h"
#include "core/Comandos.h"
#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "core/Globais.h"
#include "core/Locais.h"
#include "core/MostraErro.h"
#include "platform/Recordset.h"
#include "individuals/frmInd.h"
#include "places/frmLocalizacao.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Modos.h"
#include "platform/RecordsetModel.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QVBoxLayout>

namespace {

template <class W> W *cria(QWidget *pai, const char *nome)
{
    auto *w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    return l;
}

// What a mode does to a control.
enum class Ac : char { Nada, Bloq, Desbloq, Liga, Desliga, Mostra, Esconde };

void aplica(QWidget *w, Ac a)
{
    switch (a) {
    case Ac::Nada: break;
    case Ac::Bloq: BloqueiaCampo(w, true); break;
    case Ac::Desbloq: BloqueiaCampo(w, false); break;
    case Ac::Liga:
    case Ac::Desliga:
        if (qobject_cast<MaskEdBox *>(w) || qobject_cast<QCheckBox *>(w))
            BloqueiaCampo(w, a == Ac::Desliga);
        else
            w->setEnabled(a == Ac::Liga);
        break;
    case Ac::Mostra: w->setVisible(true); break;
    case Ac::Esconde: w->setVisible(false); break;
    }
}

// The picture of a navigation button: a triangle pointing left (-1) or
// right (1), with a bar at the end for first and last; grey when disabled,
// so that a button that does nothing looks it.
QIcon iconeNavegacao(int sentido, bool comBarra)
{
    QIcon icone;
    for (const auto &[modo, cor] : {std::pair{QIcon::Normal, QColor(30, 30, 30)},
                                    std::pair{QIcon::Disabled, QColor(170, 170, 170)}}) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(cor);
        const qreal recuo = comBarra ? 1.5 : 0;
        const qreal ponta = sentido < 0 ? 3.5 + recuo : 12.5 - recuo, base = sentido < 0 ? 12.5 + recuo / 2 : 3.5 - recuo / 2;
        g.drawPolygon(QPolygonF({QPointF(ponta, 8), QPointF(base, 2.5), QPointF(base, 13.5)}));
        if (comBarra)
            g.drawRect(sentido < 0 ? QRectF(2, 2.5, 2, 11) : QRectF(12, 2.5, 2, 11));
        g.end();
        icone.addPixmap(p, modo);
    }
    return icone;
}

// Selects the item of a code, passing over the blank item: its data is 0
// too, and a code 0 shown as blank would be written back as Null.
void seleccionaCodigo(QComboBox *combo, int codigo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).trimmed().isEmpty() && ItemData(combo, i) == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
}

const QStringList CabecalhosFilhos{QStringLiteral("Nind"), QStringLiteral("Nome"), QStringLiteral("D. Nasc."),
                                   QStringLiteral("D. Cas."), QStringLiteral("Fim Obs."), QStringLiteral("D. Obito")};
const int LargurasFilhos[] = {1000, 2500, 1200, 1200, 1200, 1200};

}

frmFam::frmFam() : Janela(QStringLiteral("frmFam"))
{
    montaJanela();
}

// ---------------------------------------------------------------------------
// Building the window

void frmFam::montaJanela()
{
    setCaption(QStringLiteral("Família"));
    setRecusaFecho(true);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(8, 8, 8, 8);
    raiz->setSpacing(6);

    // Head: number, situation, type, the position banner.
    auto *cabeca = new QHBoxLayout;
    txtNFam = cria<QLineEdit>(this, "txtNFam");
    txtNFam->setMaximumWidth(80);
    cmbSit = cria<QComboBox>(this, "cmbSit");
    cmbSit->setMinimumWidth(130);
    cmbTipoFam = cria<QComboBox>(this, "cmbTipoFam");
    cmbTipoFam->setMinimumWidth(50);
    lblTipoFam = cria<QLabel>(this, "lblTipoFam");
    lblTipoFam->setWordWrap(true);
    lblTipoFam->setMinimumWidth(160);
    cmdLocDat = botao(this, "cmdLocDat", QStringLiteral("Datas"));
    PintaCampo(cmdLocDat, QColor(255, 192, 128));
    cmdLocDat->setVisible(false);

    fraFiltro = cria<QFrame>(this, "fraFiltro");
    fraFiltro->setAutoFillBackground(true);
    fraFiltro->setFrameShape(QFrame::Panel);
    auto *lf = new QHBoxLayout(fraFiltro);
    lf->setContentsMargins(8, 3, 8, 3);
    lblFam = cria<QLabel>(fraFiltro, "lblFam");
    lblTotal = cria<QLabel>(fraFiltro, "lblTotal");
    {
        PintaFiltro(fraFiltro, false);
        QFont f = font();
        f.setBold(true);
        fraFiltro->setFont(f);
    }
    lf->addWidget(rotulo(QStringLiteral("Família"), fraFiltro));
    lf->addWidget(lblFam);
    lf->addWidget(rotulo(QStringLiteral("de"), fraFiltro));
    lf->addWidget(lblTotal);

    cabeca->addWidget(rotulo(QStringLiteral("Nº. Fam"), this));
    cabeca->addWidget(txtNFam);
    cabeca->addSpacing(8);
    cabeca->addWidget(rotulo(QStringLiteral("Sit. Família"), this));
    cabeca->addWidget(cmbSit);
    cabeca->addSpacing(8);
    cabeca->addWidget(rotulo(QStringLiteral("Tipo Fam"), this));
    cabeca->addWidget(cmbTipoFam);
    cabeca->addWidget(lblTipoFam, 1);
    cabeca->addWidget(cmdLocDat);
    cabeca->addWidget(fraFiltro);
    raiz->addLayout(cabeca);

    // The couple, each spouse on one line with the data of the marriage.
    auto *casal = new QGroupBox(QStringLiteral("Casal"), this);
    auto *gc = new QGridLayout(casal);
    gc->setHorizontalSpacing(6);
    gc->addWidget(rotulo(QStringLiteral("Nº"), casal), 0, 1);
    gc->addWidget(rotulo(QStringLiteral("Nome e datas"), casal), 0, 3);
    gc->addWidget(rotulo(QStringLiteral("Idade"), casal), 0, 4);
    gc->addWidget(rotulo(QStringLiteral("Estado civil"), casal), 0, 6);
    gc->addWidget(rotulo(QStringLiteral("Nº. Casamentos"), casal), 0, 7);
    txtPnind = cria<QLineEdit>(casal, "txtPnind");
    txtPnome = cria<QLineEdit>(casal, "txtPnome");
    txtSnind = cria<QLineEdit>(casal, "txtSnind");
    txtSnome = cria<QLineEdit>(casal, "txtSnome");
    txtIdade1 = cria<QLineEdit>(casal, "txtIdade1");
    txtIdade2 = cria<QLineEdit>(casal, "txtIdade2");
    txtNC1 = cria<QLineEdit>(casal, "txtNC1");
    txtNC2 = cria<QLineEdit>(casal, "txtNC2");
    cmbEC1 = cria<QComboBox>(casal, "cmbEC1");
    cmbEC2 = cria<QComboBox>(casal, "cmbEC2");
    for (int i = 0; i < 2; ++i) {
        cmdDirInd[i] = botao(casal, "cmdDirInd", QStringLiteral(">"), QStringLiteral("Consultar o indivíduo"));
        cmdDirInd[i]->setProperty("Index", i);
        cmdDirInd[i]->setMaximumWidth(28);
        lblIdCalc[i] = cria<QLabel>(casal, "lblIdCalc");
        lblIdCalc[i]->setProperty("Index", i);
        lblIdCalc[i]->setMinimumWidth(24);
        lblIdCalc[i]->setToolTip(QStringLiteral("Idade ao casamento calculada pela data de nascimento"));
        QPalette p = lblIdCalc[i]->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 140));
        lblIdCalc[i]->setPalette(p);
    }
    QLineEdit *num[2] = {txtPnind, txtSnind};
    QLineEdit *nome[2] = {txtPnome, txtSnome};
    QLineEdit *idade[2] = {txtIdade1, txtIdade2};
    QLineEdit *nc[2] = {txtNC1, txtNC2};
    QComboBox *ec[2] = {cmbEC1, cmbEC2};
    const QString rotulos[2] = {QStringLiteral("Pai"), QStringLiteral("Mãe")};
    for (int i = 0; i < 2; ++i) {
        num[i]->setMaximumWidth(80);
        nome[i]->setMinimumWidth(420);
        idade[i]->setMaximumWidth(45);
        nc[i]->setMaximumWidth(45);
        ec[i]->setMinimumWidth(120);
        gc->addWidget(rotulo(rotulos[i], casal), i + 1, 0);
        gc->addWidget(num[i], i + 1, 1);
        gc->addWidget(cmdDirInd[i], i + 1, 2);
        gc->addWidget(nome[i], i + 1, 3);
        gc->addWidget(idade[i], i + 1, 4);
        gc->addWidget(lblIdCalc[i], i + 1, 5);
        gc->addWidget(ec[i], i + 1, 6);
        gc->addWidget(nc[i], i + 1, 7);
    }
    gc->setColumnStretch(3, 1);
    raiz->addWidget(casal);

    // The marriage.
    auto *casam = new QGroupBox(QStringLiteral("C A S A M E N T O "), this);
    auto *lc = new QHBoxLayout(casam);
    mskData = cria<MaskEdBox>(casam, "mskData");
    mskData->setMaximumWidth(95);
    chkDF = cria<QCheckBox>(casam, "chkDF");
    chkDF->setText(QStringLiteral("Data Fixa?"));
    cmbLoc = cria<QComboBox>(casam, "cmbLoc");
    cmbLoc->setMinimumWidth(220);
    cmbLoc->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdEncLoc = botao(casam, "cmdEncLoc", QStringLiteral("..."));
    cmdEncLoc->setMaximumWidth(30);
    cmdInt = botao(casam, "cmdInt", QStringLiteral("inter&Venientes"), QStringLiteral("Intervenientes"));
    lc->addWidget(rotulo(QStringLiteral("Data "), casam));
    lc->addWidget(mskData);
    lc->addWidget(chkDF);
    lc->addSpacing(8);
    lc->addWidget(rotulo(QStringLiteral("Local"), casam));
    lc->addWidget(cmbLoc, 1);
    lc->addWidget(cmdEncLoc);
    lc->addSpacing(8);
    lc->addWidget(cmdInt);
    raiz->addWidget(casam);

    // Observation window and notes.
    auto *obs = new QGridLayout;
    mskini = cria<MaskEdBox>(this, "mskini");
    mskFim = cria<MaskEdBox>(this, "mskFim");
    mskini->setMaximumWidth(95);
    mskFim->setMaximumWidth(95);
    txtObs = cria<QPlainTextEdit>(this, "txtObs");
    txtObs->setTabChangesFocus(true);
    txtObs->setFixedHeight(txtObs->fontMetrics().lineSpacing() * 3 + 12);
    obs->addWidget(rotulo(QStringLiteral("Início Obs."), this), 0, 0);
    obs->addWidget(mskini, 0, 1);
    obs->addWidget(rotulo(QStringLiteral("Fim Obs."), this), 1, 0);
    obs->addWidget(mskFim, 1, 1);
    auto *lo = rotulo(QStringLiteral("Obs."), this);
    lo->setAlignment(Qt::AlignRight | Qt::AlignTop);
    obs->addWidget(lo, 0, 2, Qt::AlignTop);
    obs->addWidget(txtObs, 0, 3, 2, 1);
    obs->setColumnStretch(3, 1);
    obs->setColumnMinimumWidth(2, 40);
    raiz->addLayout(obs);

    // Children.
    fraFilhos = cria<QGroupBox>(this, "fraFilhos");
    fraFilhos->setTitle(QStringLiteral("Filhos"));
    auto *lfi = new QHBoxLayout(fraFilhos);
    dtgFilho = cria<QTableView>(fraFilhos, "dtgFilho");
    dtgFilho->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgFilho->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgFilho->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dtgFilho->setAlternatingRowColors(true);
    dtgFilho->verticalHeader()->setVisible(false);
    dtgFilho->verticalHeader()->setDefaultSectionSize(dtgFilho->fontMetrics().height() + 6);
    dtgFilho->horizontalHeader()->setStretchLastSection(true);
    dtgFilho->horizontalHeader()->setHighlightSections(false);
    dtgFilho->setMinimumHeight(120);
    auto *bf = new QVBoxLayout;
    cmdConsultar = botao(fraFilhos, "cmdConsultar", QStringLiteral("&Consultar"));
    cmdInsF = botao(fraFilhos, "cmdInsF", QStringLiteral("in&Serir"));
    cmdElimF = botao(fraFilhos, "cmdElimF", QStringLiteral("elimi&Nar"));
    bf->addWidget(cmdConsultar);
    bf->addWidget(cmdInsF);
    bf->addWidget(cmdElimF);
    bf->addStretch(1);
    lfi->addWidget(dtgFilho, 1);
    lfi->addLayout(bf);
    raiz->addWidget(fraFilhos, 1);

    // Bottom: residences, register, navigation, commands.
    auto *fundo = new QHBoxLayout;
    cmdResid = botao(this, "cmdResid", QStringLiteral("&Residências"));
    cmdRP = botao(this, "cmdRP", QStringLiteral("RP"), QStringLiteral("Aceder ao Registo Paroquial (RP) de Casamento."));
    cmdRP->setMaximumWidth(40);
    cmdPrim = botao(this, "cmdPrim", QString(), QStringLiteral("Primeira família"));
    cmdAnt = botao(this, "cmdAnt", QString(), QStringLiteral("Família anterior"));
    cmdSeg = botao(this, "cmdSeg", QString(), QStringLiteral("Família seguinte"));
    cmdUlt = botao(this, "cmdUlt", QString(), QStringLiteral("Última família"));
    cmdPrim->setIcon(iconeNavegacao(-1, true));
    cmdAnt->setIcon(iconeNavegacao(-1, false));
    cmdSeg->setIcon(iconeNavegacao(1, false));
    cmdUlt->setIcon(iconeNavegacao(1, true));
    for (QPushButton *b : {cmdPrim, cmdAnt, cmdSeg, cmdUlt})
        b->setMaximumWidth(34);
    cmdLoc = botao(this, "cmdLoc", Comandos::Localizar);
    cmdIns = botao(this, "cmdIns", Comandos::Inserir);
    cmdAlt = botao(this, "cmdAlt", Comandos::Alterar);
    cmdElim = botao(this, "cmdElim", Comandos::Eliminar);
    cmdFechar = botao(this, "cmdFechar", QStringLiteral("&Fechar"));
    fundo->addWidget(cmdResid);
    fundo->addWidget(cmdRP);
    fundo->addStretch(1);
    for (QPushButton *b : {cmdPrim, cmdAnt, cmdSeg, cmdUlt})
        fundo->addWidget(b);
    fundo->addStretch(1);
    for (QPushButton *b : {cmdLoc, cmdIns, cmdAlt, cmdElim, cmdFechar})
        fundo->addWidget(b);
    raiz->addLayout(fundo);

    // Data controls: never seen, the window's own buttons move them.
    adoFam = new AdoData(QStringLiteral("adoFam"), this);
    adoFilhos = new AdoData(QStringLiteral("adoFilhos"), this);
    adoFiltro = new AdoData(QStringLiteral("adoFiltro"), this);
    for (AdoData *a : {adoFam, adoFilhos, adoFiltro})
        a->setVisible(false);

    m_filhos = new RecordsetModel(this);
    m_filhos->setCabecalhos(CabecalhosFilhos);
    m_filhos->formata = [](int, int coluna, const QVariant &v) -> QVariant {
        if (coluna >= 2)
            return Datas::Resumo(v);
        return v.isNull() ? QString() : v.toString();
    };
    m_filhos->setRecordset(&adoFilhos->recordset());
    dtgFilho->setModel(m_filhos);

    setTabOrder(txtNFam, cmbSit);
    setTabOrder(cmbSit, cmbTipoFam);
    setTabOrder(cmbTipoFam, txtPnind);
    setTabOrder(txtPnind, txtIdade1);
    setTabOrder(txtIdade1, cmbEC1);
    setTabOrder(cmbEC1, txtNC1);
    setTabOrder(txtNC1, txtSnind);
    setTabOrder(txtSnind, txtIdade2);
    setTabOrder(txtIdade2, cmbEC2);
    setTabOrder(cmbEC2, txtNC2);
    setTabOrder(txtNC2, mskData);
    setTabOrder(mskData, chkDF);
    setTabOrder(chkDF, cmbLoc);
    setTabOrder(cmbLoc, mskini);
    setTabOrder(mskini, mskFim);
    setTabOrder(mskFim, txtObs);

    // Field rules.
    connect(txtPnind, &QLineEdit::textChanged, this, [this] { conjugeAlterado(0); });
    connect(txtSnind, &QLineEdit::textChanged, this, [this] { conjugeAlterado(1); });
    connect(mskData, &QLineEdit::textChanged, this, [this] { actualizaCmdInt(); });
    connect(cmbTipoFam, &QComboBox::currentIndexChanged, this, [this] { cmbTipoFam_Click(); });
    for (QWidget *w : std::initializer_list<QWidget *>{mskData, txtIdade1, txtIdade2, txtNC1, txtNC2, mskini, mskFim})
        w->installEventFilter(this);

    // Commands.
    connect(cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(cmdAlt, &QPushButton::clicked, this, [this] { cmdAlt_Click(); });
    connect(cmdElim, &QPushButton::clicked, this, [this] { cmdElim_Click(); });
    connect(cmdPrim, &QPushButton::clicked, this, [this] { cmdPrim_Click(); });
    connect(cmdAnt, &QPushButton::clicked, this, [this] { cmdAnt_Click(); });
    connect(cmdSeg, &QPushButton::clicked, this, [this] { cmdSeg_Click(); });
    connect(cmdUlt, &QPushButton::clicked, this, [this] { cmdUlt_Click(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
    connect(cmdEncLoc, &QPushButton::clicked, this, [this] { cmdEncLoc_Click(); });
    // The search, the links to the individual window, the participants,
    // residences and register windows are not part of this window: their
    // buttons are in place and do nothing yet.

    resize(940, 640);
}

void frmFam::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (!property("qmbColocada").toBool()) {
        setProperty("qmbColocada", true);
        if (moldura() != this)
            moldura()->move(TwipsParaPixeis(60), 0);
    }
}

void frmFam::Form_Load()
{
    Trap([&] {
        Ampulheta a;
        adoFam->setOrigemChaves(QString::fromLatin1(DadosFam::TabelaLista), QString::fromLatin1(DadosFam::ChaveLista),
                                DadosFam::SqlContagem());
        adoFam->Refresh();
        PintaFiltro(fraFiltro, false);
        CarregaListas();
        AplicarModo(Modos::Cons);
        ActualizaCampos(adoFam->recordset(), 0);
    });
}

void frmFam::CarregaListas()
{
    cmbLoc->clear();
    PreencheLocais(cmbLoc);
    cmbLoc->setCurrentIndex(-1);

    auto enche = [](QComboBox *c, const QString &categoria, bool comDescricao) {
        Recordset rs;
        rs.open(DadosFam::SqlCodigos(comDescricao), {categoria});
        PreencheCombo(c, rs, comDescricao ? 1 : 0, 0);
        if (c->count() == 0)
            c->addItem(QStringLiteral("  "), 0);
    };
    enche(cmbSit, QStringLiteral("SitFa"), true);
    {
        const QSignalBlocker b(cmbTipoFam);
        enche(cmbTipoFam, QStringLiteral("TipFa"), false);
        cmbTipoFam->setCurrentIndex(-1);
    }
    enche(cmbEC1, QStringLiteral("EstCi"), true);
    enche(cmbEC2, QStringLiteral("EstCi"), true);
    cmbEC1->setCurrentIndex(-1);
    cmbEC2->setCurrentIndex(-1);
    lblTipoFam->clear();
}

// ---------------------------------------------------------------------------
// Modes

void frmFam::AplicarModo(const QString &Modo)
{
    const bool edi = Modo == Modos::Edi, cons = Modo == Modos::Cons, loc = Modo == Modos::Loc;
    if (!edi && !cons && !loc)
        return;
    m_modo = Modo;

    struct Linha {
        std::vector<QWidget *> w;
        Ac edi, cons, loc;
    };
    using A = Ac;
    const Linha tabela[] = {
        {{txtNFam}, A::Nada, A::Bloq, A::Desbloq},
        {{txtPnind, txtSnind}, A::Desbloq, A::Bloq, A::Nada},
        {{txtPnome, txtSnome}, A::Nada, A::Bloq, A::Desbloq},
        {{txtIdade1, txtNC1, txtIdade2, txtNC2}, A::Desbloq, A::Bloq, A::Nada},
        // The notes are a search field too.
        {{txtObs}, A::Desbloq, A::Bloq, A::Desbloq},
        {{cmbSit, cmbTipoFam, cmbLoc}, A::Desbloq, A::Bloq, A::Desbloq},
        {{cmbEC1, cmbEC2}, A::Desbloq, A::Bloq, A::Nada},
        {{mskini, mskFim, mskData}, A::Liga, A::Desliga, A::Desliga},
        {{chkDF}, A::Liga, A::Desliga, A::Nada},
        {{fraFilhos}, A::Desliga, A::Liga, A::Nada},
        {{cmdDirInd[0], cmdDirInd[1]}, A::Liga, A::Liga, A::Desliga},
        {{cmdEncLoc}, A::Liga, A::Desliga, A::Liga},
        {{cmdInt, cmdResid}, A::Desliga, A::Liga, A::Desliga},
        {{cmdLocDat}, A::Esconde, A::Esconde, A::Mostra},
        {{cmdConsultar, cmdInsF, cmdElimF}, A::Desliga, A::Nada, A::Desliga},
        {{cmdLoc}, A::Desliga, A::Liga, A::Nada},
        {{cmdIns}, A::Nada, A::Liga, A::Nada},
        {{cmdAlt, cmdElim}, A::Nada, A::Liga, A::Desliga},
        {{cmdFechar, cmdPrim, cmdAnt, cmdSeg, cmdUlt}, A::Desliga, A::Liga, A::Desliga},
    };
    for (const Linha &l : tabela)
        for (QWidget *w : l.w)
            aplica(w, edi ? l.edi : cons ? l.cons : l.loc);

    if (loc) {
        for (QWidget *w : std::initializer_list<QWidget *>{txtNFam, txtPnome, txtSnome, cmbSit, cmbTipoFam, cmbLoc, txtObs})
            PintaCampo(w, Modos::CorLoc);
    } else {
        const QColor cor = edi ? Modos::CorEdi : Modos::CorCons;
        for (QWidget *w : std::initializer_list<QWidget *>{mskini, mskFim, mskData, txtNFam, txtPnind, txtPnome, txtIdade1,
                                                           txtNC1, txtSnind, txtSnome, txtIdade2, txtNC2, txtObs, cmbEC2,
                                                           cmbEC1, cmbSit, cmbTipoFam, cmbLoc})
            PintaCampo(w, cor);
    }
    ModoAtribuir = edi ? 1 : 0;

    if (cons) {
        // What the family on show allows: nothing when there is none.
        if (adoFam->recordset().recordCount() == 0 && m_nfam == 0)
            estadoVazio();
        else
            disponibilidadeConsulta();
    }
}

// The buttons that depend on a family being shown, in "Cons".
void frmFam::disponibilidadeConsulta()
{
    if (m_modo != Modos::Cons)
        return;
    const bool temFamilia = m_nfam != 0;
    cmdResid->setEnabled(temFamilia);
    cmdRP->setEnabled(temFamilia);
    actualizaCmdInt();
    if (!EmPesquisa) {
        const bool temLista = adoFam->recordset().recordCount() > 0;
        for (QPushButton *b : {cmdPrim, cmdAnt, cmdSeg, cmdUlt, cmdLoc})
            b->setEnabled(temLista);
        cmdAlt->setEnabled(temFamilia);
        cmdElim->setEnabled(temFamilia);
    }
    const int n = adoFilhos->recordset().recordCount();
    cmdInsF->setEnabled(temFamilia && !EmPesquisa);
    cmdConsultar->setEnabled(temFamilia && n > 0);
    cmdElimF->setEnabled(temFamilia && !EmPesquisa && n > 0);
}

// No family to show: only inserting, closing and the two spouse buttons.
void frmFam::estadoVazio()
{
    for (QPushButton *b : {cmdAnt, cmdPrim, cmdSeg, cmdUlt, cmdAlt, cmdElim, cmdResid, cmdInt, cmdRP, cmdLoc,
                           cmdConsultar, cmdElimF, cmdInsF})
        b->setEnabled(false);
    lblFam->setText(QStringLiteral("0"));
    lblTotal->setText(QStringLiteral("0"));
}

void frmFam::actualizaCmdInt()
{
    // The participants need a stored family with a marriage date, and are
    // not for a family being edited.
    cmdInt->setEnabled(m_modo == Modos::Cons && m_nfam != 0 && Datas::Valida(mskData->Text()));
}

// ---------------------------------------------------------------------------
// Clearing and showing

void frmFam::LimpaCampos()
{
    m_nfam = 0;
    m_conjugesMostrados.clear();
    txtNFam->clear();
    mskini->limpa();
    mskFim->limpa();
    mskData->limpa();
    chkDF->setChecked(true);
    for (QLineEdit *t : {txtPnind, txtPnome, txtIdade1, txtNC1, txtSnind, txtSnome, txtIdade2, txtNC2})
        t->clear();
    txtPnome->setToolTip(QString());
    txtSnome->setToolTip(QString());
    txtObs->clear();
    TiraItensAvulsos(cmbLoc);
    cmbEC2->setCurrentIndex(-1);
    cmbEC1->setCurrentIndex(-1);
    cmbSit->setCurrentIndex(cmbSit->count() > 0 ? 0 : -1);
    cmbTipoFam->setCurrentIndex(-1);
    lblTipoFam->clear();
    cmbLoc->setCurrentIndex(-1);
    adoFilhos->recordset().close();
    PreencheFG();
    // An emptied grid under the count of the family before would mislead.
    fraFilhos->setTitle(QStringLiteral("Filhos"));
}

void frmFam::ActualizaCampos(Recordset &RST, double Nfam)
{
    Trap([&] {
        if (RST.recordCount() == 0) {
            LimpaCampos();
            estadoVazio();
            return;
        }
        qint64 alvo = qint64(Nfam);
        if (alvo == 0) {
            if (&RST == &adoFam->recordset() || RST.semLinha())
                RST.moveFirst();
            alvo = RST.field(QStringLiteral("nfamilia")).toLongLong();
        }
        mostra(alvo, RST);
    });
}

void frmFam::mostra(qint64 nfamilia, Recordset &RST)
{
    // Everything is read before the window is touched: a family that is not
    // there leaves the window as it was.
    const auto fam = DadosFam::LeFamilia(nfamilia);
    if (!fam)
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("A família nº %1 não existe na BDP.").arg(nfamilia));
    const RegrasFam::Slots conjuges = RegrasFam::DistribuiConjuges(DadosFam::LeConjuges(nfamilia));

    Recordset &lista = adoFam->recordset();

    LimpaCampos();
    m_nfam = nfamilia;
    NfamiliaActual = double(nfamilia);
    txtNFam->setText(QString::number(nfamilia));

    auto preencheSlot = [&](const std::optional<DadosFam::LinhaConjuge> &l, QLineEdit *num, QLineEdit *idade,
                            QComboBox *ec, QLineEdit *nc) {
        if (!l)
            return;
        m_conjugesMostrados << l->nind;
        num->setText(QString::number(l->nind));
        if (!l->idade.isNull() && l->idade.toDouble() != 0)
            idade->setText(l->idade.toString());
        if (!l->numcasam.isNull() && l->numcasam.toDouble() != 0)
            nc->setText(l->numcasam.toString());
        if (!l->estadocivil.isNull())
            seleccionaCodigo(ec, l->estadocivil.toInt());
    };
    // The marriage date first: each spouse's row, read once as the number
    // goes in, then gives the age at the marriage too.
    mskData->setText(Datas::IsoParaMascara(fam->datacasam));
    preencheSlot(conjuges.pai, txtPnind, txtIdade1, cmbEC1, txtNC1);
    preencheSlot(conjuges.mae, txtSnind, txtIdade2, cmbEC2, txtNC2);

    if (!fam->sfamilia.isNull() && !fam->sfamilia.toString().trimmed().isEmpty() && fam->sfamilia.toInt() != 0)
        SeleccionaPorItemData(cmbSit, fam->sfamilia.toInt());
    if (!fam->tipocasal.isNull())
        SeleccionaPorTexto(cmbTipoFam, fam->tipocasal.toString());
    mskini->setText(Datas::IsoParaMascara(fam->inicioobs));
    mskFim->setText(Datas::IsoParaMascara(fam->fimobs));
    // A yes/no that was never set reads as no.
    chkDF->setChecked(!fam->dcasamfixa.isNull() && fam->dcasamfixa.toInt() != 0);
    if (!fam->obs.toString().trimmed().isEmpty())
        txtObs->setPlainText(fam->obs.toString());
    if (!fam->localcasam.toString().trimmed().isEmpty())
        MostraLocalGuardado(cmbLoc, fam->localcasam.toString(), fam->tipolocalcasam.toString().toUpper());

    adoFilhos->setRecordSource(DadosFam::SqlFilhos(), {nfamilia});
    adoFilhos->Refresh();
    ActualizaFilhos();

    // The browse list stands on the family shown (a jump only when it is
    // not there already).
    if (lista.semLinha() || lista.field(QStringLiteral("nfamilia")).toLongLong() != nfamilia)
        lista.find(QStringLiteral("nfamilia"), nfamilia);
    if (&RST != &lista && RST.indiceColuna(QStringLiteral("nfamilia")) >= 0)
        RST.find(QStringLiteral("nfamilia"), nfamilia);
    lblFam->setText(QString::number(RST.semLinha() ? 0 : RST.posicao() + 1));
    lblTotal->setText(QString::number(RST.recordCount()));
    disponibilidadeConsulta();
}

// Shows the family of the browse list's current row.
void frmFam::mostraActualDaLista()
{
    Recordset &lista = adoFam->recordset();
    mostra(lista.field(QStringLiteral("nfamilia")).toLongLong(), lista);
}

// Puts the browse list on the family shown; false when it is not there.
bool frmFam::listaNaFamiliaMostrada()
{
    Recordset &lista = adoFam->recordset();
    if (!lista.semLinha() && lista.field(QStringLiteral("nfamilia")).toLongLong() == m_nfam)
        return true;
    return m_nfam != 0 && lista.find(QStringLiteral("nfamilia"), m_nfam);
}

void frmFam::cmbTipoFam_Click()
{
    Trap([&] {
        lblTipoFam->clear();
        const QString codigo = cmbTipoFam->currentText().trimmed();
        if (cmbTipoFam->currentIndex() >= 0 && !codigo.isEmpty())
            lblTipoFam->setText(DescricaoInfo(QStringLiteral("TipFa"), codigo));
    });
}

// ---------------------------------------------------------------------------
// Children

void frmFam::PreencheFG()
{
    m_filhos->recarrega();
    const bool temLinhas = adoFilhos->recordset().recordCount() > 0;
    dtgFilho->horizontalHeader()->setVisible(temLinhas);
    if (temLinhas)
        for (int c = 0; c < 6 && c < m_filhos->columnCount(); ++c)
            dtgFilho->setColumnWidth(c, TwipsParaPixeis(LargurasFilhos[c]));
}

void frmFam::ActualizaFilhos()
{
    Trap([&] {
        PreencheFG();
        const int n = adoFilhos->recordset().recordCount();
        if (n == 0)
            fraFilhos->setTitle(QStringLiteral("Nenhum filho"));
        else if (n == 1)
            fraFilhos->setTitle(QStringLiteral("1 filho"));
        else
            fraFilhos->setTitle(QString::number(n) + QStringLiteral(" filhos"));
        // One place decides the children buttons, from the mode, the search
        // and the count, so that no order of calls can switch them on wrongly.
        const bool cons = m_modo == Modos::Cons && m_nfam != 0;
        cmdInsF->setEnabled(cons && !EmPesquisa);
        cmdConsultar->setEnabled(cons && n > 0);
        cmdElimF->setEnabled(cons && !EmPesquisa && n > 0);
        if (n > 0 && !dtgFilho->currentIndex().isValid())
            dtgFilho->selectRow(0);
    });
}

// ---------------------------------------------------------------------------
// Field rules

void frmFam::conjugeAlterado(int slot)
{
    QLineEdit *num = slot == 0 ? txtPnind : txtSnind;
    QLineEdit *nome = slot == 0 ? txtPnome : txtSnome;
    Trap([&] {
        auto limpa = [&] {
            nome->clear();
            nome->setToolTip(QString());
            lblIdCalc[slot]->clear();
        };
        // Half-typed or not a number: no such individual, and no message on
        // every keystroke; the confirmation checks the number.
        const auto n = RegrasFam::LeNumeroIndividuo(num->text());
        const auto p = n ? DadosFam::LePessoa(*n) : std::nullopt;
        if (!p) {
            limpa();
            return;
        }
        const QString local = NomeLocal(p->localnasc, p->tipolocalnasc);
        nome->setText(RegrasFam::ResumoConjuge(p->nome.toString(), p->datanasc, local, p->dataobito));
        nome->setCursorPosition(0);
        nome->setToolTip(RegrasFam::DicaConjuge(p->datanasc, local, p->dataobito));
        lblIdCalc[slot]->clear();
        const QDate nasc = Datas::DeIso(p->datanasc);
        const QDate casam = Datas::DeMascara(mskData->Text());
        if (nasc.isValid() && casam.isValid())
            lblIdCalc[slot]->setText(QString::number(CalculaIdade(nasc, casam)));
    });
}

void frmFam::calculaIdade(int slot)
{
    QLineEdit *num = slot == 0 ? txtPnind : txtSnind;
    if (num->text().trimmed().isEmpty())
        return;
    const QDate casam = Datas::DeMascara(mskData->Text());
    const auto n = RegrasFam::LeNumeroIndividuo(num->text());
    if (!n || !casam.isValid())
        return;
    const auto p = DadosFam::LePessoa(*n);
    if (!p)
        return;
    const QDate nasc = Datas::DeIso(p->datanasc);
    if (nasc.isValid())
        lblIdCalc[slot]->setText(QString::number(CalculaIdade(nasc, casam)));
}

bool frmFam::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || m_aValidar || m_modo != Modos::Edi)
        return Janela::eventFilter(o, e);
    // Switching to another window and back, or a menu opening and closing,
    // is neither leaving the field nor entering it again: what the marriage
    // date held on entry must survive it.
    const auto *fe = static_cast<QFocusEvent *>(e);
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
        return false;
    if (e->type() == QEvent::FocusIn) {
        if (o == mskData)
            Trap([&] { aoEntrarData(); });
        return false;
    }
    // Going to the button that abandons the edit is not leaving the field.
    if (auto *b = qobject_cast<QPushButton *>(QApplication::focusWidget()); b && b->text() == Comandos::Cancelar)
        return false;
    m_aValidar = true;
    Trap([&] {
        if (o == mskData)
            aoSairData();
        else if (o == txtIdade1 || o == txtIdade2)
            aoSairIdade(static_cast<QLineEdit *>(o));
        else if (o == txtNC1 || o == txtNC2)
            aoSairNumCasam(static_cast<QLineEdit *>(o));
        else if (o == mskini || o == mskFim)
            aoSairDataObs(static_cast<MaskEdBox *>(o));
    });
    m_aValidar = false;
    return false;
}

void frmFam::aoEntrarData()
{
    lblIdCalc[0]->clear();
    lblIdCalc[1]->clear();
    m_dataAnterior = mskData->Text();
    if (Datas::Valida(mskData->Text())) {
        calculaIdade(0);
        calculaIdade(1);
    }
}

void frmFam::aoSairData()
{
    switch (RegrasFam::ClassificaData(mskData->Text())) {
    case RegrasFam::EstadoData::Vazia:
        chkDF->setChecked(false);
        actualizaCmdInt();
        break;
    case RegrasFam::EstadoData::Invalida:
        recusaCampo(mskData, RegrasFam::MsgData);
        actualizaCmdInt();
        break;
    case RegrasFam::EstadoData::Valida:
        if (RegrasFam::ParoquiaPorOmissao(m_dataAnterior))
            seleccionaParoquia();
        mskini->setText(mskData->Text());
        chkDF->setChecked(true);
        lblIdCalc[0]->clear();
        lblIdCalc[1]->clear();
        calculaIdade(0);
        calculaIdade(1);
        break;
    }
}

// The studied parish as the marriage place, when the working list holds it.
void frmFam::seleccionaParoquia()
{
    for (int i = 0; i < cmbLoc->count(); ++i) {
        const RefLocal r = LeItemLocal(cmbLoc->itemText(i));
        if (r.tipo == QStringLiteral("F") && r.codigo == CodParoquia) {
            cmbLoc->setCurrentIndex(i);
            return;
        }
    }
}

void frmFam::aoSairIdade(QLineEdit *caixa)
{
    if (!RegrasFam::IdadeValida(caixa->text()))
        recusaCampo(caixa, RegrasFam::MsgIdade);
}

void frmFam::aoSairNumCasam(QLineEdit *caixa)
{
    if (!RegrasFam::NumCasamValido(caixa->text()))
        recusaCampo(caixa, RegrasFam::MsgNumCasam);
}

void frmFam::aoSairDataObs(MaskEdBox *caixa)
{
    if (RegrasFam::ClassificaData(caixa->Text()) == RegrasFam::EstadoData::Invalida)
        recusaCampo(caixa, RegrasFam::MsgData);
}

// A refused value: the message, the box emptied and the focus back in it.
void frmFam::recusaCampo(QWidget *campo, const QString &mensagem)
{
    plat::MsgInfo(mensagem);
    if (auto *m = qobject_cast<MaskEdBox *>(campo))
        m->limpa();
    else if (auto *l = qobject_cast<QLineEdit *>(campo))
        l->clear();
    campo->setFocus();
}

// ---------------------------------------------------------------------------
// Inserting and altering

bool frmFam::confirmacaoAceite()
{
    RegrasFam::Entrada e;
    e.pnind = txtPnind->text();
    e.snind = txtSnind->text();
    e.situacao = cmbSit->currentIndex() >= 0 ? cmbSit->currentText() : QString();
    e.tipo = cmbTipoFam->currentIndex() >= 0 ? cmbTipoFam->currentText() : QString();
    e.data = mskData->Text();
    e.inicio = mskini->Text();
    e.fim = mskFim->Text();
    e.idade1 = txtIdade1->text();
    e.idade2 = txtIdade2->text();
    e.nc1 = txtNC1->text();
    e.nc2 = txtNC2->text();
    const auto recusa = RegrasFam::VerificaConfirmacao(e, [](qint64 nind) -> std::optional<QString> {
        const auto p = DadosFam::LePessoa(nind);
        if (!p)
            return std::nullopt;
        return p->sexo.toString();
    });
    if (!recusa)
        return true;
    plat::MsgInfo(recusa->mensagem);
    if (!recusa->campo.isEmpty())
        if (auto *w = findChild<QWidget *>(recusa->campo)) {
            w->setFocus();
            if (auto *l = qobject_cast<QLineEdit *>(w))
                l->selectAll();
        }
    return false;
}

DadosFam::FamiliaEscrita frmFam::leEscrita() const
{
    DadosFam::FamiliaEscrita f;
    if (cmbSit->currentIndex() >= 0 && !cmbSit->currentText().trimmed().isEmpty())
        f.sfamilia = ItemData(cmbSit, cmbSit->currentIndex());
    if (cmbTipoFam->currentIndex() >= 0 && !cmbTipoFam->currentText().trimmed().isEmpty())
        f.tipocasal = cmbTipoFam->currentText().trimmed();
    f.datacasam = Datas::MascaraParaIso(mskData->Text());
    f.dcasamfixa = (!f.datacasam.isNull() && chkDF->isChecked()) ? 1 : 0;
    if (cmbLoc->currentIndex() >= 0) {
        const RefLocal r = LocalDoCombo(cmbLoc);
        if (!r.vazia()) {
            f.localcasam = r.codigo;
            f.tipolocalcasam = r.tipo;
        }
    }
    f.inicioobs = Datas::MascaraParaIso(mskini->Text());
    f.fimobs = Datas::MascaraParaIso(mskFim->Text());
    const QString obs = txtObs->toPlainText();
    if (!obs.trimmed().isEmpty())
        f.obs = obs;
    auto conjuge = [](QLineEdit *num, QLineEdit *idade, QComboBox *ec, QLineEdit *nc) {
        DadosFam::ConjugeEscrito c;
        c.nind = RegrasFam::LeNumeroIndividuo(num->text()).value_or(0);
        c.idade = RegrasFam::ValorInteiro(idade->text());
        if (ec->currentIndex() >= 0 && !ec->currentText().trimmed().isEmpty())
            c.estadocivil = ItemData(ec, ec->currentIndex());
        c.numcasam = RegrasFam::ValorInteiro(nc->text());
        return c;
    };
    f.pai = conjuge(txtPnind, txtIdade1, cmbEC1, txtNC1);
    f.mae = conjuge(txtSnind, txtIdade2, cmbEC2, txtNC2);
    return f;
}

void frmFam::cmdIns_Click()
{
    Trap([&] {
        const QString c = cmdIns->text();
        if (c == Comandos::Confirmar)
            confirmaInsercao();
        else if (c == Comandos::Cancelar)
            terminaPesquisa();
        else
            iniciaInsercao();
    });
}

void frmFam::cmdAlt_Click()
{
    Trap([&] {
        const QString c = cmdAlt->text();
        if (c == Comandos::Confirmar)
            confirmaAlteracao();
        else if (c == Comandos::Cancelar)
            cancelaInsercao();
        else
            iniciaAlteracao();
    });
}

void frmFam::iniciaInsercao()
{
    if (EmPesquisa)
        return;
    LimpaCampos();
    AplicarModo(Modos::Edi);
    Comandos::EntraInsercao(cmdIns, cmdAlt, cmdElim);
    // The number shown is a proposal: the confirmation takes the highest + 1
    // again inside its transaction.
    const qint64 proposto = DadosFam::ProximoNumero();
    txtNFam->setText(QString::number(proposto));
    NfamiliaActual = double(proposto);
    // Default situation: the last item beginning with "l".
    const int n = cmbSit->count();
    for (int i = 0; i < n; ++i)
        if (cmbSit->itemText(i).left(1).toLower() == QStringLiteral("l"))
            cmbSit->setCurrentIndex(i);
    cmbSit->setFocus();
    SeleccionaPorTexto(cmbTipoFam, QStringLiteral("7"));
}

void frmFam::confirmaInsercao()
{
    if (!confirmacaoAceite())
        return;
    Ampulheta a;
    const qint64 n = DadosFam::InsereFamilia(leEscrita());
    adoFam->Refresh();
    AplicarModo(Modos::Cons);
    Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
    mostra(n, adoFam->recordset());
}

void frmFam::cancelaInsercao()
{
    AplicarModo(Modos::Cons);
    Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
    Recordset &lista = adoFam->recordset();
    if (lista.recordCount() == 0) {
        LimpaCampos();
        estadoVazio();
        return;
    }
    lista.moveLast();
    mostraActualDaLista();
}

void frmFam::terminaPesquisa()
{
    AplicarModo(Modos::Cons);
    Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
    PintaFiltro(fraFiltro, false);
    EmPesquisa = false;
    ActualizaCampos(adoFam->recordset(), NfamiliaActual);
}

void frmFam::iniciaAlteracao()
{
    if (EmPesquisa || m_nfam == 0)
        return;
    AplicarModo(Modos::Edi);
    Comandos::EntraAlteracao(cmdIns, cmdAlt, cmdElim);
    if (!Datas::Valida(mskData->Text()))
        mskData->limpa();
    cmbSit->setFocus();
}

void frmFam::confirmaAlteracao()
{
    if (!confirmacaoAceite())
        return;
    Ampulheta a;
    DadosFam::AlteraFamilia(m_nfam, leEscrita(), m_conjugesMostrados);
    AplicarModo(Modos::Cons);
    Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
    // Show what was stored, not what was typed.
    mostra(m_nfam, adoFam->recordset());
}

// ---------------------------------------------------------------------------
// Deleting

void frmFam::cmdElim_Click()
{
    Trap([&] {
        if (cmdElim->text() == Comandos::Cancelar)
            cancelaAlteracao();
        else
            elimina();
    });
}

void frmFam::cancelaAlteracao()
{
    AplicarModo(Modos::Cons);
    Comandos::Repouso(cmdIns, cmdAlt, cmdElim, cmdLoc);
    mostra(m_nfam, adoFam->recordset());
}

void frmFam::elimina()
{
    if (EmPesquisa || m_nfam == 0)
        return;
    if (!plat::PerguntaSimNao(QStringLiteral("Tem a certeza que deseja eliminar esta família e todas as suas referências?")))
        return;
    const qint64 eliminada = m_nfam;
    Recordset &lista = adoFam->recordset();
    const bool haAnterior = listaNaFamiliaMostrada() && lista.posicao() > 0;
    DadosFam::EliminaFamilia(eliminada);
    // The family is gone from the BDP: what follows only brings the window
    // in line, and has nothing more to report.
    try {
        lista.retira(eliminada);
        if (lista.recordCount() == 0) {
            LimpaCampos();
            estadoVazio();
            return;
        }
        if (haAnterior)
            lista.movePrevious();
        else
            lista.moveFirst();
        mostraActualDaLista();
    } catch (...) {
        LimpaCampos();
    }
}

// ---------------------------------------------------------------------------
// Navigation: from the family shown, in number order.

void frmFam::cmdPrim_Click()
{
    Trap([&] {
        Recordset &lista = adoFam->recordset();
        if (lista.recordCount() == 0)
            return;
        lista.moveFirst();
        mostraActualDaLista();
        cmdPrim->setEnabled(false);
        cmdAnt->setEnabled(false);
        cmdUlt->setEnabled(true);
        cmdSeg->setEnabled(true);
    });
}

void frmFam::cmdAnt_Click()
{
    Trap([&] {
        Recordset &lista = adoFam->recordset();
        if (lista.recordCount() == 0)
            return;
        // From the family shown; one that is not in the list goes back to the first.
        if (listaNaFamiliaMostrada())
            lista.movePrevious();
        else
            lista.moveFirst();
        if (lista.bof()) {
            lista.moveFirst();
            plat::MsgInfo(QStringLiteral("Não é possível ir para o registo anterior!"));
            cmdPrim->setEnabled(false);
            cmdAnt->setEnabled(false);
        } else {
            mostraActualDaLista();
            cmdPrim->setEnabled(true);
            cmdAnt->setEnabled(true);
        }
        cmdUlt->setEnabled(true);
        cmdSeg->setEnabled(true);
    });
}

void frmFam::cmdSeg_Click()
{
    Trap([&] {
        Recordset &lista = adoFam->recordset();
        if (lista.recordCount() == 0)
            return;
        if (listaNaFamiliaMostrada())
            lista.moveNext();
        else
            lista.moveFirst();
        if (lista.eof()) {
            lista.moveLast();
            plat::MsgInfo(QStringLiteral("Não é possível ir para o próximo registo!"));
            cmdSeg->setEnabled(false);
            cmdUlt->setEnabled(false);
        } else {
            mostraActualDaLista();
            cmdSeg->setEnabled(true);
            cmdUlt->setEnabled(true);
        }
        cmdPrim->setEnabled(true);
        cmdAnt->setEnabled(true);
    });
}

void frmFam::cmdUlt_Click()
{
    Trap([&] {
        Recordset &lista = adoFam->recordset();
        if (lista.recordCount() == 0)
            return;
        lista.moveLast();
        mostraActualDaLista();
        cmdUlt->setEnabled(false);
        cmdSeg->setEnabled(false);
        cmdAnt->setEnabled(true);
        cmdPrim->setEnabled(true);
    });
}

// ---------------------------------------------------------------------------
// The individual window and closing

void frmFam::FrmIndLoaded()
{
    Trap([&] {
        frmInd *ind = Janelas::carregar<frmInd>();
        ind->Mostrar();
        ind->setActiva(true);
        ind->ActivaAtribuir(DestinoAtribuir != 8 && ModoAtribuir == 1);
    });
}

// The place picker for the marriage place; it selects the place in cmbLoc
// and enables this window again when it closes.
void frmFam::cmdEncLoc_Click()
{
    Trap([&] {
        OrigemLocal = 4;
        Janelas::carregar<frmLocalizacao>()->Mostrar();
        setActiva(false);   // only once the picker is there to enable it again
    });
}

void frmFam::cmdFechar_Click()
{
    Trap([&] {
        frmInd *ind = Janelas::obter<frmInd>();
        if ((OrigemFam == 1 || OrigemFam == 2) && DestinoAtribuir != 8 && ind) {
            ind->Mostrar();
            ind->setActiva(true);
            ind->Activar();
            OrigemFam = 0;
            return;
        }
        Esconder();
    });
}
