/*
 * Copies the open BDP to a file the user names, then carries on with what the opener wanted.
 * cmdLoc_Click fills the path box and cmdB_Click checks it, asks before replacing a file and
 * copies; a finished copy and the cancel button both end in Descarregar. What follows is chosen in
 * Form_Unload from the mode in lblTipo, so DefineModo has to run before the window unloads.
 * Desiste sets "b" first for that reason.
 */
#include "app/frmBack.h"
#include "ui_frmBack.h"
#include "core/Pastas.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/FicheiroBDP.h"
#include "core/LigaPlataforma.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "app/SplashForm.h"
#include "app/frmIni.h"
#include "app/FimSessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>


const QString frmBack::TextoLabel1 =
    QStringLiteral("Indique o local onde pretende fazer a cópia de segurança da ");

namespace {

// The main frame, whose caption names the BDP.
Janela *principal() { return Janelas::procura(QStringLiteral("frmQMB")); }

}

frmBack::frmBack() : Janela(QStringLiteral("frmBack")), ui(std::make_unique<Ui::frmBack>())
{
    ui->setupUi(this);

    connect(ui->cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(ui->cmdB_0, &QPushButton::clicked, this, [this] { cmdB_Click(0); });
    connect(ui->cmdB_1, &QPushButton::clicked, this, [this] { cmdB_Click(1); });
}

frmBack::~frmBack() = default;

void frmBack::DefineModo(const QString &modo, const QString &modoBDP)
{
    ui->lblTipo->setText(modo);
    m_modoBDP = modoBDP;
}

void frmBack::Desiste()
{
    if (frmBack *b = Janelas::obter<frmBack>()) {
        b->DefineModo(QStringLiteral("b"));
        b->Descarregar();
    }
}

void frmBack::Form_Load()
{
    // Names the BDP of the main caption ("BDP: " and the parish).
    if (Janela *q = principal()) {
        const QString titulo = q->caption();
        // For a caption such as "QMB - BDP: Viseu" the index is 6 and the label ends in "BDP:
        // Viseu". Without "BDP" in it, the label keeps its design text.
        const int i = titulo.indexOf(QLatin1String("BDP"));
        if (i >= 0)
            ui->Label1->setText(TextoLabel1 + titulo.mid(i));
    }
}

void frmBack::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (m_posicionada)
        return;
    // Only the first showing places the dialog, so a later one leaves it where the user moved it.
    // With a main frame of 1200 by 800 it goes to 300, 200.
    m_posicionada = true;
    if (Janela *q = principal())
        moldura()->move(q->width() / 4, q->height() / 4);
}

void frmBack::cmdLoc_Click()
{
    Trap([&] {
        CD.titulo = TituloQMB;
        CD.filtro = QStringLiteral("BDP - QMB (*.qmb)|*.qmb");
        QString nome = plat::DialogoGuardar(CD);
        // "copia" becomes "copia.qmb", while "copia.bak" keeps its own suffix. An empty name
        // leaves the path box as it was.
        if (!nome.isEmpty() && QFileInfo(nome).suffix().isEmpty())
            nome += QStringLiteral(".qmb");
        if (!nome.isEmpty())
            ui->txtLoc->setText(nome);
    });
}

void frmBack::cmdB_Click(int index)
{
    Trap([&] {
        // Leaves without a copy, but Form_Unload still carries out the mode: in "f" the program
        // goes on to its exit.
        if (index == 1) {
            Descarregar();
            return;
        }
        if (ui->txtLoc->text().trimmed().isEmpty()) {
            plat::MsgBox(QStringLiteral("Indique o local onde quer guardar a cópia de segurança da BDP!"),
                         plat::Botoes::Ok, plat::Icone::Nenhum);
            ui->txtLoc->setFocus();
            return;
        }
        // A file already there may be another parish's BDP.
        const QString destino = ui->txtLoc->text();
        VerificaDestinoCopia(destino);
        if (QFileInfo::exists(destino)
            && plat::MsgBox(QStringLiteral("O ficheiro %1 já existe. Deseja substituí-lo pela cópia de segurança?")
                                .arg(QDir::toNativeSeparators(destino)),
                            plat::Botoes::SimNaoPadraoNao, plat::Icone::Pergunta) != plat::Resposta::Sim)
            return;
        {
            // The inner block ends the wait window before Descarregar(), since Form_Unload may
            // open frmIni or ask about pending work. If CopiaBDP throws, Descarregar() is skipped
            // and the dialog stays open with its path.
            EsperaSplash espera(QStringLiteral("A efectuar a cópia de segurança da BDP. Aguarde por favor ..."));
            CopiaBDP(destino);
        }
        Descarregar();
    });
}

void frmBack::Form_Unload()
{
    Trap([&] {
        // Mode "b", or any text other than "a" and "f", does nothing more.
        const QString modo = ui->lblTipo->text();
        if (modo == QLatin1String("a"))
            frmIni::Abre(m_modoBDP);
        else if (modo == QLatin1String("f"))
            // Work begun while this dialog waited is named before it is lost.
            FimSessao::Sai();
    });
}
