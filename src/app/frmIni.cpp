#include "app/frmIni.h"
#include "app/DadosQMB.h"
#include "core/CriaBDP.h"
#include "platform/ErroQMB.h"
#include "core/EstruturaBDP.h"
#include "core/Globais.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"
#include "app/CarregaJanelas.h"
#include "app/SplashForm.h"
#include "app/frmQMB.h"
#include "places/frmLocalizacao.h"
#include "platform/Twips.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QSqlQuery>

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

frmIni::frmIni() : Janela(QStringLiteral("frmIni"))
{
    setCaption(QStringLiteral("BDP"));
    setRecusaFecho(true);

    labelh = new QLabel(QStringLiteral("Localização da BDP"), this);
    labelh->setObjectName(QStringLiteral("labelh"));
    txtLoc = new QPlainTextEdit(this);
    txtLoc->setObjectName(QStringLiteral("txtLoc"));
    txtLoc->setReadOnly(true);
    txtLoc->setWordWrapMode(QTextOption::WrapAnywhere);
    txtLoc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLoc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtLoc->setTabChangesFocus(true);
    txtLoc->setFixedHeight(txtLoc->fontMetrics().lineSpacing() * 2 + 12);
    cmdLoc = new QPushButton(QStringLiteral("..."), this);
    cmdLoc->setObjectName(QStringLiteral("cmdLoc"));
    Label3 = new QLabel(QStringLiteral("Designação da Paróquia"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtParoquia = new QLineEdit(this);
    txtParoquia->setObjectName(QStringLiteral("txtParoquia"));
    txtParoquia->setReadOnly(true);
    txtParoquia->setToolTip(QStringLiteral("Identifique a paróquia em estudo nesta BDP."));
    Command1 = new QPushButton(QStringLiteral("..."), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setEnabled(false);
    cmdC = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdC->setObjectName(QStringLiteral("cmdC"));
    for (QPushButton *b : {cmdLoc, Command1})
        b->setFixedWidth(32);

    auto *grelha = new QGridLayout(this);
    grelha->addWidget(labelh, 0, 0, 1, 2);
    grelha->addWidget(txtLoc, 1, 0);
    grelha->addWidget(cmdLoc, 1, 1, Qt::AlignTop);
    grelha->addWidget(Label3, 2, 0, 1, 2);
    grelha->addWidget(txtParoquia, 3, 0);
    grelha->addWidget(Command1, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOk);
    botoes->addWidget(cmdC);
    grelha->addLayout(botoes, 4, 0, 1, 2);
    resize(420, sizeHint().height());

    connect(txtLoc, &QPlainTextEdit::textChanged, this, [this] {
        if (!txtLoc->toPlainText().isEmpty())
            Command1->setEnabled(true);
    });
    connect(txtParoquia, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!t.isEmpty())
            cmdOk->setEnabled(true);
    });
    connect(cmdLoc, &QPushButton::clicked, this, [this] { cmdLoc_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdC, &QPushButton::clicked, this, [this] { cmdC_Click(); });
}

void frmIni::Form_Load()
{
    if (ModoBDP == QLatin1String("a"))
        setCaption(QStringLiteral("Abrir BDP"));
    else if (ModoBDP == QLatin1String("c"))
        setCaption(QStringLiteral("Criar BDP"));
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
    Command1->setEnabled(aberta && !txtLoc->toPlainText().isEmpty());
    cmdOk->setEnabled(aberta && !txtParoquia->text().isEmpty());
}

void frmIni::cmdLoc_Click()
{
    Trap([&] {
        cd.titulo = TituloQMB;
        cd.filtro = QStringLiteral("BDP - QMB (*.qmb)|*.qmb");
        if (ModoBDP == QLatin1String("c")) {
            const QString nome = comExtensao(plat::DialogoGuardar(cd));
            if (!nome.isEmpty()) {
                txtLoc->setPlainText(nome);
                // A failed creation has been reported and left nothing
                // behind; nothing is opened then.
                const ResultadoCriacao r = CriaBDP(nome);
                if (r == ResultadoCriacao::Falhou || !AbreBDP(nome)) {
                    plat::MsgBox(QStringLiteral("Por alguma razão não foi possível criar a BDP!"), plat::Botoes::Ok,
                                 plat::Icone::Critico);
                    Descarregar();
                    return;
                }
            }
            // The parish of a new BDP is always chosen in the place picker.
            txtParoquia->clear();
            actualizaBotoes();
            return;
        }

        const QString nome = plat::DialogoAbrir(cd);
        if (nome.isEmpty())
            return;   // cancelled: the earlier choice stands
        txtLoc->setPlainText(nome);
        // The parish shown belongs to the BDP chosen before: a BDP without
        // one must not be given it.
        txtParoquia->clear();
        CodParoquia.clear();
        if (!AbreBDP(nome)) {
            // Reported by AbreBDP; no BDP is open any more.
            txtLoc->clear();
            actualizaBotoes();
            return;
        }
        try {
            if (const auto par = DadosQMB::LeInfoPar(true)) {
                CodParoquia = par->cod.toString();
                CodPais = par->pais.isNull() ? QStringLiteral("PT") : par->pais.toString();
                txtParoquia->setText(par->nome.toString());
            }
        } catch (...) {
            // An SQLite file that is not a BDP: it is not kept open.
            cnBDP().fechar();
            txtLoc->clear();
            actualizaBotoes();
            throw;
        }
        actualizaBotoes();
    });
}

void frmIni::Command1_Click()
{
    Trap([&] {
        OrigemLocal = 6;
        frmLocalizacao *picker = Janelas::carregar<frmLocalizacao>();
        picker->Mostrar();
        picker->moldura()->resize(TwipsParaPixeis(3825), picker->moldura()->height());
        picker->setAbridor(this);
        setActiva(false);
    });
}

void frmIni::cmdOk_Click()
{
    Trap([&] {
        if (!cnBDP().aberta())
            throw ErroQMB(ErroQMB::SemLigacao, QStringLiteral("Não há nenhuma BDP aberta."));
        const QString nome = txtParoquia->text();
        // As the button: no parish chosen, nothing to write.
        if (nome.isEmpty())
            return;
        DadosQMB::GravaInfoPar(CodParoquia, nome, CodPais);
        // Only a BDP whose parish is written is shown as the one in use.
        if (frmQMB *q = principal()) {
            q->setMenusRegisto(true);
            q->setCaption(frmQMB::TituloComBDP(nome));
        }
        OrigemFam = 0;
        QPointer<frmIni> eu(this);
        CarregaFichasFamilia();
        if (eu)
            eu->Descarregar();
    });
}

void frmIni::cmdC_Click()
{
    Trap([&] {
        if (ModoBDP != QLatin1String("c")) {
            if (frmQMB *q = principal())
                q->setMenusRegisto(false);
            if (cnBDP().aberta())
                cnBDP().fechar();
        }
        Descarregar();
    });
}
