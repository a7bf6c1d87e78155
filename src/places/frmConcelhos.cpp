/*
 * Edits the municipalities of one district, with the district combo as the source of m_pai, the
 * parent whose rows the base class lists. Form_Load fills the combo and sets m_pai before the base
 * loads; after that, a change in the combo goes through mudaPai. Typed numbers are completed with
 * m_pai, so the parent must stay put while a command is open. The parish editor receives the rows
 * listed here as its choice of municipalities.
 */
#include "places/frmConcelhos.h"
#include "core/AvisoListas.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "places/frmFreguesias.h"
#include "platform/Dialogos.h"
#include "ui_frmConcelhos.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace DadosEditores;
using ModeloLocais::Nivel;

frmConcelhos::frmConcelhos()
    : EditorLista(QStringLiteral("frmConcelhos"), TabelaLocal(Nivel::Concelho),
                  PoliticaCodigoDigitado(),
                  MensagensCodigoDigitado(QStringLiteral("Deve inserir o nome do concelho!"),
                                          QStringLiteral("A base de dados já contém um concelho com o nome que inseriu!"),
                                          QStringLiteral("Deve inserir o código do concelho!"),
                                          QStringLiteral("A base de dados já contém um concelho com o código que inseriu!"))),
      ui(std::make_unique<Ui::frmConcelhos>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Concelhos"));
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtgConc, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {0, 1}, {QStringLiteral("DDCC"), QStringLiteral("Designação")});
    // Changing the district in the middle of an insert would put the typed number under another
    // parent, so the combo is locked until the command ends.
    soEmRepouso({ui->cmbDist, ui->cmdFreg});
    connect(ui->cmbDist, &QComboBox::currentIndexChanged, this,
            [this] { Trap([&] { mudaPai(ui->cmbDist->currentData().toString()); }); });
    connect(ui->cmdFreg, &QPushButton::clicked, this, &frmConcelhos::cmdFreg_Click);
}

frmConcelhos::~frmConcelhos() = default;

void frmConcelhos::Form_Load()
{
    Trap([&] {
        const QList<DadosEditores::Registo> distritos = Ler(TabelaLocal(Nivel::Distrito));
        if (distritos.isEmpty()) {
            plat::MsgBox(QStringLiteral("Não é possível a edição de concelhos!\nRazão: Não existem registos de distritos."),
                         plat::Botoes::Ok, plat::Icone::Critico);
            // Leaves only the lambda: the base Form_Load below still runs, with m_pai empty, and
            // the buttons are disabled after it.
            return;
        }
        // Adding the first item to an empty combo selects it and signals the change, which would
        // call mudaPai before the base has loaded. With signals blocked, m_pai has to be set by
        // hand below.
        const QSignalBlocker b(ui->cmbDist);
        for (const DadosEditores::Registo &d : distritos)
            ui->cmbDist->addItem(d.nome + QStringLiteral("  -") + d.codigo, d.codigo);
        ui->cmbDist->setCurrentIndex(0);
        m_pai = ui->cmbDist->currentData().toString();
    });
    EditorLista::Form_Load();
    if (ui->cmbDist->count() == 0)
        for (QWidget *w : QList<QWidget *>{ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdFreg, ui->dtgConc})
            w->setEnabled(false);
}

bool frmConcelhos::EscolheDistrito(const QString &coddistrito)
{
    const int i = ui->cmbDist->findData(coddistrito);
    // The signal is live here, so a different district is listed at once through mudaPai. An
    // unknown code leaves the choice as it was and returns false.
    if (i >= 0)
        ui->cmbDist->setCurrentIndex(i);
    return i >= 0;
}

std::optional<QString> frmConcelhos::codigoDigitado(const QString &texto)
{
    const std::optional<QString> s = RegrasEditores::SegmentoDigitado(texto);
    // The full code is the district's followed by the two digits: "5" under "11" becomes "1105".
    return s ? std::optional<QString>(m_pai + *s) : std::nullopt;
}

void frmConcelhos::anunciaMudanca() { emit avisoListas().locaisMudaram(u'C', QString()); }

void frmConcelhos::cmdFreg_Click()
{
    Trap([&] {
        // A parish editor already open is only brought forward: it keeps the municipalities it was
        // built with, even if another district is listed here now.
        if (frmFreguesias *f = Janelas::obter<frmFreguesias>()) {
            f->Mostrar();
            f->Activar();
            return;
        }
        QList<QPair<QString, QString>> concelhos;
        // Column 1 is the name. The pairs are copies, so later changes to this list do not reach
        // the parish editor.
        for (int i = 0; i < linhas(); ++i)
            concelhos.append({codigoDaLinha(i), textoDaLinha(i, 1)});
        auto *f = new frmFreguesias(concelhos, codigoMostrado());
        Janelas::regista(f);
        f->Mostrar();
    });
}
