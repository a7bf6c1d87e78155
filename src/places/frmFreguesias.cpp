/*
 * Edits the parishes of one municipality, chosen from pairs of code and name that the caller gives
 * to the constructor; the combo is not filled from the database. The chosen code becomes m_pai,
 * which selects the rows, completes typed numbers and is named when changes are announced. With no
 * municipality chosen m_pai is empty and podeInserir refuses inserts. The parish shown is in turn
 * the parent for the place editor.
 */
#include "places/frmFreguesias.h"
#include "core/AvisoListas.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "places/frmLugares.h"
#include "ui_frmFreguesias.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

using namespace DadosEditores;

namespace {
EditorLista::Mensagens mensagens()
{
    // The parish is "paróquia" when inserting and "freguesia" elsewhere.
    EditorLista::Mensagens m = EditorLista::MensagensCodigoDigitado(
        QStringLiteral("Deve inserir o nome da freguesia!"),
        QStringLiteral("A base de dados já contém uma freguesia com o nome que inseriu!"),
        QStringLiteral("Deve inserir o código da freguesia!"),
        QStringLiteral("A base de dados já contém uma freguesia com o código que inseriu!"));
    // Two texts replace those filled in above: the name refused when inserting and the name
    // repeated when altering.
    m.nomeInsercao = QStringLiteral("Deve inserir o nome da paróquia!");
    m.duplicadoAlteracao = QStringLiteral("Já existe uma freguesia na base de dados com o nome que inseriu!");
    return m;
}
}

frmFreguesias::frmFreguesias(const QList<QPair<QString, QString>> &concelhos, const QString &actual)
    : EditorLista(QStringLiteral("frmFreguesias"), TabelaLocal(ModeloLocais::Nivel::Paroquia),
                  PoliticaCodigoDigitado(),
                  mensagens()),
      ui(std::make_unique<Ui::frmFreguesias>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Freguesias"));
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtFreg, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {1}, {QStringLiteral("Nome do paróquia")});
    {
        const QSignalBlocker b(ui->cmbConc);
        for (const auto &[codigo, nome] : concelhos)
            ui->cmbConc->addItem(nome.trimmed() + QStringLiteral("  -") + codigo, codigo);
        // Filling the combo selects its first item, so -1 must be set explicitly when no
        // municipality is given. findData also answers -1 for a code not in the list, with the
        // same result.
        ui->cmbConc->setCurrentIndex(actual.isEmpty() ? -1 : ui->cmbConc->findData(actual));
    }
    // The change handler is connected only further down, so the starting parent is set by hand.
    m_pai = ui->cmbConc->currentIndex() >= 0 ? ui->cmbConc->currentData().toString() : QString();
    // The combo stays locked during a command because codigoDigitado reads m_pai when it builds
    // the code.
    soEmRepouso({ui->cmbConc, ui->cmdLug});
    connect(ui->cmbConc, &QComboBox::currentIndexChanged, this,
            [this] { Trap([&] { mudaPai(ui->cmbConc->currentData().toString()); }); });
    connect(ui->cmdLug, &QPushButton::clicked, this, &frmFreguesias::cmdLug_Click);
}

frmFreguesias::~frmFreguesias() = default;

std::optional<QString> frmFreguesias::codigoDigitado(const QString &texto)
{
    const std::optional<QString> s = RegrasEditores::SegmentoDigitado(texto);
    // "7" typed under municipality "1105" gives "110507".
    return s ? std::optional<QString>(m_pai + *s) : std::nullopt;
}

void frmFreguesias::anunciaMudanca() { emit avisoListas().locaisMudaram(u'F', m_pai); }

void frmFreguesias::cmdLug_Click()
{
    Trap([&] {
        const QString paroquia = codigoMostrado();
        // With no parish shown there is no parent to list places under, so nothing opens.
        if (paroquia.isEmpty())
            return;
        // The title is applied only when the editor is created; one already open on this parish
        // keeps the title it has, even if the parish was renamed since.
        mostraNoPai<frmLugares>(paroquia, QStringLiteral("Localidades de ") + ui->txtNome->text());
    });
}
