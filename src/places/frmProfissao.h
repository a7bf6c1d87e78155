#pragma once
#include "places/EditorLista.h"

#include <memory>

namespace Ui { class frmProfissao; }

// The profession list. Codes are the highest plus one; every profession
// can be altered, and deleted while no dated profession uses it. Closes
// only through "&Fechar"; on unload the windows that offer professions
// refill them.
class frmProfissao : public EditorLista {
    Q_OBJECT
public:
    frmProfissao();
    ~frmProfissao() override;

protected:
    QString proporCodigo(const QList<DadosEditores::Registo> &linhas) override;
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmProfissao> ui;
};
