/*
 * Searches places by part of their name in the ticked levels and sends a clicked result back to
 * the picker. The results keep their kind and code as column text, which LV_Click reads back to
 * work out the path of levels to choose. The picker does the choosing, so this window only needs
 * it to be still there.
 */
#include "places/frmPesq.h"
#include "core/MostraErro.h"
#include "places/DadosPesq.h"
#include "places/frmLocalizacao.h"
#include "platform/Twips.h"
#include "ui_frmPesq.h"

#include <QHeaderView>
#include <QStyle>

using namespace ModeloLocais;

namespace {
// The levels of boxes 1 to 7.
const QList<Nivel> &niveisDasCaixas()
{
    static const QList<Nivel> n = {Nivel::Pais, Nivel::Zona, Nivel::Distrito, Nivel::Concelho,
                                   Nivel::Paroquia, Nivel::Lugar, Nivel::Sitio};
    return n;
}
}

std::array<QCheckBox *, 8> frmPesq::chkLoc() const
{
    return {ui->chkLoc_0, ui->chkLoc_1, ui->chkLoc_2, ui->chkLoc_3, ui->chkLoc_4, ui->chkLoc_5, ui->chkLoc_6, ui->chkLoc_7};
}

frmPesq::frmPesq(frmLocalizacao *seletor)
    : Janela(QStringLiteral("frmPesq")), ui(std::make_unique<Ui::frmPesq>()), m_seletor(seletor)
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Pesquisa de Locais"));
    ui->cmdLoc->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    // Name two thirds, kind one third; the code column is sized to its
    // contents so that it is seen without scrolling.
    ui->LV->header()->setStretchLastSection(false);
    ui->LV->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui->LV->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui->LV->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    connect(ui->cmdLoc, &QPushButton::clicked, this, &frmPesq::cmdLoc_Click);
    connect(ui->txtSeq, &QLineEdit::returnPressed, this, &frmPesq::cmdLoc_Click);
    for (QCheckBox *c : chkLoc())
        connect(c, &QCheckBox::clicked, this, &frmPesq::chkLoc_Click);
    connect(ui->LV, &QTreeWidget::itemClicked, this, &frmPesq::LV_Click);
    connect(ui->LV, &QTreeWidget::itemActivated, this, &frmPesq::LV_Click);
}

// Defined here, where the Ui type is complete, as unique_ptr needs to destroy it.
frmPesq::~frmPesq() = default;

void frmPesq::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (m_posicionada || !m_seletor)
        return;
    m_posicionada = true;
    const QRect r = m_seletor->moldura()->geometry();
    // In an area 1000 wide, a frame 400 wide that would start at 700 is pulled back to 600. A
    // frame wider than the area starts at 0, so its left edge stays in view.
    int x = r.x() + r.width() + TwipsParaPixeis(100);
    // Beside the picker when it fits; otherwise pulled back into the window
    // area, so that its list and its frame's close button stay in sight.
    if (const QWidget *area = moldura()->parentWidget())
        x = qMax(0, qMin(x, area->width() - moldura()->width()));
    moldura()->move(x, 0);
}

void frmPesq::chkLoc_Click()
{
    // "Todos" greys the level boxes without changing their ticks.
    const auto chk = chkLoc();
    const bool todos = chk[0]->isChecked();
    for (size_t i = 1; i < chk.size(); ++i)
        chk[i]->setEnabled(!todos);
}

void frmPesq::cmdLoc_Click()
{
    Trap([&] {
        ui->LV->clear();
        QList<Nivel> niveis;
        const auto chk = chkLoc();
        for (size_t i = 1; i < chk.size(); ++i)
            if (chk[0]->isChecked() || chk[i]->isChecked())
                niveis.append(niveisDasCaixas()[qsizetype(i) - 1]);
        QList<QTreeWidgetItem *> itens;
        for (const Linha &l : DadosPesq::Procura(niveis, ui->txtSeq->text()))
            itens.append(new QTreeWidgetItem(QStringList{l.nome, DadosPesq::TextoTipo(l.nivel), l.codigo}));
        // The tree takes ownership of the items.
        ui->LV->addTopLevelItems(itens);
        ui->lblRes->setText(QString::number(ui->LV->topLevelItemCount()));
    });
}

void frmPesq::LV_Click()
{
    Trap([&] {
        QTreeWidgetItem *item = ui->LV->currentItem();
        // m_seletor is a QPointer and turns null if the picker is destroyed, so it is tested
        // before use.
        if (!item || !m_seletor)
            return;
        // The kind is turned back from its shown text, so TextoTipo and NivelDoTipo must stay
        // inverse to each other.
        const std::optional<Nivel> nivel = DadosPesq::NivelDoTipo(item->text(1));
        if (!nivel)
            return;
        m_seletor->Mostrar();
        const QList<DadosPesq::Passo> caminho = DadosPesq::Caminho(*nivel, item->text(2));
        frmLocalizacao *s = m_seletor;
        // The steps must run parent first, because each choice loads the box in which the next
        // code is looked up. A code not found leaves its box unchanged.
        for (const DadosPesq::Passo &p : caminho)
            s->EscolheNoNivel(p.nivel, p.codigo);
    });
}
