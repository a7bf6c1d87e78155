#include "app/frmBack.h"
#include "ui_frmBack.h"
#include "core/Pastas.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "app/SplashForm.h"
#include "app/frmIni.h"
#include "app/frmQMB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>

#include <filesystem>
#include <system_error>

const QString frmBack::TextoLabel1 =
    QStringLiteral("Indique o local onde pretende fazer a cópia de segurança da ");

namespace {

QString nomeVisivel(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// Whether two paths name one file: by their real paths (links and "..",
// resolved) and by the file system's own identity (hard links).
bool mesmoFicheiro(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb)
        return true;
    std::error_code ec;
    const bool igual = std::filesystem::equivalent(CaminhoFs(a), CaminhoFs(b), ec);
    return !ec && igual;
}

frmQMB *principal()
{
    return qobject_cast<frmQMB *>(Janelas::procura(QStringLiteral("frmQMB")));
}

}

void CopiaBDP(const QString &destino)
{
    if (!cnBDP().aberta())
        throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
    if (cnBDP().emTransaccao())
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("A BDP tem uma transacção em curso."));
    const QString origem = cnBDP().caminho();
    const QFileInfo fd(destino);
    if (fd.exists() && !fd.isFile())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("%1 não é um ficheiro.").arg(nomeVisivel(destino)));
    if (fd.exists() && mesmoFicheiro(origem, destino))
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("A cópia de segurança não pode ser gravada sobre a própria BDP aberta (%1). "
                                     "Indique outro ficheiro.")
                          .arg(nomeVisivel(destino)));
    const QDir pasta = fd.absoluteDir();
    if (!pasta.exists())
        throw ErroQMB(ErroQMB::FicheiroInexistente,
                      QStringLiteral("A pasta %1 não existe.").arg(nomeVisivel(pasta.path())));

    const QString temporario = CriaFicheiroTemporario(destino);
    try {
        // SQLite writes a consistent copy of the open database itself.
        cnBDP().exec(QStringLiteral("VACUUM INTO ?"), {temporario});
        SubstituiFicheiro(temporario, destino);
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}

frmBack::frmBack() : Janela(QStringLiteral("frmBack")), ui(std::make_unique<Ui::frmBack>())
{
    ui->setupUi(this);
    Label1 = ui->Label1;
    txtLoc = ui->txtLoc;
    cmdLoc = ui->cmdLoc;
    cmdB[0] = ui->cmdB_0;
    cmdB[1] = ui->cmdB_1;
    lblTipo = ui->lblTipo;

    connect(cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(cmdB[0], &QPushButton::clicked, this, [this] { cmdB_Click(0); });
    connect(cmdB[1], &QPushButton::clicked, this, [this] { cmdB_Click(1); });
}

frmBack::~frmBack() = default;

void frmBack::Form_Load()
{
    // Names the BDP of the main caption ("BDP: " and the parish).
    if (frmQMB *q = principal()) {
        const QString titulo = q->caption();
        const int i = titulo.indexOf(QLatin1String("BDP"));
        if (i >= 0)
            Label1->setText(TextoLabel1 + titulo.mid(i));
    }
}

void frmBack::showEvent(QShowEvent *e)
{
    Janela::showEvent(e);
    if (m_posicionada)
        return;
    m_posicionada = true;
    if (frmQMB *q = principal())
        moldura()->move(q->width() / 4, q->height() / 4);
}

void frmBack::cmdLoc_Click()
{
    Trap([&] {
        CD.titulo = TituloQMB;
        CD.filtro = QStringLiteral("BDP - QMB (*.qmb)|*.qmb");
        QString nome = plat::DialogoGuardar(CD);
        if (!nome.isEmpty() && QFileInfo(nome).suffix().isEmpty())
            nome += QStringLiteral(".qmb");
        if (!nome.isEmpty())
            txtLoc->setText(nome);
    });
}

void frmBack::cmdB_Click(int index)
{
    Trap([&] {
        if (index == 1) {
            Descarregar();
            return;
        }
        if (txtLoc->text().trimmed().isEmpty()) {
            plat::MsgBox(QStringLiteral("Indique o local onde quer guardar a cópia de segurança da BDP!"),
                         plat::Botoes::Ok, plat::Icone::Nenhum);
            txtLoc->setFocus();
            return;
        }
        {
            EsperaSplash espera(QStringLiteral("A efectuar a cópia de segurança da BDP. Aguarde por favor ..."));
            CopiaBDP(txtLoc->text());
        }
        Descarregar();
    });
}

void frmBack::Form_Unload()
{
    Trap([&] {
        const QString modo = lblTipo->text();
        if (modo == QLatin1String("a"))
            Janelas::carregar<frmIni>()->Mostrar();
        else if (modo == QLatin1String("f"))
            plat::TerminarPrograma();
    });
}
