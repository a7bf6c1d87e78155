/*
 * Fills a problem report, turns its fields into a mailto address and passes that on for opening.
 * The window unloads only when the hand-over succeeds.
 */
#include "app/frmMail.h"
#include "app/Mailto.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "ui_frmMail.h"

frmMail::frmMail() : Janela(QStringLiteral("frmMail")), ui(std::make_unique<Ui::frmMail>())
{
    ui->setupUi(this);
    connect(ui->cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

frmMail::~frmMail() = default;

void frmMail::FocaAssunto() { ui->cmbAssunto->setFocus(); }

void frmMail::Form_Load()
{
    ui->txtTo->setText(EnderecoSuporte());
    ui->cmbAssunto->addItems({QStringLiteral("Problemas"), QStringLiteral("Sugestões"),
                          QStringLiteral("Problemas e Sugestões")});
    // Adding items to an empty combo selects the first one; index -1 undoes that, so no subject is
    // sent that the user did not choose.
    ui->cmbAssunto->setCurrentIndex(-1);
}

bool frmMail::SendMail(const QString &mail_to, const QString &mail_cc, const QString &mail_bcc,
                       const QString &mail_subject, const QString &mail_body)
{
    // The result is AbreFicheiro's own, and cmdSend_Click relies on it to decide whether to
    // unload.
    return AbreFicheiro(EnderecoMailto(mail_to, mail_cc, mail_bcc, mail_subject, mail_body));
}

void frmMail::cmdSend_Click()
{
    Trap([&] {
        // The form stays open when no mail program took the message, so the
        // text is not lost.
        if (SendMail(ui->txtTo->text(), QString(), QString(), ui->cmbAssunto->currentText(), ui->txtBody->toPlainText()))
            Descarregar();
    });
}

// Leaves without sending: the typed text goes with the window, and nothing is asked first.
void frmMail::Command1_Click()
{
    Descarregar();
}
