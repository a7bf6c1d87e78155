/*
 * Configures the EditorLista base class for the zones of one country and adds a type combo to it.
 * The combo is filled from the code list when the form loads and again whenever that list is
 * announced as changed. The hooks carry the type between combo and record: mostraExtra shows it,
 * validaExtra demands one, leExtra stores it and celulaExtra turns it into grid text.
 */
#include "places/frmZona.h"
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "ui_frmZona.h"

#include <QSignalBlocker>

using namespace DadosEditores;

namespace {
const QString TipZo = QStringLiteral("TipZo");
// A cancelled insert shows the first zone.
EditorLista::Politica politica()
{
    EditorLista::Politica p = EditorLista::PoliticaComMarca(EditorLista::Marca::ProtegeEliminar, false);
    p.cancelaNaPrimeira = true;
    return p;
}
}

frmZona::frmZona(const QString &codPais)
    : EditorLista(QStringLiteral("frmZona"), TabelaLocal(ModeloLocais::Nivel::Zona),
                  politica(),
                  MensagensNome(QStringLiteral("Deve inserir um nome de uma zona de um país!"),
                                QStringLiteral("A base de dados já contém uma zona com o nome que inseriu!"))),
      ui(std::make_unique<Ui::frmZona>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Zona de País"));
    m_pai = codPais;
    // The type stays locked until emComando reports a command under way.
    ui->cmbTipo->setEnabled(false);
    ligaControlos(ui->txtCod, ui->txtNome, ui->txtObs, ui->dtgZona, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {0, 1, 2}, {QStringLiteral("Código"), QStringLiteral("Nome Zona"), QStringLiteral("Tipo")});
    // With this as context, Qt drops the connection when the window is destroyed, so the lambda
    // cannot run on a dead window.
    connect(&avisoListas(), &AvisoListas::codigosMudaram, this, [this](const QString &categoria) {
        if (categoria == TipZo)
            Trap([&] { PreencheTipos(); });
    });
}

frmZona::~frmZona() = default;

void frmZona::Form_Load()
{
    // The types are filled in before the base class loads, so that they are already there when it
    // shows a record.
    Trap([&] { PreencheTipos(); });
    EditorLista::Form_Load();
}

void frmZona::PreencheTipos()
{
    // Taken before clear(), which would lose the choice.
    const QVariant antes = ui->cmbTipo->currentData();
    // Clearing and adding items move the current index; blocked signals keep listeners from taking
    // the refill for a choice.
    const QSignalBlocker b(ui->cmbTipo);
    ui->cmbTipo->clear();
    for (const auto &[codigo, descricao] : CodigosCategoria(TipZo))
        ui->cmbTipo->addItem(descricao, codigo.toInt());
    // Qt selects the first item added to an empty combo, so "no choice" has to be set again as -1.
    // If the type was 3 and the new list lacks 3, findData also gives -1 and the stored value is
    // shown by the call below.
    ui->cmbTipo->setCurrentIndex(antes.isValid() ? ui->cmbTipo->findData(antes) : -1);
    if (antes.isValid() && ui->cmbTipo->currentIndex() < 0)
        MostraValorGuardado(ui->cmbTipo, antes);
}

QString frmZona::proporCodigo(const QList<Registo> &linhas)
{
    return RegrasEditores::ProximaZona(m_pai, codigos(linhas));
}

QString frmZona::validaExtra()
{
    if (ui->cmbTipo->currentIndex() < 0 || ui->cmbTipo->currentText().trimmed().isEmpty()) {
        ui->cmbTipo->setFocus();
        return QStringLiteral("Deve especificar o tipo de zona!");
    }
    return QString();
}

void frmZona::mostraExtra(const Registo *r)
{
    TiraItensAvulsos(ui->cmbTipo);
    if (!r || r->extra.isNull() || r->extra.toString().trimmed().isEmpty())
        ui->cmbTipo->setCurrentIndex(-1);
    else
        MostraValorGuardado(ui->cmbTipo, r->extra);
}

// With nothing chosen this stores a null value, which celulaExtra shows as an empty cell.
void frmZona::leExtra(Registo &r) { r.extra = ui->cmbTipo->currentData(); }

void frmZona::emComando(bool emCurso) { ui->cmbTipo->setEnabled(emCurso); }

QString frmZona::celulaExtra(const Registo &r)
{
    return r.extra.isNull() ? QString() : ModeloLocais::TiraMarca(DescricaoInfo(TipZo, r.extra.toString()));
}

void frmZona::anunciaMudanca() { emit avisoListas().locaisMudaram(u'Z', m_pai); }
