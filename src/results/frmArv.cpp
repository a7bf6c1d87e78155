/*
 * Opens the tree window for one root and draws its tree. Abre copies what the opener gives into
 * the text boxes and m_famorig, and PreencheArv builds from those alone, so it can be called again
 * without the opener.
 */
#include "results/frmArv.h"
#include "ui_frmArv.h"

#include "results/ArvoreAscendentes.h"
#include "results/VistaArvore.h"
#include "core/MostraErro.h"

frmArv::frmArv() : Janela(QStringLiteral("frmArv")), ui(std::make_unique<Ui::frmArv>())
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("frmArv"));
}

frmArv::~frmArv() = default;

frmArv *frmArv::Abre(TipoArvore tipo, const QString &nind, const QString &nome, const QVariant &famorig,
                     Janela *abridor)
{
    auto *a = Janelas::carregar<frmArv>();
    a->m_tipo = tipo;
    a->m_famorig = famorig;
    a->ui->lblTipo->setText(tipo == TipoArvore::Individuo ? QStringLiteral("Indivíduo") : QStringLiteral("Conjuge"));
    a->ui->txtNind->setText(nind);
    a->ui->txtNome->setText(nome);
    a->setAbridor(abridor);
    a->Mostrar();
    if (abridor)
        abridor->setActiva(false);
    a->PreencheArv();
    return a;
}

void frmArv::PreencheArv()
{
    Trap([&] {
        ui->tvw->clear();
        const QString nind = ui->txtNind->text();
        const QString nome = ui->txtNome->text();
        // The two builders take name and number in opposite order, and only the individual's takes
        // the family of origin.
        DesenhaArvore(ui->tvw, m_tipo == TipoArvore::Individuo ? Arvores::DoIndividuo(nome, nind, m_famorig)
                                                               : Arvores::DoConjuge(nind, nome));
    });
}
