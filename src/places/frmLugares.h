#pragma once
#include "places/EditorLista.h"

#include <memory>

namespace Ui { class frmLugares; }

// Places (localidades) of one parish. Numbered by the window, marked "*";
// rows from the initial data can be neither altered nor deleted.
class frmLugares : public EditorLista {
    Q_OBJECT
public:
    explicit frmLugares(const QString &codParoquia);
    ~frmLugares() override;

protected:
    QString proporCodigo(const QList<DadosEditores::Registo> &linhas) override;
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmLugares> ui;
};
