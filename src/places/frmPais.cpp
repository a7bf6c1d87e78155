/*
 * Sets up the shared list editor for countries, whose codes are typed by the user and checked by
 * codigoDigitado instead of being numbered. Two extra buttons lead to the district and zone
 * editors, and each change is announced so that other windows can react.
 */
#include "places/frmPais.h"
#include "core/AvisoListas.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "places/frmDistritos.h"
#include "places/frmZona.h"
#include "ui_frmPais.h"

#include <QLineEdit>

using namespace DadosEditores;

namespace {
// A cancelled insert shows the first country.
EditorLista::Politica politica()
{
    EditorLista::Politica p = EditorLista::PoliticaCodigoDigitado();
    p.cancelaNaPrimeira = true;
    return p;
}
}

frmPais::frmPais()
    : EditorLista(QStringLiteral("frmPais"), TabelaLocal(ModeloLocais::Nivel::Pais),
                  politica(),
                  MensagensCodigoDigitado(QStringLiteral("Deve inserir um nome de país!"),
                                          QStringLiteral("A base de dados já contém um país com o nome que inseriu!"),
                                          QStringLiteral("Deve inserir o código do país (duas letras)!"),
                                          QStringLiteral("A base de dados já contém um país com o código que inseriu!"))),
      ui(std::make_unique<Ui::frmPais>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Países"));
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtPais, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {0, 1}, {QStringLiteral("Código"), QStringLiteral("Nome do País")});
    // These buttons join the controls handled by soEmRepouso, so they must be registered as well
    // as connected.
    soEmRepouso({ui->cmdDist, ui->cmdZonas});
    connect(ui->cmdDist, &QPushButton::clicked, this, &frmPais::cmdDist_Click);
    connect(ui->cmdZonas, &QPushButton::clicked, this, &frmPais::cmdZonas_Click);
}

frmPais::~frmPais() = default;

std::optional<QString> frmPais::codigoDigitado(const QString &texto)
{
    // An empty optional means the typed text gave no code.
    return RegrasEditores::CodigoPaisDigitado(texto);
}

// Countries have no parent, so the notice carries an empty code.
void frmPais::anunciaMudanca() { emit avisoListas().locaisMudaram(u'P', QString()); }

void frmPais::cmdDist_Click()
{
    // Districts are opened without passing on the country shown.
    Trap([&] { Janelas::carregar<frmDistritos>()->Mostrar(); });
}

void frmPais::cmdZonas_Click()
{
    Trap([&] {
        const QString pais = codigoMostrado();
        // With no country shown there is no parent to list zones for, so nothing opens.
        if (pais.isEmpty())
            return;
        mostraNoPai<frmZona>(pais, QStringLiteral("Zonas de ") + pais + QStringLiteral(" - ") + ui->txtNome->text());
    });
}
