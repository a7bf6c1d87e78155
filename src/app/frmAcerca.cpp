/*
 * Runs the About window: loading fills in the version and the support address, and the report
 * button opens frmMail with this window as its opener.
 */
#include "app/frmAcerca.h"
#include "app/Mailto.h"
#include "app/frmMail.h"
#include "core/MostraErro.h"
#include "platform/Dialogos.h"
#include "ui_frmAcerca.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>

frmAcerca::frmAcerca() : Janela(QStringLiteral("frmAcerca")), ui(std::make_unique<Ui::frmAcerca>())
{
    ui->setupUi(this);
    ui->picLogo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    connect(ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui->cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
}

frmAcerca::~frmAcerca() = default;

QString frmAcerca::TextoVersao()
{
    // The numbers are macros fixed when the program is built; 2, 1 and 0 would give "Versão
    // 2.1.0".
    return QStringLiteral("Versão %1.%2.%3").arg(QMB_VERSION_MAJOR).arg(QMB_VERSION_MINOR).arg(QMB_VERSION_PATCH);
}

void frmAcerca::Form_Load()
{
    ui->label->setText(TextoVersao());
    const QString endereco = EnderecoSuporte();
    // The text in brackets is for display only. Command1_Click asks EnderecoSuporte() again and
    // does not read this label.
    ui->lblEmail->setText(endereco.isEmpty() ? QStringLiteral("(nenhum endereço de apoio configurado)") : endereco);
}

void frmAcerca::Command1_Click()
{
    Trap([&] {
        // A build without a support mailbox would open a message to nobody.
        if (EnderecoSuporte().isEmpty()) {
            plat::MsgInfo(QStringLiteral("Esta instalação do QMB não tem nenhum endereço de apoio configurado: "
                                         "não é possível enviar o e-mail."));
            return;
        }
        setActiva(false);
        frmMail *m = Janelas::carregar<frmMail>();
        // The opener is set before the form appears, and the subject box takes the focus last,
        // once the form has been shown.
        m->setAbridor(this);
        m->Mostrar();
        m->FocaAssunto();
    });
}

void frmAcerca::cmdFechar_Click()
{
    Descarregar();
}
