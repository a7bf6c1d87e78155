/*
 * Sets up the shared list editor for the places of one parish: the constructor hands EditorLista
 * the table, rules, messages and controls, and the overrides supply the next code and the change
 * notice. Both overrides depend on m_pai, the parish code.
 */
#include "places/frmLugares.h"
#include "core/AvisoListas.h"
#include "places/RegrasEditores.h"
#include "ui_frmLugares.h"

using namespace DadosEditores;

namespace {
// The only editor that paints its boxes by mode; a cancelled insert shows
// the first place.
EditorLista::Politica comCores(EditorLista::Politica p)
{
    p.cores = true;
    // Changed on a copy of the policy, so the other rules from PoliticaComMarca stay as given.
    p.cancelaNaPrimeira = true;
    return p;
}
}

frmLugares::frmLugares(const QString &codParoquia)
    : EditorLista(QStringLiteral("frmLugares"), TabelaLocal(ModeloLocais::Nivel::Lugar),
                  comCores(PoliticaComMarca(Marca::ProtegeTudo, false)),
                  MensagensNome(QStringLiteral("Deve inserir o nome do lugar!"),
                                QStringLiteral("A base de dados já contém um lugar com o nome que inseriu!"),
                                QStringLiteral("Não é possível criar mais lugares nesta paróquia: o número 99 já foi usado!"))),
      ui(std::make_unique<Ui::frmLugares>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Localidades"));
    m_pai = codParoquia;
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtgLug, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {0, 1}, {QStringLiteral("Código"), QStringLiteral("Nome Lugar")});
}

frmLugares::~frmLugares() = default;

QString frmLugares::proporCodigo(const QList<Registo> &linhas)
{
    // The next number is worked out from the codes already listed; when there is none to give, the
    // proposal is empty.
    return RegrasEditores::ProximoSegmento(m_pai, codigos(linhas)).value_or(QString());
}

// The letter L makes an open picker read its places box again.
void frmLugares::anunciaMudanca() { emit avisoListas().locaisMudaram(u'L', m_pai); }
