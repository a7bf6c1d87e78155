/*
 * Configures the EditorLista base class for the sites under one place. The place code given to the
 * constructor is kept in m_pai, which both overrides use: one to number a new site, the other to
 * tell listeners which place's list changed.
 */
#include "places/frmSitios.h"
#include "core/AvisoListas.h"
#include "places/RegrasEditores.h"
#include "ui_frmSitios.h"

using namespace DadosEditores;

frmSitios::frmSitios(const QString &codLugar)
    : EditorLista(QStringLiteral("frmSitios"), TabelaLocal(ModeloLocais::Nivel::Sitio),
                  PoliticaComMarca(Marca::ProtegeEliminar, true),
                  MensagensNome(QStringLiteral("Deve inserir o nome do sitio!"),
                                QStringLiteral("A base de dados já contém um sitio com o nome que inseriu!"),
                                QStringLiteral("Não é possível criar mais sítios neste lugar: o número 99 já foi usado!"))),
      ui(std::make_unique<Ui::frmSitios>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Sítios"));
    // Must be set before proporCodigo or anunciaMudanca runs, as both read it.
    m_pai = codLugar;
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtSit, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {1}, {QStringLiteral("Nome do sitio")});
}

frmSitios::~frmSitios() = default;

QString frmSitios::proporCodigo(const QList<Registo> &linhas)
{
    // When no further segment can be had, the proposed code is an empty string.
    return RegrasEditores::ProximoSegmento(m_pai, codigos(linhas)).value_or(QString());
}

void frmSitios::anunciaMudanca() { emit avisoListas().locaisMudaram(u'S', m_pai); }
