#pragma once
#include "platform/Janela.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Ui { class frmMail; }

// The problem-report form: a subject and a message that the user's mail
// program receives, addressed to the support mailbox, as a new message.
class frmMail : public Janela {
    Q_OBJECT
public:
    frmMail();
    ~frmMail() override;

    // Puts the cursor in the subject.
    void FocaAssunto();
    // Hands the message to the mail program; false (reported) when no
    // program took it.
    bool SendMail(const QString &mail_to, const QString &mail_cc, const QString &mail_bcc,
                  const QString &mail_subject, const QString &mail_body);

    void cmdSend_Click();
    void Command1_Click();

protected:
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmMail> ui;
};
