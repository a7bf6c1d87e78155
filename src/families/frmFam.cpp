#include "families/frmFam.h"
#include "ui_frmFam.h"
#include "families/PesquisaJanelaFam.h"
#include "records/frmResid.h"
#include "families/DadosFam.h"
#include "families/RegrasFam.h"
#include "core/AvisoListas.h"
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
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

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

const QStringList CabecalhosFilhos{QStringLiteral("Nind"), QStringLiteral("Nome"), QStringLiteral("D. Nasc."),
                                   QStringLiteral("D. Cas."), QStringLiteral("Fim Obs."), QStringLiteral("D. Obito")};
const int LargurasFilhos[] = {1000, 2500, 1200, 1200, 1200, 1200};

}

std::array<QPushButton *, 2> frmFam::cmdDirInd() const { return {ui->cmdDirInd_0, ui->cmdDirInd_1}; }
std::array<QLabel *, 2> frmFam::lblIdCalc() const { return {ui->lblIdCalc_0, ui->lblIdCalc_1}; }

frmFam::frmFam() : JanelaFicha(QStringLiteral("frmFam")), ui(std::make_unique<Ui::frmFam>())
{
    ui->setupUi(this);
    setRecusaFecho(true);

    // The two spouse buttons and computed ages are control arrays: one name,
    // told apart by their index.
    for (int i = 0; i < 2; ++i) {
        for (QWidget *w : std::initializer_list<QWidget *>{cmdDirInd()[i], lblIdCalc()[i]}) {
            w->setObjectName(w->objectName().chopped(2));
            w->setProperty("Index", i);
        }
    }

    PintaCampo(ui->cmdLocDat, QColor(255, 192, 128));
    PintaFiltro(ui->fraFiltro, false);
    ui->txtObs->setFixedHeight(ui->txtObs->fontMetrics().lineSpacing() * 3 + 12);
    ui->dtgFilho->verticalHeader()->setDefaultSectionSize(ui->dtgFilho->fontMetrics().height() + 6);
    ui->cmdPrim->setIcon(iconeNavegacao(-1, true));
    ui->cmdAnt->setIcon(iconeNavegacao(-1, false));
    ui->cmdSeg->setIcon(iconeNavegacao(1, false));
    ui->cmdUlt->setIcon(iconeNavegacao(1, true));

    // Data controls: never seen, the window's own buttons move them.
    adoFam = new AdoData(QStringLiteral("adoFam"), this);
    adoFilhos = new AdoData(QStringLiteral("adoFilhos"), this);
    adoFiltro = new AdoData(QStringLiteral("adoFiltro"), this);
    for (AdoData *a : {adoFam, adoFilhos, adoFiltro})
        a->setVisible(false);
    connect(adoFam, &AdoData::ContagemCompleta, this, [this] {
        const Recordset &rs = adoFam->recordset();
        if (ui->lblFam->text().isEmpty())
            ui->lblFam->setText(QString::number(rs.semLinha() ? 0 : rs.posicao() + 1));
        if (ui->lblTotal->text().isEmpty())
            ui->lblTotal->setText(QString::number(rs.recordCount()));
    });

    m_filhos = new RecordsetModel(this);
    m_filhos->setCabecalhos(CabecalhosFilhos);
    m_filhos->formata = [](int, int coluna, const QVariant &v) -> QVariant {
        if (coluna >= 2)
            return Datas::Resumo(v);
        return v.isNull() ? QString() : v.toString();
    };
    m_filhos->setRecordset(&adoFilhos->recordset());
    ui->dtgFilho->setModel(m_filhos);

    // Field rules.
    connect(ui->txtPnind, &QLineEdit::textChanged, this, [this] { conjugeAlterado(0); });
    connect(ui->txtSnind, &QLineEdit::textChanged, this, [this] { conjugeAlterado(1); });
    connect(ui->mskData, &QLineEdit::textChanged, this, [this] { actualizaCmdInt(); });
    connect(ui->cmbTipoFam, &QComboBox::currentIndexChanged, this, [this] { cmbTipoFam_Click(); });
    // Refilled, keeping their choice, when the code-list editor changes them.
    LigaComboCodigos(ui->cmbSit, QStringLiteral("SitFa"));
    LigaComboCodigos(ui->cmbTipoFam, QStringLiteral("TipFa"), TextoCodigos::Codigo);
    LigaComboCodigos(ui->cmbEC1, QStringLiteral("EstCi"));
    LigaComboCodigos(ui->cmbEC2, QStringLiteral("EstCi"));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->mskData, ui->txtIdade1, ui->txtIdade2, ui->txtNC1, ui->txtNC2, ui->mskini, ui->mskFim})
        w->installEventFilter(this);

    // Commands.
    connect(ui->cmdIns, &QPushButton::clicked, this, [this] { cmdIns_Click(); });
    connect(ui->cmdAlt, &QPushButton::clicked, this, [this] { cmdAlt_Click(); });
    connect(ui->cmdElim, &QPushButton::clicked, this, [this] { cmdElim_Click(); });
    connect(ui->cmdPrim, &QPushButton::clicked, this, [this] { cmdPrim_Click(); });
    connect(ui->cmdAnt, &QPushButton::clicked, this, [this] { cmdAnt_Click(); });
    connect(ui->cmdSeg, &QPushButton::clicked, this, [this] { cmdSeg_Click(); });
    connect(ui->cmdUlt, &QPushButton::clicked, this, [this] { cmdUlt_Click(); });
    connect(ui->cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
    connect(ui->cmdEncLoc, &QPushButton::clicked, this, [this] { cmdEncLoc_Click(); });
    m_pesquisa = new PesquisaJanelaFam(this);
    connect(ui->cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(ui->cmdLocDat, &QPushButton::clicked, m_pesquisa, &PesquisaJanelaFam::cmdLocDat_Click);
    connect(ui->cmdResid, &QPushButton::clicked, this, [this] { cmdResid_Click(); });
    ligaBotoes();
}

frmFam::~frmFam() = default;

QString frmFam::dataMostrada() const { return ui->mskData->Text(); }

ProtocoloPesquisa::BotoesPesquisa frmFam::botoesPesquisa() const
{
    return {ui->cmdLoc, ui->cmdIns,
            {ui->cmdIns, ui->cmdLoc, ui->cmdAlt, ui->cmdElim, ui->cmdFechar, ui->cmdPrim, ui->cmdAnt, ui->cmdSeg,
             ui->cmdUlt}};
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
        PintaFiltro(ui->fraFiltro, false);
        CarregaListas();
        AplicarModo(Modos::Cons);
        ActualizaCampos(adoFam->recordset(), 0);
    });
}

void frmFam::CarregaListas()
{
    ui->cmbLoc->clear();
    PreencheLocais(ui->cmbLoc);
    ui->cmbLoc->setCurrentIndex(-1);

    auto enche = [](QComboBox *c, const QString &categoria, bool comDescricao) {
        Recordset rs;
        rs.open(DadosFam::SqlCodigos(comDescricao), {categoria});
        PreencheCombo(c, rs, comDescricao ? 1 : 0, 0);
        if (c->count() == 0)
            c->addItem(QStringLiteral("  "), 0);
    };
    enche(ui->cmbSit, QStringLiteral("SitFa"), true);
    {
        const QSignalBlocker b(ui->cmbTipoFam);
        enche(ui->cmbTipoFam, QStringLiteral("TipFa"), false);
        ui->cmbTipoFam->setCurrentIndex(-1);
    }
    enche(ui->cmbEC1, QStringLiteral("EstCi"), true);
    enche(ui->cmbEC2, QStringLiteral("EstCi"), true);
    ui->cmbEC1->setCurrentIndex(-1);
    ui->cmbEC2->setCurrentIndex(-1);
    ui->lblTipoFam->clear();
}

// ---------------------------------------------------------------------------
// Modes

void frmFam::AplicarModo(Modos::Modo Modo)
{
    const bool edi = Modo == Modos::Edi, cons = Modo == Modos::Cons, loc = Modo == Modos::Loc;
    m_modo = Modo;

    struct Linha {
        std::vector<QWidget *> w;
        Ac edi, cons, loc;
    };
    using A = Ac;
    const Linha tabela[] = {
        {{ui->txtNFam}, A::Nada, A::Bloq, A::Desbloq},
        {{ui->txtPnind, ui->txtSnind}, A::Desbloq, A::Bloq, A::Nada},
        {{ui->txtPnome, ui->txtSnome}, A::Nada, A::Bloq, A::Desbloq},
        {{ui->txtIdade1, ui->txtNC1, ui->txtIdade2, ui->txtNC2}, A::Desbloq, A::Bloq, A::Nada},
        // The notes are a search field too.
        {{ui->txtObs}, A::Desbloq, A::Bloq, A::Desbloq},
        {{ui->cmbSit, ui->cmbTipoFam, ui->cmbLoc}, A::Desbloq, A::Bloq, A::Desbloq},
        {{ui->cmbEC1, ui->cmbEC2}, A::Desbloq, A::Bloq, A::Nada},
        {{ui->mskini, ui->mskFim, ui->mskData}, A::Liga, A::Desliga, A::Desliga},
        {{ui->chkDF}, A::Liga, A::Desliga, A::Nada},
        {{ui->fraFilhos}, A::Desliga, A::Liga, A::Nada},
        {{ui->cmdDirInd_0, ui->cmdDirInd_1}, A::Liga, A::Liga, A::Desliga},
        {{ui->cmdEncLoc}, A::Liga, A::Desliga, A::Liga},
        {{ui->cmdInt, ui->cmdResid}, A::Desliga, A::Liga, A::Desliga},
        {{ui->cmdLocDat}, A::Esconde, A::Esconde, A::Mostra},
        {{ui->cmdConsultar, ui->cmdInsF, ui->cmdElimF}, A::Desliga, A::Nada, A::Desliga},
        {{ui->cmdLoc}, A::Desliga, A::Liga, A::Nada},
        {{ui->cmdIns}, A::Nada, A::Liga, A::Nada},
        {{ui->cmdAlt, ui->cmdElim}, A::Nada, A::Liga, A::Desliga},
        {{ui->cmdFechar, ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt}, A::Desliga, A::Liga, A::Desliga},
    };
    for (const Linha &l : tabela)
        for (QWidget *w : l.w)
            aplica(w, edi ? l.edi : cons ? l.cons : l.loc);

    if (loc) {
        for (QWidget *w : std::initializer_list<QWidget *>{ui->txtNFam, ui->txtPnome, ui->txtSnome, ui->cmbSit, ui->cmbTipoFam, ui->cmbLoc, ui->txtObs})
            PintaCampo(w, Modos::CorLoc);
    } else {
        const QColor cor = edi ? Modos::CorEdi : Modos::CorCons;
        for (QWidget *w : std::initializer_list<QWidget *>{ui->mskini, ui->mskFim, ui->mskData, ui->txtNFam, ui->txtPnind, ui->txtPnome, ui->txtIdade1,
                                                           ui->txtNC1, ui->txtSnind, ui->txtSnome, ui->txtIdade2, ui->txtNC2, ui->txtObs, ui->cmbEC2,
                                                           ui->cmbEC1, ui->cmbSit, ui->cmbTipoFam, ui->cmbLoc})
            PintaCampo(w, cor);
    }
    if (cons) {
        // What the family on show allows: nothing when there is none.
        if (adoFam->recordset().vazio() && m_numeroMostrado == 0)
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
    const bool temFamilia = m_numeroMostrado != 0;
    ui->cmdResid->setEnabled(temFamilia);
    ui->cmdRP->setEnabled(temFamilia);
    actualizaCmdInt();
    if (!ProtocoloPesquisa::EmPesquisa()) {
        const bool temLista = !adoFam->recordset().vazio();
        for (QPushButton *b : {ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt, ui->cmdLoc})
            b->setEnabled(temLista);
        ui->cmdAlt->setEnabled(temFamilia);
        ui->cmdElim->setEnabled(temFamilia);
    }
    const int n = adoFilhos->recordset().recordCount();
    ui->cmdInsF->setEnabled(temFamilia && !ProtocoloPesquisa::EmPesquisa());
    ui->cmdConsultar->setEnabled(temFamilia && n > 0);
    ui->cmdElimF->setEnabled(temFamilia && !ProtocoloPesquisa::EmPesquisa() && n > 0);
}

// No family to show: only inserting, closing and the two spouse buttons.
void frmFam::estadoVazio()
{
    for (QPushButton *b : {ui->cmdAnt, ui->cmdPrim, ui->cmdSeg, ui->cmdUlt, ui->cmdAlt, ui->cmdElim, ui->cmdResid, ui->cmdInt, ui->cmdRP, ui->cmdLoc,
                           ui->cmdConsultar, ui->cmdElimF, ui->cmdInsF})
        b->setEnabled(false);
    ui->lblFam->setText(QStringLiteral("0"));
    ui->lblTotal->setText(QStringLiteral("0"));
}

void frmFam::actualizaCmdInt()
{
    // The participants need a marriage date and a stored family: the one
    // shown, or the one being altered (a family being inserted has no
    // number until it is confirmed).
    ui->cmdInt->setEnabled(Datas::Valida(ui->mskData->Text()) && m_numeroMostrado != 0
                       && (m_modo == Modos::Edi || m_modo == Modos::Cons));
}

// ---------------------------------------------------------------------------
// Clearing and showing

void frmFam::LimpaCampos()
{
    m_numeroMostrado = 0;
    m_conjugesMostrados.clear();
    m_mostrada = {};
    m_registo.esquece();
    ui->txtNFam->clear();
    ui->mskini->limpa();
    ui->mskFim->limpa();
    ui->mskData->limpa();
    m_dataValidada = ui->mskData->Text();
    ui->chkDF->setChecked(true);
    for (QLineEdit *t : {ui->txtPnind, ui->txtPnome, ui->txtIdade1, ui->txtNC1, ui->txtSnind, ui->txtSnome, ui->txtIdade2, ui->txtNC2})
        t->clear();
    ui->txtPnome->setToolTip(QString());
    ui->txtSnome->setToolTip(QString());
    ui->txtObs->clear();
    for (QComboBox *c : {ui->cmbLoc, ui->cmbSit, ui->cmbTipoFam, ui->cmbEC1, ui->cmbEC2})
        TiraItensAvulsos(c);
    ui->cmbEC2->setCurrentIndex(-1);
    ui->cmbEC1->setCurrentIndex(-1);
    ui->cmbSit->setCurrentIndex(ui->cmbSit->count() > 0 ? 0 : -1);
    ui->cmbTipoFam->setCurrentIndex(-1);
    ui->lblTipoFam->clear();
    ui->cmbLoc->setCurrentIndex(-1);
    // Showing another family reads its children and fills the grid once;
    // until then the grid keeps the rows it holds.
    if (m_aMostrar)
        return;
    adoFilhos->recordset().close();
    PreencheFG();
    // An emptied grid under the count of the family before would mislead.
    ui->fraFilhos->setTitle(QStringLiteral("Filhos"));
}

void frmFam::ActualizaCampos(Recordset &RST, qint64 Nfam)
{
    Trap([&] {
        if (RST.vazio()) {
            LimpaCampos();
            estadoVazio();
            return;
        }
        qint64 alvo = Nfam;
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

    {
        QScopedValueRollback<bool> r(m_aMostrar, true);
        LimpaCampos();
    }
    m_numeroMostrado = nfamilia;
    m_numeroActual = nfamilia;
    ui->txtNFam->setText(QString::number(nfamilia));

    auto preencheSlot = [&](const std::optional<DadosFam::LinhaConjuge> &l, QLineEdit *num, QLineEdit *idade,
                            QComboBox *ec, QLineEdit *nc) {
        if (!l)
            return;
        m_conjugesMostrados << l->nind;
        num->setText(QString::number(l->nind));
        idade->setText(RegrasFam::TextoConjuge(l->idade));
        nc->setText(RegrasFam::TextoConjuge(l->numcasam));
        if (!l->estadocivil.isNull())
            MostraValorGuardado(ec, l->estadocivil);
    };
    // The marriage date first: each spouse's row, read once as the number
    // goes in, then gives the age at the marriage too.
    ui->mskData->setText(Datas::IsoParaMascara(fam->datacasam));
    preencheSlot(conjuges.pai, ui->txtPnind, ui->txtIdade1, ui->cmbEC1, ui->txtNC1);
    preencheSlot(conjuges.mae, ui->txtSnind, ui->txtIdade2, ui->cmbEC2, ui->txtNC2);

    // A stored 0 is a code like any other (the blank item only looks like it).
    if (!fam->sfamilia.isNull() && !fam->sfamilia.toString().trimmed().isEmpty())
        MostraValorGuardado(ui->cmbSit, fam->sfamilia);
    if (!fam->tipocasal.isNull() && SeleccionaPorTexto(ui->cmbTipoFam, fam->tipocasal.toString()) < 0
        && !fam->tipocasal.toString().trimmed().isEmpty())
        JuntaItemAvulso(ui->cmbTipoFam, fam->tipocasal.toString().trimmed());
    ui->mskini->setText(Datas::IsoParaMascara(fam->inicioobs));
    ui->mskFim->setText(Datas::IsoParaMascara(fam->fimobs));
    // A yes/no that was never set reads as no.
    ui->chkDF->setChecked(SimGuardado(fam->dcasamfixa));
    if (!fam->obs.toString().trimmed().isEmpty())
        ui->txtObs->setPlainText(fam->obs.toString());
    MostraLocalGuardado(ui->cmbLoc, fam->localcasam, fam->tipolocalcasam);

    adoFilhos->setRecordSource(DadosFam::SqlFilhos(), {nfamilia});
    try {
        adoFilhos->Refresh();
    } catch (...) {
        // The grid never stays on rows its recordset no longer holds.
        adoFilhos->recordset().close();
        PreencheFG();
        throw;
    }
    ActualizaFilhos();

    // The browse list stands on the family shown (a jump only when it is
    // not there already).
    if (lista.semLinha() || lista.field(QStringLiteral("nfamilia")).toLongLong() != nfamilia)
        lista.find(QStringLiteral("nfamilia"), nfamilia);
    if (&RST != &lista && RST.indiceColuna(QStringLiteral("nfamilia")) >= 0)
        RST.find(QStringLiteral("nfamilia"), nfamilia);
    // A large parish's count follows the first family (ContagemCompleta),
    // and with it the number of a family reached from the end.
    ui->lblFam->setText(RST.posicaoPendente() ? QString()
                                              : QString::number(RST.semLinha() ? 0 : RST.posicao() + 1));
    ui->lblTotal->setText(RST.contagemPendente() ? QString() : QString::number(RST.recordCount()));
    disponibilidadeConsulta();

    m_dataValidada = ui->mskData->Text();
    m_mostrada = DadosFam::LeMostrada(nfamilia);
    const auto escrita = CamposMostrados([this] { return leEscrita(); });
    m_registo.mostrou(escrita ? DadosFam::ColunasGuardadas(m_mostrada, *escrita) : m_mostrada.familia,
                      [this] { return camposComCaixa(leEscrita()); });
}

// Shows the family of the browse list's current row.
void frmFam::mostraDaLista()
{
    Recordset &lista = adoFam->recordset();
    mostra(lista.field(QStringLiteral("nfamilia")).toLongLong(), lista);
}

// Puts the browse list on the family shown; false when it is not there.
bool frmFam::listaNoMostrado()
{
    Recordset &lista = adoFam->recordset();
    if (!lista.semLinha() && lista.field(QStringLiteral("nfamilia")).toLongLong() == m_numeroMostrado)
        return true;
    return m_numeroMostrado != 0 && lista.find(QStringLiteral("nfamilia"), m_numeroMostrado);
}

void frmFam::cmbTipoFam_Click()
{
    Trap([&] {
        ui->lblTipoFam->clear();
        const QString codigo = ui->cmbTipoFam->currentText().trimmed();
        if (ui->cmbTipoFam->currentIndex() >= 0 && !codigo.isEmpty())
            ui->lblTipoFam->setText(DescricaoInfo(QStringLiteral("TipFa"), codigo));
    });
}

// ---------------------------------------------------------------------------
// Children

void frmFam::PreencheFG()
{
    m_filhos->recarrega();
    const bool temLinhas = adoFilhos->recordset().recordCount() > 0;
    ui->dtgFilho->horizontalHeader()->setVisible(temLinhas);
    if (temLinhas)
        for (int c = 0; c < 6 && c < m_filhos->columnCount(); ++c)
            ui->dtgFilho->setColumnWidth(c, TwipsParaPixeis(LargurasFilhos[c]));
}

void frmFam::ActualizaFilhos()
{
    Trap([&] {
        PreencheFG();
        const int n = adoFilhos->recordset().recordCount();
        if (n == 0)
            ui->fraFilhos->setTitle(QStringLiteral("Nenhum filho"));
        else if (n == 1)
            ui->fraFilhos->setTitle(QStringLiteral("1 filho"));
        else
            ui->fraFilhos->setTitle(QString::number(n) + QStringLiteral(" filhos"));
        // One place decides the children buttons, from the mode, the search
        // and the count, so that no order of calls can switch them on wrongly.
        const bool cons = m_modo == Modos::Cons && m_numeroMostrado != 0;
        ui->cmdInsF->setEnabled(cons && !ProtocoloPesquisa::EmPesquisa());
        ui->cmdConsultar->setEnabled(cons && n > 0);
        ui->cmdElimF->setEnabled(cons && !ProtocoloPesquisa::EmPesquisa() && n > 0);
        if (n > 0 && !ui->dtgFilho->currentIndex().isValid())
            ui->dtgFilho->selectRow(0);
    });
}

// ---------------------------------------------------------------------------
// Field rules

void frmFam::conjugeAlterado(int slot)
{
    QLineEdit *num = slot == 0 ? ui->txtPnind : ui->txtSnind;
    QLineEdit *nome = slot == 0 ? ui->txtPnome : ui->txtSnome;
    Trap([&] {
        auto limpa = [&] {
            nome->clear();
            nome->setToolTip(QString());
            lblIdCalc()[slot]->clear();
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
        lblIdCalc()[slot]->clear();
        const QDate nasc = Datas::DeIso(p->datanasc);
        const QDate casam = Datas::DeMascara(ui->mskData->Text());
        if (nasc.isValid() && casam.isValid())
            lblIdCalc()[slot]->setText(QString::number(CalculaIdade(nasc, casam)));
    });
}

void frmFam::calculaIdade(int slot)
{
    QLineEdit *num = slot == 0 ? ui->txtPnind : ui->txtSnind;
    if (num->text().trimmed().isEmpty())
        return;
    const QDate casam = Datas::DeMascara(ui->mskData->Text());
    const auto n = RegrasFam::LeNumeroIndividuo(num->text());
    if (!n || !casam.isValid())
        return;
    const auto p = DadosFam::LePessoa(*n);
    if (!p)
        return;
    const QDate nasc = Datas::DeIso(p->datanasc);
    if (nasc.isValid())
        lblIdCalc()[slot]->setText(QString::number(CalculaIdade(nasc, casam)));
}

bool frmFam::eventFilter(QObject *o, QEvent *e)
{
    if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || m_aValidar || m_modo != Modos::Edi)
        return Janela::eventFilter(o, e);
    // What the marriage date held on entry must survive a message box, a
    // menu or another window.
    if (!focoDoUtilizador(e))
        return false;
    if (e->type() == QEvent::FocusIn) {
        if (o == ui->mskData)
            Trap([&] { aoEntrarData(); });
        return false;
    }
    if (vaiCancelar())
        return false;
    m_aValidar = true;
    Trap([&] {
        if (o == ui->mskData) {
            if (RegraDataPorCorrer(ui->mskData->Text(), m_dataValidada))
                aoSairData();
        } else if (o == ui->txtIdade1 || o == ui->txtIdade2)
            aoSairIdade(static_cast<QLineEdit *>(o));
        else if (o == ui->txtNC1 || o == ui->txtNC2)
            aoSairNumCasam(static_cast<QLineEdit *>(o));
        else if (o == ui->mskini || o == ui->mskFim)
            aoSairDataObs(static_cast<MaskEdBox *>(o));
    });
    m_aValidar = false;
    return false;
}

void frmFam::aoEntrarData()
{
    ui->lblIdCalc_0->clear();
    ui->lblIdCalc_1->clear();
    m_dataAnterior = ui->mskData->Text();
    if (Datas::Valida(ui->mskData->Text())) {
        calculaIdade(0);
        calculaIdade(1);
    }
}

void frmFam::aoSairData()
{
    switch (RegrasFam::ClassificaData(ui->mskData->Text())) {
    case RegrasFam::EstadoData::Vazia:
        ui->chkDF->setChecked(false);
        actualizaCmdInt();
        break;
    case RegrasFam::EstadoData::Invalida:
        recusaCampo(ui->mskData, RegrasFam::MsgData);
        actualizaCmdInt();
        break;
    case RegrasFam::EstadoData::Valida:
        if (RegrasFam::ParoquiaPorOmissao(m_dataAnterior))
            SeleccionaParoquia();
        ui->mskini->setText(ui->mskData->Text());
        ui->chkDF->setChecked(true);
        ui->lblIdCalc_0->clear();
        ui->lblIdCalc_1->clear();
        calculaIdade(0);
        calculaIdade(1);
        break;
    }
    m_dataValidada = ui->mskData->Text();
}

// The studied parish as the marriage place, when the working list holds it.
void frmFam::SeleccionaParoquia()
{
    for (int i = 0; i < ui->cmbLoc->count(); ++i) {
        const RefLocal r = LeItemLocal(ui->cmbLoc->itemText(i));
        if (r.tipo == QStringLiteral("F") && r.codigo == CodParoquia) {
            ui->cmbLoc->setCurrentIndex(i);
            return;
        }
    }
}

void frmFam::aoSairIdade(QLineEdit *caixa)
{
    if (intacto(caixa))
        return;
    if (const auto recusa = RegrasFam::RecusaIdade(caixa->text()))
        recusaCampo(caixa, *recusa);
}

void frmFam::aoSairNumCasam(QLineEdit *caixa)
{
    if (intacto(caixa))
        return;
    if (const auto recusa = RegrasFam::RecusaNumCasam(caixa->text()))
        recusaCampo(caixa, *recusa);
}

std::array<QLineEdit *, 4> frmFam::caixasConjuges() const
{
    return {ui->txtIdade1, ui->txtNC1, ui->txtIdade2, ui->txtNC2};
}

// The column of the spouse an age or count box belongs to, as the family
// was shown.
QString frmFam::colunaConjuge(const QLineEdit *caixa) const
{
    const auto caixas = caixasConjuges();
    if (m_comando != EstadoComando::Alterando || !m_registo.guardada() || std::ranges::find(caixas, caixa) == caixas.end())
        return QString();
    const bool marido = caixa == ui->txtIdade1 || caixa == ui->txtNC1;
    const QString slot = marido ? QStringLiteral("pai.") : QStringLiteral("mae.");
    // Another spouse in the slot makes the box his or hers.
    const qint64 nind = m_registo.campoMostrado(slot + QStringLiteral("nind")).toLongLong();
    const QLineEdit *numero = marido ? ui->txtPnind : ui->txtSnind;
    if (nind == 0 || RegrasFam::LeNumeroIndividuo(numero->text()).value_or(0) != nind)
        return QString();
    return slot + (caixa == ui->txtIdade1 || caixa == ui->txtIdade2 ? QStringLiteral("idade") : QStringLiteral("numcasam"));
}

bool frmFam::intacto(const QLineEdit *caixa) const
{
    const QString coluna = colunaConjuge(caixa);
    if (coluna.isEmpty())
        return false;
    return !m_registo.editado(coluna, coluna.endsWith(QLatin1String("idade")) ? RegrasFam::ValorIdade(caixa->text())
                                                                           : RegrasFam::ValorNumCasam(caixa->text()));
}

QString frmFam::textoGuardado(const QLineEdit *caixa) const
{
    const QString coluna = colunaConjuge(caixa);
    return coluna.isEmpty() ? QString() : RegrasFam::TextoConjuge(m_registo.guardado(coluna));
}

QString frmFam::dataGuardada(const MaskEdBox *caixa) const
{
    if (m_comando != EstadoComando::Alterando)
        return QString();
    const QString coluna = caixa == ui->mskData ? QStringLiteral("datacasam")
                           : caixa == ui->mskini ? QStringLiteral("inicioobs")
                                                 : QStringLiteral("fimobs");
    return m_registo.textoARepor(coluna, [](const QVariant &iso) { return Datas::IsoParaMascara(iso); },
                                 [](const QString &t) { return Datas::Valida(t); });
}

void frmFam::aoSairDataObs(MaskEdBox *caixa)
{
    if (RegrasFam::ClassificaData(caixa->Text()) == RegrasFam::EstadoData::Invalida)
        recusaCampo(caixa, RegrasFam::MsgData);
}

// A refused value: the message, the box emptied (in an alteration a date or
// a spouse's age or count gives back what it showed of the stored family: a
// refusal never costs it) and the focus back in it.
void frmFam::recusaCampo(QWidget *campo, const QString &mensagem)
{
    plat::MsgInfo(mensagem);
    if (auto *m = qobject_cast<MaskEdBox *>(campo)) {
        if (const QString t = dataGuardada(m); !t.isEmpty())
            m->setText(t);
        else
            m->limpa();
    } else if (auto *l = qobject_cast<QLineEdit *>(campo))
        l->setText(textoGuardado(l));
    campo->setFocus();
}

// ---------------------------------------------------------------------------
// Inserting and altering

bool frmFam::confirmacaoAceite()
{
    // A command pressed from the keyboard may come before the marriage date
    // is left: its rule runs here.
    if (ui->mskData->Text() != m_dataValidada) {
        const bool invalida = RegrasFam::ClassificaData(ui->mskData->Text()) == RegrasFam::EstadoData::Invalida;
        QScopedValueRollback<bool> g(m_aValidar, true);
        aoSairData();
        if (invalida)
            return false;
    }
    RegrasFam::Entrada e;
    e.pnind = ui->txtPnind->text();
    e.snind = ui->txtSnind->text();
    e.situacao = ui->cmbSit->currentIndex() >= 0 ? ui->cmbSit->currentText() : QString();
    e.tipo = ui->cmbTipoFam->currentIndex() >= 0 ? ui->cmbTipoFam->currentText() : QString();
    e.data = ui->mskData->Text();
    e.inicio = ui->mskini->Text();
    e.fim = ui->mskFim->Text();
    e.idade1 = ui->txtIdade1->text();
    e.idade2 = ui->txtIdade2->text();
    e.nc1 = ui->txtNC1->text();
    e.nc2 = ui->txtNC2->text();
    for (QLineEdit *c : caixasConjuges())
        if (intacto(c))
            e.intactos.insert(c->objectName());
    // A situation or type stored blank (by an older version) is kept as
    // stored when the user leaves it alone (a blank combo writes Null).
    if (e.situacao.trimmed().isEmpty() && !m_registo.editado(QStringLiteral("sfamilia"), QVariant()))
        e.intactos.insert(ui->cmbSit->objectName());
    if (e.tipo.trimmed().isEmpty() && !m_registo.editado(QStringLiteral("tipocasal"), QVariant()))
        e.intactos.insert(ui->cmbTipoFam->objectName());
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
            if (auto *l = qobject_cast<QLineEdit *>(w)) {
                // A spouse's age or count refused in an alteration shows the
                // stored one again; otherwise what was typed stays.
                if (!colunaConjuge(l).isEmpty())
                    l->setText(textoGuardado(l));
                l->selectAll();
            }
        }
    return false;
}

DadosFam::FamiliaEscrita frmFam::leEscrita() const
{
    DadosFam::FamiliaEscrita f;
    if (ui->cmbSit->currentIndex() >= 0 && !ui->cmbSit->currentText().trimmed().isEmpty())
        f.sfamilia = ItemData(ui->cmbSit, ui->cmbSit->currentIndex());
    if (ui->cmbTipoFam->currentIndex() >= 0 && !ui->cmbTipoFam->currentText().trimmed().isEmpty())
        f.tipocasal = ui->cmbTipoFam->currentText().trimmed();
    f.datacasam = Datas::MascaraParaIso(ui->mskData->Text());
    f.dcasamfixa = RegrasFam::DataFixaAGravar(ui->chkDF->isChecked(), f.datacasam);
    const LocalEscrito local = LocalAGravar(ui->cmbLoc);
    f.localcasam = local.codigo;
    f.tipolocalcasam = local.tipo;
    f.inicioobs = Datas::MascaraParaIso(ui->mskini->Text());
    f.fimobs = Datas::MascaraParaIso(ui->mskFim->Text());
    const QString obs = ui->txtObs->toPlainText();
    if (!obs.trimmed().isEmpty())
        f.obs = obs;
    auto conjuge = [](QLineEdit *num, QLineEdit *idade, QComboBox *ec, QLineEdit *nc) {
        DadosFam::ConjugeEscrito c;
        c.nind = RegrasFam::LeNumeroIndividuo(num->text()).value_or(0);
        c.idade = RegrasFam::ValorIdade(idade->text());
        if (ec->currentIndex() >= 0 && !ec->currentText().trimmed().isEmpty())
            c.estadocivil = ItemData(ec, ec->currentIndex());
        c.numcasam = RegrasFam::ValorNumCasam(nc->text());
        return c;
    };
    f.pai = conjuge(ui->txtPnind, ui->txtIdade1, ui->cmbEC1, ui->txtNC1);
    f.mae = conjuge(ui->txtSnind, ui->txtIdade2, ui->cmbEC2, ui->txtNC2);
    return f;
}

QWidget *frmFam::campoPesquisa(bool semResultado) const { return semResultado ? ui->txtNFam : ui->txtNFam; }

ConsultaSql frmFam::ConsultaDaPesquisa() const { return m_pesquisa->Consulta(); }

void frmFam::MostraResultado(Recordset &rs) { m_pesquisa->MostraResultado(rs); }

JanelaFicha::BotoesComando frmFam::botoesComando() const
{
    return {ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdLoc, {ui->cmdPrim, ui->cmdAnt, ui->cmdSeg, ui->cmdUlt}};
}

void frmFam::EntraInsercao()
{
    if (ProtocoloPesquisa::EmPesquisa())
        return;
    LimpaCampos();
    AplicarModo(Modos::Edi);
    DefineComando(EstadoComando::Inserindo);
    // The number shown is a proposal: the confirmation takes the highest + 1
    // again inside its transaction.
    const qint64 proposto = DadosFam::ProximoNumero();
    ui->txtNFam->setText(QString::number(proposto));
    m_numeroActual = proposto;
    // Default situation: the last item beginning with "l".
    const int n = ui->cmbSit->count();
    for (int i = 0; i < n; ++i)
        if (ui->cmbSit->itemText(i).left(1).toLower() == QStringLiteral("l"))
            ui->cmbSit->setCurrentIndex(i);
    ui->cmbSit->setFocus();
    SeleccionaPorTexto(ui->cmbTipoFam, QStringLiteral("7"));
}

// The opening both confirmations share: the checks, then the write of what
// the fields hold.
void frmFam::Confirma(const std::function<void(DadosFam::FamiliaEscrita)> &grava)
{
    if (!confirmacaoAceite())
        return;
    Ampulheta a;
    grava(leEscrita());
}

void frmFam::ConfirmaInsercao()
{
    Confirma([&](DadosFam::FamiliaEscrita f) {
        const qint64 n = DadosFam::InsereFamilia(f);
        adoFam->Refresh();
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        mostra(n, adoFam->recordset());
    });
}

void frmFam::CancelaInsercao()
{
    AplicarModo(Modos::Cons);
    DefineComando(EstadoComando::Repouso);
    Recordset &lista = adoFam->recordset();
    if (lista.vazio()) {
        LimpaCampos();
        estadoVazio();
        return;
    }
    lista.moveLast();
    mostraDaLista();
}

void frmFam::AbandonaPesquisa()
{
    AplicarModo(Modos::Cons);
    DefineComando(EstadoComando::Repouso);
    PintaFiltro(ui->fraFiltro, false);
    ProtocoloPesquisa::Termina();
    ActualizaCampos(adoFam->recordset(), m_numeroActual);
}

void frmFam::EntraAlteracao()
{
    if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado == 0)
        return;
    // What is altered is the family as it is stored now.
    const DadosFam::FamiliaMostrada agora = DadosFam::LeMostrada(m_numeroMostrado);
    if (agora.familia.isEmpty()) {
        plat::MsgBox(DadosFam::MsgEliminada(m_numeroMostrado), plat::Botoes::Ok, plat::Icone::Aviso);
        MostraComoEsta(m_numeroMostrado);
        return;
    }
    if (agora != m_mostrada)
        mostra(m_numeroMostrado, adoFam->recordset());
    AplicarModo(Modos::Edi);
    DefineComando(EstadoComando::Alterando);
    if (!Datas::Valida(ui->mskData->Text()))
        ui->mskData->limpa();
    m_dataValidada = ui->mskData->Text();
    ui->cmbSit->setFocus();
}

void frmFam::ConfirmaAlteracao()
{
    Confirma([&](DadosFam::FamiliaEscrita f) {
        mantemNaoEditados(f);
        const qint64 n = m_numeroMostrado;
        // The family a child is asked for stays that family through its own
        // alteration.
        const bool doPedido = esperaFilho(n) && DadosFam::FamiliaDoFilhoGuardada(*m_familiaDoFilho);
        if (!EscritaConferida([&] { DadosFam::AlteraFamilia(n, f, m_conjugesMostrados, m_mostrada); },
                              [&] { MostraComoEsta(n); }))
            return;
        if (doPedido)
            m_familiaDoFilho = Donos::Le(QStringLiteral("f"), n);
        AplicarModo(Modos::Cons);
        DefineComando(EstadoComando::Repouso);
        // Show what was stored, not what was typed.
        mostra(m_numeroMostrado, adoFam->recordset());
    });
}

// ---------------------------------------------------------------------------
// Deleting

void frmFam::CancelaAlteracao()
{
    AplicarModo(Modos::Cons);
    DefineComando(EstadoComando::Repouso);
    mostra(m_numeroMostrado, adoFam->recordset());
}

void frmFam::Elimina()
{
    if (ProtocoloPesquisa::EmPesquisa() || m_numeroMostrado == 0 || !familiaGuardada())
        return;
    // A window that works on the family would later write on a number that
    // names no family, or another one.
    if (Janela *j = Donos::Detentor(QStringLiteral("f"), m_numeroMostrado)) {
        plat::MsgBox(Donos::MsgDetido(j, QStringLiteral("f"), m_numeroMostrado), plat::Botoes::Ok, plat::Icone::Aviso);
        return;
    }
    // The child picked would have no family to join.
    if (esperaFilho(m_numeroMostrado)) {
        plat::MsgBox(QStringLiteral("A família n.º %1 espera que escolha um filho na ficha de indivíduo: atribua-o ou "
                                    "feche essa ficha primeiro.")
                         .arg(m_numeroMostrado),
                     plat::Botoes::Ok, plat::Icone::Aviso);
        return;
    }
    if (!plat::PerguntaSimNao(QStringLiteral("Tem a certeza que deseja eliminar esta família e todas as suas referências?")))
        return;
    const qint64 eliminada = m_numeroMostrado;
    Recordset &lista = adoFam->recordset();
    // Whether one comes before it is known without its position.
    const bool haAnterior = listaNoMostrado() && !lista.naPrimeira();
    if (!EscritaConferida([&] { DadosFam::EliminaFamilia(eliminada); }, [&] { MostraGuardado(eliminada); }))
        return;
    // The family is gone from the BDP: what follows only brings the window
    // in line, and has nothing more to report.
    try {
        lista.retira(eliminada);
        if (lista.vazio()) {
            LimpaCampos();
            estadoVazio();
            return;
        }
        if (haAnterior)
            lista.movePrevious();
        else
            lista.moveFirst();
        mostraDaLista();
    } catch (...) {
        LimpaCampos();
    }
}

void frmFam::mostraVizinha(qint64 nfamilia)
{
    adoFam->Refresh();
    Recordset &lista = adoFam->recordset();
    if (lista.vazio()) {
        LimpaCampos();
        estadoVazio();
        return;
    }
    // The family before the one that went, or the first when none is.
    const qint64 anterior = DadosFam::FamiliaAnterior(nfamilia);
    if (anterior == 0 || !lista.find(QStringLiteral("nfamilia"), anterior))
        lista.moveFirst();
    mostraDaLista();
}

bool frmFam::familiaGuardada()
{
    if (m_numeroMostrado == 0 || DadosFam::LeFamilia(m_numeroMostrado))
        return true;
    plat::MsgBox(DadosFam::MsgEliminada(m_numeroMostrado), plat::Botoes::Ok, plat::Icone::Aviso);
    MostraGuardado(m_numeroMostrado);
    return false;
}

void frmFam::MostraGuardado(qint64 n)
{
    if (DadosFam::LeFamilia(n)) {
        adoFam->Refresh();
        mostra(n, adoFam->recordset());
    } else {
        mostraVizinha(n);
    }
}

LinhaGuardada frmFam::camposComCaixa(const DadosFam::FamiliaEscrita &f) const
{
    LinhaGuardada campos = DadosFam::ComoColunas(f);
    campos.insert(QStringLiteral("chkDF"), ui->chkDF->isChecked() ? 1 : 0);
    return campos;
}

void frmFam::mantemNaoEditados(DadosFam::FamiliaEscrita &f) const
{
    const LinhaGuardada campos = camposComCaixa(f);
    DadosFam::FamiliaEscrita e = DadosFam::DeColunas(
        m_registo.aEscrever(campos, {QStringLiteral("dcasamfixa")},
                            {{QStringLiteral("datacasam"), QStringLiteral("dcasamfixa"), QStringLiteral("chkDF"),
                              RegrasFam::DataFixaAGravar}}));
    // Another spouse in a slot takes what its boxes give.
    if (m_registo.editado(campos, QStringLiteral("pai.nind")))
        e.pai = f.pai;
    if (m_registo.editado(campos, QStringLiteral("mae.nind")))
        e.mae = f.mae;
    f = e;
}

// ---------------------------------------------------------------------------
// The individual window and closing

// The place picker for the marriage place; this window waits for its answer.
void frmFam::cmdEncLoc_Click()
{
    Trap([&] { PedidoLocal::Abre(this, PedidoLocal::Casamento); });
}

void frmFam::RecebeLocal(short, const QString &nome, const QString &tipo, const QString &codigo)
{
    PedidoLocal::Selecciona(ui->cmbLoc, nome, tipo, codigo);
}

void frmFam::LocaisMudaram() { RepreencheLocais(ui->cmbLoc); }

void frmFam::cmdFechar_Click()
{
    Trap([&] {
        frmInd *ind = Janelas::obter<frmInd>();
        const bool doIndividuo = m_origem == 1 || m_origem == 2;
        // Reached from the individual window while it picks for another
        // window: back to the picker, this window stays.
        if (doIndividuo && Atribuir::DestinoActual() != Atribuir::Nenhum && Atribuir::Requerente() != this && ind) {
            ind->Mostrar();
            ind->setActiva(true);
            ind->Activar();
            m_origem = 0;
            return;
        }
        // The child it asked for goes with the window, however it was
        // opened, as the individual window's "&Fechar" ends a pick.
        if (Atribuir::Requerente() == this && Atribuir::DestinoActual() == Atribuir::Filho)
            Atribuir::Termina(false);
        Esconder();
        // The individual window it was reached from gets the work back.
        if (doIndividuo)
            Janelas::Devolve(ind);
    });
}

void frmFam::cmdResid_Click()
{
    // The residences window takes the family shown as its owner and keeps it.
    Trap([&] {
        if (m_numeroMostrado > 0 && familiaGuardada())
            frmResid::Abre(Dono{m_numeroMostrado, QStringLiteral("f"), QString()}, this);
    });
}
