/*
 * Moves the choice of date criteria between the controls and the model m_c, which decides what is
 * allowed. leEstado copies the controls into the model's state and mostraEstado copies that state
 * back, so a handler reads the controls before it asks the model. Whether the dialog and the two
 * searching windows are enabled also comes from the model, through aplicaActivas, which therefore
 * runs after the model is opened, confirmed, read or closed.
 */
#include "results/frmDatas.h"
#include "ui_frmDatas.h"

#include "core/MostraErro.h"
#include "platform/Dialogos.h"

#include <QButtonGroup>

namespace {
int indice(AberturaDatas quem) { return quem == AberturaDatas::Individuo ? 0 : 1; }
}

frmDatas::frmDatas() : Janela(QStringLiteral("frmDatas")), ui(std::make_unique<Ui::frmDatas>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmDatas"));
    // Control arrays carry their index in their names, as elsewhere.
    const std::pair<QWidget *, const char *> arrays[] = {
        {ui->optData_0, "optData(0)"}, {ui->optData_1, "optData(1)"}, {ui->optData_2, "optData(2)"},
        {ui->optData_3, "optData(3)"}, {ui->optTData_0, "optTData(0)"}, {ui->optTData_1, "optTData(1)"},
        {ui->mskDt_0, "mskDt(0)"},     {ui->mskDt_1, "mskDt(1)"},       {ui->mskDt_2, "mskDt(2)"},
        {ui->fraD_0, "fraD(0)"},       {ui->fraD_1, "fraD(1)"},         {ui->Label1_0, "Label1(0)"},
        {ui->Label1_1, "Label1(1)"}};
    for (const auto &[w, nome] : arrays)
        w->setObjectName(QString::fromUtf8(nome));

    m_optData = new QButtonGroup(this);
    // The id is the group's size before the button joins, so the four buttons get 0 to 3, the
    // numbers that opcao and opcaoActiva use.
    for (QAbstractButton *b : {ui->optData_0, ui->optData_1, ui->optData_2, ui->optData_3})
        m_optData->addButton(b, m_optData->buttons().size());
    m_optTData = new QButtonGroup(this);
    m_optTData->addButton(ui->optTData_0, 0);
    m_optTData->addButton(ui->optTData_1, 1);

    connect(ui->cmdOk, &QPushButton::clicked, this, &frmDatas::cmdOk_Click);
    connect(ui->cmdC, &QPushButton::clicked, this, &frmDatas::cmdC_Click);
    connect(m_optTData, &QButtonGroup::idClicked, this, &frmDatas::optTData_Click);
    connect(m_optData, &QButtonGroup::idClicked, this, [this](int i) { m_c.estado.opcao = i; });
}

frmDatas::~frmDatas() = default;

frmDatas *frmDatas::Abre(AberturaDatas quem, Janela *janela)
{
    auto *d = Janelas::carregar<frmDatas>();
    // A dialog kept open may hold edits that the model has not seen; they are read here because
    // mostraEstado below writes the model over the controls.
    if (d->m_c.carregado())
        d->leEstado();
    d->m_janelas[indice(quem)] = janela;
    d->m_c.abre(quem);
    d->mostraEstado();
    d->aplicaActivas();
    d->Mostrar();
    d->Activar();
    return d;
}

std::optional<CriterioData> frmDatas::LePelaPesquisa(AberturaDatas quem)
{
    auto *d = Janelas::obter<frmDatas>();
    if (!d)
        return std::nullopt;
    // Unloaded whatever the outcome: the model closes itself first.
    d->leEstado();
    // The destructor runs once the criterion is copied out, and also when lePelaPesquisa throws,
    // so the dialog unloads either way.
    struct Descarrega {
        frmDatas *d;
        ~Descarrega() { d->Descarregar(); }
    } descarrega{d};
    const std::optional<CriterioData> c = d->m_c.lePelaPesquisa(quem);
    d->aplicaActivas();
    return c;
}

void frmDatas::mostraEstado()
{
    const EstadoDatas &e = m_c.estado;
    for (int i = 0; i < 4; ++i) {
        m_optData->button(i)->setEnabled(m_c.opcaoActiva(i));
        m_optData->button(i)->setChecked(e.opcao == i);
    }
    m_optTData->button(e.intervalo ? 1 : 0)->setChecked(true);
    ui->mskDt_0->setText(e.fixa);
    ui->mskDt_1->setText(e.de);
    ui->mskDt_2->setText(e.ate);
    ui->fraD_1->setVisible(!e.intervalo);
    ui->fraD_0->setVisible(e.intervalo);
}

void frmDatas::leEstado()
{
    EstadoDatas &e = m_c.estado;
    // checkedId gives -1 when no button is checked, so opcao can be -1.
    e.opcao = m_optData->checkedId();
    e.intervalo = m_optTData->checkedId() == 1;
    e.fixa = ui->mskDt_0->Text();
    e.de = ui->mskDt_1->Text();
    e.ate = ui->mskDt_2->Text();
}

// The dialog and the two searching windows as the model has them; a window
// that never showed the dialog is not touched.
void frmDatas::aplicaActivas()
{
    // The entries are QPointers: a searching window already destroyed reads as null and is skipped
    // like one never set.
    for (AberturaDatas q : {AberturaDatas::Individuo, AberturaDatas::Familia})
        if (Janela *j = m_janelas[indice(q)])
            j->setActiva(m_c.janelaActiva(q));
    if (!aDescarregar())
        setActiva(m_c.activo());
}

void frmDatas::optTData_Click(int i)
{
    Trap([&] {
        if (i != 0 && i != 1)
            return;
        // Read first, so that text just typed is in the state before the mode changes;
        // mostraEstado then writes the result back and swaps the two frames.
        leEstado();
        ModeloDatas::MudaModo(m_c.estado, i == 1);
        mostraEstado();
    });
}

void frmDatas::cmdOk_Click()
{
    Trap([&] {
        leEstado();
        const QString msg = m_c.ok();
        if (!msg.isEmpty()) {
            plat::MsgInfo(msg);
            return;
        }
        aplicaActivas();
        if (Janela *j = m_janelas[indice(m_c.abridor())])
            j->Activar();
    });
}

void frmDatas::cmdC_Click()
{
    Trap([&] { Descarregar(); });
}

void frmDatas::Form_Unload()
{
    // Closed first, so that aplicaActivas sets the searching windows by the closed state.
    m_c.fecha();
    aplicaActivas();
}
