#pragma once
#include "platform/Dialogos.h"
#include "platform/Janela.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Ui { class frmBack; }

// The backup dialog ("Cópia de Segurança"): copies the open BDP to a file
// the user chooses. Its mode, in the hidden label lblTipo, set by the opener
// right after showing it, says what happens when it closes, whichever way:
// "b" nothing more, "a" the open/create dialog is shown, "f" the program
// ends.
class frmBack : public Janela {
    Q_OBJECT
public:
    frmBack();
    ~frmBack() override;

    // Sets the mode ("a", "b" or "f"), right after the dialog is shown; for
    // "a", the mode the open/create dialog comes up in ("a" or "c").
    void DefineModo(const QString &modo, const QString &modoBDP = QString());
    // Another command takes the place of what the dialog waits for (another
    // BDP opened or created, or the BDP it would copy closed): the dialog
    // closes as if it had never been asked, with no copy, no exit and no
    // open/create dialog of its own.
    static void Desiste();

    static const QString TextoLabel1;   // design text of Label1

    plat::PedidoFicheiro CD;            // the file dialog's request

    void cmdLoc_Click();
    void cmdB_Click(int index);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent *e) override;

private:
    bool m_posicionada = false;
    QString m_modoBDP;
    std::unique_ptr<Ui::frmBack> ui;
};
