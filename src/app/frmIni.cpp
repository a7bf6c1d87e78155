#include "app/frmIni.h"
#include "ui_frmIni.h"
#include "app/DadosQMB.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/EstruturaBDP.h"
#include "core/Globais.h"
#include "core/LigaPlataforma.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "app/CarregaJanelas.h"
#include "app/SplashForm.h"
#include "app/frmBack.h"
#include "app/frmQMB.h"
#include "places/frmLocalizacao.h"

#include <QFileInfo>
#include <QPointer>

namespace {
// A name typed without an extension gets the BDP's, so that the open
// dialog's filter finds the file later.
QString comExtensao(const QString &nome)
{
    if (nome.isEmpty() || !QFileInfo(nome).suffix().isEmpty())
        return nome;
    return nome + QStringLiteral(".qmb");
}
}

frmIni::frmIni() : Janela(QStringLiteral("frmIni")), ui(std::make_unique<Ui::frmIni>())
{
    ui->setupUi(this);
    setRecusaFecho(true);

    // Two lines of the path, whatever the font.
    ui->txtLoc->setFixedHeight(ui->txtLoc->fontMetrics().lineSpacing() * 2 + 12);

    connect(ui->txtLoc, &QPlainTextEdit::textChanged, this, [this] {
        if (!ui->txtLoc->toPlainText().isEmpty())
            ui->Command1->setEnabled(true);
    });
    connect(ui->txtParoquia, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            ui->cmdOk->setEnabled(true);
    });
    connect(ui->cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui->cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui->cmdC, &QPushButton::clicked, this, [this] { cmdC_Click(); });
}

frmIni::~frmIni() = default;

frmIni *frmIni::Abre(const QString &modo)
{
    frmIni *ini = Janelas::carregar<frmIni>();
    ini->m_modo = modo;
    if (modo == QLatin1String("a"))
        ini->setCaption(QStringLiteral("Abrir BDP"));
    else if (modo == QLatin1String("c"))
        ini->setCaption(QStringLiteral("Criar BDP"));
    ini->Mostrar();
    return ini;
}

frmQMB *frmIni::principal()
{
    return qobject_cast<frmQMB *>(Janelas::procura(QStringLiteral("frmQMB")));
}

// The parish and OK are offered only while a BDP is open: a BDP that could
// not be opened leaves nothing to confirm.
void frmIni::actualizaBotoes()
{
    const bool aberta = cnBDP().aberta();
    ui->Command1->setEnabled(aberta && !ui->txtLoc->toPlainText().isEmpty());
    ui->cmdOk->setEnabled(aberta && !ui->txtParoquia->text().isEmpty());
}

void frmIni::cmdLoc_Click()
{
    Trap([&] {
        cd.titulo = TituloQMB;
        cd.filtro = QStringLiteral("BDP - QMB (*.qmb)|*.qmb");
        if (m_modo == QLatin1String("c")) {
            const QString nome = comExtensao(plat::DialogoGuardar(cd));
            if (!nome.isEmpty()) {
                frmBack::Desiste();
                ui->txtLoc->setPlainText(nome);
                // A failed creation has been reported and left nothing
                // behind; nothing is opened then.
                const ResultadoCriacao r = CriaBDP(nome);
                if (r == ResultadoCriacao::Falhou || !AbreBDP(nome)) {
                    plat::MsgBox(QStringLiteral("Por alguma razão não foi possível criar a BDP!"), plat::Botoes::Ok,
                                 plat::Icone::Critico);
                    fechaBdpNaoMostrada();
                    Descarregar();
                    return;
                }
            }
            // The parish of a new BDP is always chosen in the place picker.
            ui->txtParoquia->clear();
            actualizaBotoes();
            return;
        }

        const QString nome = plat::DialogoAbrir(cd);
        if (nome.isEmpty())
            return;   // cancelled: the earlier choice stands
        frmBack::Desiste();
        ui->txtLoc->setPlainText(nome);
        // The parish shown belongs to the BDP chosen before: a BDP without
        // one must not be given it.
        ui->txtParoquia->clear();
        CodParoquia.clear();
        if (!AbreBDP(nome)) {
            // Reported by AbreBDP; no BDP is open any more.
            ui->txtLoc->clear();
            actualizaBotoes();
            return;
        }
        try {
            if (const auto par = DadosQMB::LeInfoPar(true)) {
                CodParoquia = par->cod.toString();
                CodPais = par->pais.isNull() ? QStringLiteral("PT") : par->pais.toString();
                ui->txtParoquia->setText(par->nome.toString());
            }
        } catch (...) {
            // An SQLite file that is not a BDP: it is not kept open.
            cnBDP().fechar();
            ui->txtLoc->clear();
            actualizaBotoes();
            throw;
        }
        actualizaBotoes();
    });
}

void frmIni::Command1_Click()
{
    Trap([&] {
        PedidoLocal::Abre(this, PedidoLocal::ParoquiaBdp);
    });
}

void frmIni::RecebeLocal(short, const QString &nome, const QString &, const QString &)
{
    ui->txtParoquia->setText(nome);
}

void frmIni::cmdOk_Click()
{
    Trap([&] {
        if (!cnBDP().aberta())
            throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
        const QString nome = ui->txtParoquia->text();
        // As the button: no parish chosen, nothing to write.
        if (nome.isEmpty())
            return;
        DadosQMB::GravaInfoPar(CodParoquia, nome, CodPais);
        // Only a BDP whose parish is written is shown as the one in use.
        if (frmQMB *q = principal()) {
            q->setMenusRegisto(true);
            q->setCaption(frmQMB::TituloComBDP(nome));
        }
        QPointer<frmIni> eu(this);
        CarregaFichasFamilia();
        if (eu)
            eu->Descarregar();
    });
}

// The main window shows no BDP while the dialog is up: a BDP opened or
// created here, or the one open before, is not left open (and locked for
// every other program) behind it. Whenever the BDP open is closed or
// replaced here, a backup dialog still waiting (Sair's, say) has nothing to
// copy and goes without acting: the user chose this dialog's command last.
void frmIni::fechaBdpNaoMostrada()
{
    if (frmQMB *q = principal())
        q->setMenusRegisto(false);
    if (cnBDP().aberta()) {
        frmBack::Desiste();
        cnBDP().fechar();
    }
}

void frmIni::cmdC_Click()
{
    Trap([&] {
        fechaBdpNaoMostrada();
        Descarregar();
    });
}
