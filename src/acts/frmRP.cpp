#include "acts/frmRP.h"
#include "ui_frmRP.h"
#include "acts/DadosActos.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "core/RegistoMostrado.h"
#include "platform/Ampulheta.h"
#include "platform/Dialogos.h"
#include "platform/Pedido.h"
#include "records/RegrasRegistos.h"

std::array<QPushButton *, 3> frmRP::cmdG() const { return {ui->cmdG_0, ui->cmdG_1, ui->cmdG_2}; }

frmRP::frmRP() : Janela(QStringLiteral("frmRP")), ui(std::make_unique<Ui::frmRP>())
{
    ui->setupUi(this);
    ui->lblTipo->hide();
    // Only its buttons close it: each says what becomes of the path.
    setRecusaFecho(true);
    connect(ui->cmdLoc, &QPushButton::clicked, this, &frmRP::cmdLoc_Click);
    for (int i = 0; i < 3; ++i)
        connect(cmdG()[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdG_Click(i); });
}

frmRP::~frmRP() = default;

frmRP *frmRP::Abre(const QString &tipo, qint64 dono, Janela *abridor)
{
    if (dono <= 0)
        return nullptr;
    auto *j = Janelas::obter<frmRP>();
    if (j) {
        // One document at a time: the one asked for again comes forward; a
        // path chosen and not saved keeps the window on its act; otherwise
        // the window gives its place to the act asked for.
        const bool mesmo = j->ui->lblTipo->text() == tipo && j->m_dono.numero == dono;
        if (mesmo || j->temPorConfirmar()) {
            Pedido::TrazATerminar(j, mesmo ? QString() : Donos::MsgEmCurso(j, j->m_dono, QStringLiteral("guarde ou cancele")));
            return mesmo ? j : nullptr;
        }
        j->sai();
    }
    const QString tipoDono = tipo == QLatin1String("c") ? QStringLiteral("f") : QStringLiteral("i");
    const std::optional<Dono> lido = Donos::Le(tipoDono, dono);
    if (!lido) {
        plat::MsgInfo(Donos::MsgNaoGuardado(tipoDono, dono));
        return nullptr;
    }
    const QVariant guardado = DadosActos::LeDocumento(tipo, dono);
    j = Janelas::carregar<frmRP>();
    j->m_dono = *lido;
    j->ui->lblTipo->setText(tipo);
    j->ui->txtLoc->setText(guardado.toString());
    j->m_guardado = j->ui->txtLoc->text();
    const QString sufixo = tipo == QLatin1String("b")   ? QStringLiteral(" - Edição de Registo de Baptizado")
                           : tipo == QLatin1String("c") ? QStringLiteral(" - Edição de Registo de Casamento")
                           : tipo == QLatin1String("o") ? QStringLiteral(" - Edição de Registo de Óbito")
                                                        : QString();
    j->setCaption(QStringLiteral("Registos Paroquiais") + sufixo);
    j->setAbridor(abridor);
    if (abridor)
        abridor->setActiva(false);
    j->Mostrar();
    return j;
}

void frmRP::cmdLoc_Click()
{
    Trap([&] {
        plat::PedidoFicheiro p;
        p.titulo = QStringLiteral("TOLV - QMB");
        p.filtro = QStringLiteral("Registos Paroquiais|*.*");
        const QString f = plat::DialogoAbrir(p);
        // A cancelled dialog leaves the box as it was.
        if (f.isEmpty())
            return;
        // The column would not hold a longer path: refused here, plainly.
        if (RegrasRegistos::Caracteres(f) > RegrasRegistos::MaximoCaminho) {
            plat::MsgInfo(RegrasRegistos::MsgCaminhoLongo);
            return;
        }
        // Each path chosen is new work: accepting the loss of one at the
        // end of the session does not cover the next.
        if (f != ui->txtLoc->text())
            comecaTrabalho();
        ui->txtLoc->setText(f);
    });
}

bool frmRP::temPorConfirmar() const { return ui->txtLoc->text() != m_guardado; }

void frmRP::cmdG_Click(int indice)
{
    Trap([&] {
        const QString tipo = ui->lblTipo->text();
        switch (indice) {
        case 0: {
            if (ui->txtLoc->text().isEmpty())
                return;
            QString msg;
            if (tipo == QLatin1String("b"))
                msg = QStringLiteral("O Registo de Baptismo foi guardado com sucesso!");
            else if (tipo == QLatin1String("o"))
                msg = QStringLiteral("O Registo de Óbito foi guardado com sucesso!");
            else if (tipo == QLatin1String("c"))
                msg = QStringLiteral("O Registo de Casamento foi guardado com sucesso!");
            else
                return;
            if (RegrasRegistos::Caracteres(ui->txtLoc->text()) > RegrasRegistos::MaximoCaminho) {
                plat::MsgInfo(RegrasRegistos::MsgCaminhoLongo);
                ui->txtLoc->setFocus();
                return;
            }
            const bool gravado = EscritaConferida(
                [&] {
                    Ampulheta a;
                    DadosActos::GravaDocumento(tipo, m_dono, ui->txtLoc->text());
                },
                [&] {
                    // Gone: the window goes; otherwise it holds the owner as it now is.
                    if (const std::optional<Dono> agora = Donos::Le(m_dono.tipo, m_dono.numero))
                        m_dono = *agora;
                    else
                        sai();
                });
            if (gravado) {
                m_guardado = ui->txtLoc->text();
                plat::MsgBox(msg);
            }
            return;
        }
        case 1:
            sai();
            return;
        case 2:
            // AbreFicheiro reports its own failures; the window closes anyway.
            try {
                if (!ui->txtLoc->text().trimmed().isEmpty())
                    AbreFicheiro(ui->txtLoc->text());
            } catch (...) {
                sai();
                throw;
            }
            sai();
            return;
        }
    });
}

void frmRP::sai()
{
    if (auto *a = qobject_cast<Janela *>(abridor()))
        a->setActiva(true);
    Descarregar();
}
