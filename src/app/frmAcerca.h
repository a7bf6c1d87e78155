#pragma once
#include "platform/Janela.h"

#include <memory>

class QLabel;
class QPushButton;
namespace Ui { class frmAcerca; }

// The About box: the program's names and version, and the notice that asks
// for problem reports, with the button that opens the report form.
class frmAcerca : public Janela {
    Q_OBJECT
public:
    frmAcerca();
    ~frmAcerca() override;

    void Command1_Click();
    void cmdFechar_Click();

    // "Versão " + major + "." + minor + "." + revision of this build.
    static QString TextoVersao();

protected:
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmAcerca> ui;
};
