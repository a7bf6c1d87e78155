/*
 * Fills and runs the window that lists what a search found. Abre replaces any earlier window and
 * fills the grid first, then the tree and the information list, which read the grid's current row
 * or the couple the receiver shows. After that, a change of row goes through dtgProf_Escolhe,
 * which tells the receiver and refills both. The three buttons end in termina, which hands the
 * current key to the receiver and then unloads the window. receptor() gives null once m_dono is
 * destroyed, so its result is checked before use.
 */
#include "results/frmResult.h"
#include "ui_frmResult.h"

#include "results/VistaArvore.h"
#include "records/DadosProf.h"
#include "records/DadosResid.h"
#include "core/MostraErro.h"
#include "platform/Recordset.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QScreen>

namespace {
const QString CaptionInd = QStringLiteral("Resultados da pesquisa de indivíduos");
const QString CaptionFam = QStringLiteral("Resultados da pesquisa de famílias");

// Width of the area the window lives in: the main frame's, or the screen's.
int larguraEcra(const QWidget *w)
{
    if (QWidget *p = w->parentWidget())
        return p->width();
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->availableGeometry().width();
    return 1024;
}
}

frmResult::frmResult() : Janela(QStringLiteral("frmResult")), ui(std::make_unique<Ui::frmResult>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmResult"));
    setRecusaFecho(true);
    m_modelo = new ModeloResultado(this);
    ui->dtgProf->setModel(m_modelo);
    ui->dtgProf->verticalHeader()->hide();
    ui->dtgProf->horizontalHeader()->setStretchLastSection(true);
    connect(ui->dtgProf->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                // Rows made current while PreencheFG runs are ignored here; Abre fills the tree
                // and the list itself.
                if (!m_aEncher && i.isValid())
                    dtgProf_Escolhe(i.row());
            });
    connect(ui->cmdOk, &QPushButton::clicked, this, &frmResult::cmdOk_Click);
    connect(ui->cmdT, &QPushButton::clicked, this, &frmResult::cmdT_Click);
    connect(ui->cmdFechar, &QPushButton::clicked, this, &frmResult::cmdFechar_Click);
}

frmResult::~frmResult() = default;

void frmResult::Form_Load() { ui->lvInfo->clear(); }

void frmResult::EncostaADireita(int margemTwips, int topo)
{
    QWidget *m = moldura();
    // In a window area lower than the form, the form is shortened (and
    // raised if it must) so that its buttons stay in sight.
    if (const QWidget *area = m->parentWidget()) {
        // With an area 500 high and topo 8, a form 600 high shrinks to 492 and stays at 8. If its
        // minimum height is 495 it gets 495 and topo becomes 5; with a minimum of 520, topo stops
        // at 0.
        if (m->height() > area->height() - topo)
            m->resize(m->width(), qMax(m->minimumSizeHint().height(), area->height() - topo));
        topo = qMax(0, qMin(topo, area->height() - m->height()));
    }
    m->move(larguraEcra(m) - m->width() - TwipsParaPixeis(margemTwips), topo);
}

frmResult *frmResult::Abre(ModoResultado modo, const Recordset &resultado, ReceptorResultado *receptor,
                           QObject *dono)
{
    // Every search starts with a fresh window.
    if (auto *antigo = Janelas::obter<frmResult>())
        antigo->Descarregar();
    auto *f = new frmResult();
    Janelas::regista(f);
    f->m_receptor = receptor;
    f->m_dono = dono;
    // The window that searched gets the work back when this one closes.
    for (QObject *o = dono; o; o = o->parent())
        if (auto *j = qobject_cast<Janela *>(o)) {
            f->setAbridor(j);
            break;
        }
    // Set before Mostrar, because a resize while the window is being shown calls larguras, which
    // lays out the columns by m_modo.
    f->m_modo = modo;
    const bool ind = modo == ModoResultado::Individuos;
    f->Mostrar();
    f->setCaption(ind ? CaptionInd : CaptionFam);
    // The frame is wide enough for the whole caption beside its buttons.
    QWidget *m = f->moldura();
    const int paraCaption = m->fontMetrics().horizontalAdvance(f->caption()) + 160;
    if (m->width() < paraCaption)
        m->resize(paraCaption, m->height());
    f->EncostaADireita(200, TwipsParaPixeis(120));
    // Each step has its own trap, so a failure in the grid does not keep the tree and the list
    // from being tried.
    Trap([&] { f->PreencheFG(resultado); });
    f->ui->dtgProf->setFocus();
    Trap([&] {
        if (ind)
            f->PreencheArvore();
        else
            f->PreencheArvoreFam();
    });
    f->ui->lblInfo->setText(ind ? QStringLiteral("Lista de Profissões Conhecidas")
                                : QStringLiteral("Lista de Residências Conhecidas"));
    f->ui->lvInfo->setHeaderLabels({QStringLiteral("Data"), ind ? QStringLiteral("Profissão") : QStringLiteral("Residência")});
    f->ui->lvInfo->setColumnWidth(0, f->ui->lvInfo->width() / 3);
    Trap([&] { f->Dados(ind ? QStringLiteral("i") : QStringLiteral("f")); });
    return f;
}

qint64 frmResult::chaveActual() const
{
    const QModelIndex i = ui->dtgProf->currentIndex();
    return i.isValid() ? m_modelo->chave(i.row()) : 0;
}

void frmResult::PreencheFG(const Recordset &resultado)
{
    m_aEncher = true;
    // The destructor clears the flag even when preenche throws on a missing column; left set, it
    // would make the grid ignore the user's choices.
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_aEncher};
    m_modelo->preenche(m_modo, resultado);
    larguras();
    // Column 1 is used because column 0 is hidden for individuals.
    if (m_modelo->rowCount() > 0)
        ui->dtgProf->setCurrentIndex(m_modelo->index(0, 1));
}

void frmResult::larguras()
{
    const int w = ui->dtgProf->viewport()->width();
    const bool ind = m_modo == ModoResultado::Individuos;
    ui->dtgProf->setColumnHidden(0, ind);
    if (!ind)
        ui->dtgProf->setColumnWidth(0, w / 4);
    // In a viewport 600 wide, individuals get 200 for the name and families 150 for each of the
    // first two columns. The last column is stretched by the header, so it takes the remaining 400
    // or 300 rather than the 200 set below.
    ui->dtgProf->setColumnWidth(1, ind ? w / 3 : w / 4);
    ui->dtgProf->setColumnWidth(2, w / 3);
    // A column is never narrower than its header ("TipoFamilia" whole).
    QHeaderView *h = ui->dtgProf->horizontalHeader();
    for (int c = 0; c < 3 && c < m_modelo->columnCount(); ++c)
        if (!ui->dtgProf->isColumnHidden(c) && ui->dtgProf->columnWidth(c) < h->sectionSizeHint(c))
            ui->dtgProf->setColumnWidth(c, h->sectionSizeHint(c));
}

void frmResult::resizeEvent(QResizeEvent *e)
{
    Janela::resizeEvent(e);
    larguras();
}

void frmResult::PreencheArvore()
{
    ui->tvw->clear();
    const QModelIndex i = ui->dtgProf->currentIndex();
    if (!i.isValid())
        return;
    DesenhaArvore(ui->tvw, Arvores::DoResultado(m_modelo->texto(i.row(), 1), m_modelo->texto(i.row(), 2)));
}

void frmResult::PreencheArvoreFam()
{
    ui->tvw->clear();
    ReceptorResultado *r = receptor();
    if (!r)
        return;
    const ReceptorResultado::Casal c = r->CasalMostrado();
    DesenhaArvore(ui->tvw, Arvores::DoCasal(c.nindPai, c.nomePai, c.nindMae, c.nomeMae));
}

void frmResult::Dados(const QString &Tipo)
{
    ui->lvInfo->clear();
    // This is 0 when the grid has no current row, and the queries below then run with that key.
    const qint64 chave = chaveActual();
    if (Tipo == QLatin1String("i")) {
        for (const DadosProf::Resumo &p : DadosProf::ProfissoesDe(chave))
            new QTreeWidgetItem(ui->lvInfo, {p.data, p.profissao});
    } else if (Tipo == QLatin1String("f")) {
        for (const DadosResid::Resumo &r : DadosResid::ResidenciasDe(QStringLiteral("f"), chave))
            new QTreeWidgetItem(ui->lvInfo, {r.data, r.local});
    }
}

void frmResult::dtgProf_Escolhe(int linha)
{
    Trap([&] {
        if (linha < 0 || linha >= m_modelo->rowCount())
            return;
        // Needed when the method is called directly, since the tree and the list read the current
        // row. The change of row calls this method again through the signal, but that inner call
        // finds the row already current and goes no deeper.
        if (ui->dtgProf->currentIndex().row() != linha)
            ui->dtgProf->setCurrentIndex(m_modelo->index(linha, 1));
        const bool ind = m_modo == ModoResultado::Individuos;
        // The receiver must move to the record before the tree is drawn: for families,
        // PreencheArvoreFam asks it which couple it shows now.
        if (ReceptorResultado *r = receptor())
            r->MostraEscolhido(m_modelo->chave(linha));
        if (ind)
            PreencheArvore();
        else
            PreencheArvoreFam();
        Dados(ind ? QStringLiteral("i") : QStringLiteral("f"));
    });
}

void frmResult::termina(ReceptorResultado::Fim fim)
{
    const bool feito = Trap([&] {
        // The key is read while the grid still exists. With the receiver gone nothing is called
        // and the end counts as done, so the window still closes.
        if (ReceptorResultado *r = receptor())
            r->TerminaResultado(fim, chaveActual());
    });
    // A failed end leaves the window open, to be tried again.
    if (feito)
        Descarregar();
}

void frmResult::cmdOk_Click() { termina(ReceptorResultado::Fim::Ok); }
void frmResult::cmdT_Click() { termina(ReceptorResultado::Fim::Terminar); }
void frmResult::cmdFechar_Click() { termina(ReceptorResultado::Fim::Cancelar); }
