/*
 * Configures the EditorLista base class for the profession table: the constructor passes it the
 * policy and the messages, builds the form and hands over its controls. The two overrides supply
 * the next code and the change signal.
 */
#include "places/frmProfissao.h"
#include "core/AvisoListas.h"
#include "places/RegrasEditores.h"
#include "ui_frmProfissao.h"

using namespace DadosEditores;

namespace {
EditorLista::Politica politica()
{
    EditorLista::Politica p;
    p.marca = EditorLista::Marca::Livre;
    p.teclasEmRepouso = true;
    p.insercaoContinua = true;
    p.obsNaAlteracao = false;
    p.listaComMarca = true;
    return p;
}
EditorLista::Mensagens mensagens()
{
    EditorLista::Mensagens m;
    m.nomeInsercao = QStringLiteral("Deve inserir uma designação para a nova profisssão!");
    m.nomeAlteracao = QStringLiteral("Deve inserir a designação da profissão!");
    m.recusaNumero = false;
    m.duplicadoInsercao = m.duplicadoAlteracao = QStringLiteral("Essa profissão já existe!");
    return m;
}
}

frmProfissao::frmProfissao()
    : EditorLista(QStringLiteral("frmProfissao"), TabelaProfissao(), politica(), mensagens()),
      ui(std::make_unique<Ui::frmProfissao>())
{
    // setupUi creates the controls, so it must run before ligaControlos takes their pointers.
    ui->setupUi(this);
    setCaption(QStringLiteral("Lista de Profissões"));
    setRecusaFecho(true);
    ligaControlos(ui->txtCod, ui->txtDes, ui->txtObs, ui->lstProf, ui->cmdIns, ui->cmdAlt, ui->cmdElim,
                  ui->cmdSair, {1}, {});
}

// Defaulted here, where Ui::frmProfissao is a complete type: the unique_ptr could not delete the
// type the header only declares.
frmProfissao::~frmProfissao() = default;

QString frmProfissao::proporCodigo(const QList<Registo> &linhas)
{
    return RegrasEditores::ProximoCodigoLista(codigos(linhas));
}

void frmProfissao::anunciaMudanca() { emit avisoListas().profissoesMudaram(); }
