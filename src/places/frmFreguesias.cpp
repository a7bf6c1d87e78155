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
EditorLista::Politica politica()
{
    EditorLista::Politica p;
    p.insercaoContinua = true;
    p.codigoDigitado = true;
    return p;
}
EditorLista::Mensagens mensagens()
{
    EditorLista::Mensagens m;
    m.nomeInsercao = QStringLiteral("Deve inserir o nome da paróquia!");
    m.nomeAlteracao = QStringLiteral("Deve inserir o nome da freguesia!");
    m.duplicadoInsercao = QStringLiteral("A base de dados já contém uma freguesia com o nome que inseriu!");
    m.duplicadoAlteracao = QStringLiteral("Já existe uma freguesia na base de dados com o nome que inseriu!");
    m.codigoInvalido = QStringLiteral("Deve inserir o código da freguesia!");
    m.codigoDuplicado = QStringLiteral("A base de dados já contém uma freguesia com o código que inseriu!");
    return m;
}
}

frmFreguesias::frmFreguesias(const QList<QPair<QString, QString>> &concelhos, const QString &actual)
    : EditorLista(QStringLiteral("frmFreguesias"), TabelaLocal(ModeloLocais::Nivel::Paroquia), politica(),
                  mensagens()),
      ui(std::make_unique<Ui::frmFreguesias>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Freguesias"));
    cmbConc = ui->cmbConc;
    cmdLug = ui->cmdLug;
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtFreg, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {1}, {QStringLiteral("Nome do paróquia")});
    {
        const QSignalBlocker b(cmbConc);
        for (const auto &[codigo, nome] : concelhos)
            cmbConc->addItem(nome.trimmed() + QStringLiteral("  -") + codigo, codigo);
        cmbConc->setCurrentIndex(actual.isEmpty() ? -1 : cmbConc->findData(actual));
    }
    m_pai = cmbConc->currentIndex() >= 0 ? cmbConc->currentData().toString() : QString();
    soEmRepouso({cmbConc, cmdLug});
    connect(cmbConc, &QComboBox::currentIndexChanged, this,
            [this] { Trap([&] { mudaPai(cmbConc->currentData().toString()); }); });
    connect(cmdLug, &QPushButton::clicked, this, &frmFreguesias::cmdLug_Click);
}

frmFreguesias::~frmFreguesias() = default;

std::optional<QString> frmFreguesias::codigoDigitado(const QString &texto)
{
    const std::optional<QString> s = RegrasEditores::SegmentoDigitado(texto);
    return s ? std::optional<QString>(m_pai + *s) : std::nullopt;
}

bool frmFreguesias::nomeDuplicado(const QString &nome, const QString &excluir)
{
    return NomeExiste(m_tabela, nome, false, m_pai, false, excluir);
}

void frmFreguesias::anunciaMudanca() { emit avisoListas().locaisMudaram(u'F', m_pai); }

void frmFreguesias::cmdLug_Click()
{
    Trap([&] {
        const QString paroquia = codigoMostrado();
        if (paroquia.isEmpty())
            return;
        frmLugares *l = Janelas::obter<frmLugares>();
        if (l && l->CodPai() != paroquia && l->estado() == Estado::Repouso) {
            l->Descarregar();
            l = nullptr;
        }
        if (!l) {
            l = new frmLugares(paroquia);
            l->setCaption(QStringLiteral("Localidades de ") + txtNome->text());
            Janelas::regista(l);
        }
        l->Mostrar();
        l->Activar();
    });
}
