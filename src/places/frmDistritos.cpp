/*
 * Edits the top level of the place codes, so there is no parent to choose and m_pai is not set
 * here. The base class runs the list and the commands; this window supplies its texts, the check
 * of the typed number and the announcement of changes. Its one extra button leads to the
 * municipality editor.
 */
#include "places/frmDistritos.h"
#include "core/AvisoListas.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "places/frmConcelhos.h"
#include "ui_frmDistritos.h"

using namespace DadosEditores;

frmDistritos::frmDistritos()
    : EditorLista(QStringLiteral("frmDistritos"), TabelaLocal(ModeloLocais::Nivel::Distrito),
                  PoliticaCodigoDigitado(),
                  MensagensCodigoDigitado(QStringLiteral("Deve inserir o nome do distrito!"),
                                          QStringLiteral("A base de dados já contém um distrito com o nome que inseriu!"),
                                          QStringLiteral("Deve inserir o código do distrito!"),
                                          QStringLiteral("A base de dados já contém um distrito com o código que inseriu!"))),
      ui(std::make_unique<Ui::frmDistritos>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Distritos"));
    ui->txtPais->setText(QStringLiteral("PT - Portugal"));
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtDist, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {1}, {QStringLiteral("Nome do Distrito")});
    // This button is not handed to soEmRepouso, so it also works while a command is open.
    connect(ui->cmdConc, &QPushButton::clicked, this, &frmDistritos::cmdConc_Click);
}

frmDistritos::~frmDistritos() = default;

std::optional<QString> frmDistritos::codigoDigitado(const QString &texto)
{
    // No parent code goes in front: "5" is the whole code "05", which the municipality codes then
    // begin with.
    return RegrasEditores::SegmentoDigitado(texto);
}

void frmDistritos::anunciaMudanca() { emit avisoListas().locaisMudaram(u'D', QString()); }

void frmDistritos::cmdConc_Click()
{
    Trap([&] {
        // The district shown here is not passed on; the municipality window fills its own combo as
        // it loads and starts on the first district.
        frmConcelhos *c = Janelas::carregar<frmConcelhos>();
        c->Mostrar();
        c->Activar();
    });
}
