#pragma once
#include "places/EditorLista.h"

#include <memory>

namespace Ui { class frmSitios; }

// Sites of one place. Numbered by the window, marked "*"; rows from the
// initial data can be altered (then marked) but not deleted. A confirmed
// insert starts the next one.
class frmSitios : public EditorLista {
    Q_OBJECT
public:
    explicit frmSitios(const QString &codLugar);
    ~frmSitios() override;

protected:
    QString proporCodigo(const QList<DadosEditores::Registo> &linhas) override;
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmSitios> ui;
};
