/*
 * Edits lists of codes grouped by category, where the category in the combo is the parent m_pai.
 * Form_Load checks that categories exist, fills the combo and then lets the base class load the
 * rows. Each change of category first notes whether the one being left was modified, then lists
 * the new one and moves to its last row. The notices wait until the window unloads, when one goes
 * out for each modified category.
 */
#include "places/frmInfo.h"
#include "core/AvisoListas.h"
#include "core/MostraErro.h"
#include "places/RegrasEditores.h"
#include "platform/Dialogos.h"
#include "ui_frmInfo.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace DadosEditores;

namespace {
EditorLista::Politica politica()
{
    EditorLista::Politica p;
    p.marca = EditorLista::Marca::ProtegeTudo;
    p.teclasEmRepouso = true;
    p.insercaoContinua = true;
    p.msgNaoAltera = QStringLiteral("Não é possível alterar este registo!");
    p.perguntaEliminar = QStringLiteral(" Tem a certeza que deseja eliminar este registo?");
    return p;
}
EditorLista::Mensagens mensagens()
{
    EditorLista::Mensagens m;
    m.nomeInsercao = m.nomeAlteracao = QStringLiteral("Deve inserir uma descrição!");
    // A description may be a number here, and as the duplicate texts stay empty, descriptions may
    // repeat.
    m.recusaNumero = false;
    return m;
}
}

frmInfo::frmInfo()
    : EditorLista(QStringLiteral("frmInfo"), TabelaInfo(), politica(), mensagens()),
      ui(std::make_unique<Ui::frmInfo>())
{
    ui->setupUi(this);
    setCaption(QStringLiteral("Informação Complementar"));
    setRecusaFecho(true);
    // This window has no box for observations, hence the nullptr.
    ligaControlos(ui->txtCod, ui->txtNome, nullptr, ui->dtgInfo, ui->cmdIns, ui->cmdAlt, ui->cmdElim, ui->cmdSair,
                  {0, 1}, {QStringLiteral("Código"), QStringLiteral("Descrição")});
    soEmRepouso({ui->cmbCat});
    connect(ui->cmbCat, &QComboBox::currentIndexChanged, this, [this] { Trap([&] { cmbCat_Click(); }); });
}

frmInfo::~frmInfo() = default;

void frmInfo::Form_Load()
{
    Trap([&] {
        const QString suporte = QStringLiteral("\nContacte o suporte!");
        if (!TemTabelaCategorias()) {
            plat::MsgBox(QStringLiteral("A base de dados não contém a tabela de categorias!") + suporte,
                         plat::Botoes::Ok, plat::Icone::Critico);
            return;
        }
        const auto categorias = Categorias();
        if (categorias.isEmpty()) {
            plat::MsgBox(QStringLiteral("A base de dados não faz referência a categorias!") + suporte,
                         plat::Botoes::Ok, plat::Icone::Critico);
            return;
        }
        // Without this, adding the first category would run cmbCat_Click before the base has
        // loaded. The starting parent is therefore set by hand below.
        const QSignalBlocker b(ui->cmbCat);
        for (const auto &[cod, nome] : categorias)
            ui->cmbCat->addItem(cod + QStringLiteral(" - ") + nome, cod);
        ui->cmbCat->setCurrentIndex(0);
        m_pai = ui->cmbCat->currentData().toString();
    });
    EditorLista::Form_Load();
    // Must follow the base Form_Load, since the last row can be chosen only once the rows are
    // listed.
    mostraUltima();
}

void frmInfo::cmbCat_Click()
{
    // Must come before mudaPai, while m_pai still names the category being left. Clearing m_mudou
    // then lets the next category be tracked on its own: a change in "A" followed by a mere look
    // at "B" announces only "A".
    if (m_mudou)
        m_categoriasMudadas.insert(m_pai);
    m_mudou = false;
    mudaPai(ui->cmbCat->currentData().toString());
    mostraUltima();
}

void frmInfo::mostraUltima()
{
    // A category is shown on its last code.
    if (linhas() > 0)
        EscolheLinha(linhas() - 1);
}

bool frmInfo::EscolheCategoria(const QString &codcat)
{
    const int i = ui->cmbCat->findData(codcat);
    // Selecting another category runs cmbCat_Click through the signal, so its rows are listed by
    // the time this returns.
    if (i >= 0)
        ui->cmbCat->setCurrentIndex(i);
    return i >= 0;
}

void frmInfo::Form_Unload()
{
    // The category still shown has not gone through cmbCat_Click, so its change is added here. The
    // set keeps one entry for a category modified on several visits, which gives one notice.
    if (m_mudou)
        m_categoriasMudadas.insert(m_pai);
    for (const QString &c : std::as_const(m_categoriasMudadas))
        emit avisoListas().codigosMudaram(c);
}

QString frmInfo::proporCodigo(const QList<Registo> &linhas)
{
    // Only the rows handed in count, and codes that are not whole numbers are passed over: "1",
    // "2" and "T" propose "3".
    return RegrasEditores::ProximoCodigoLista(codigos(linhas));
}
