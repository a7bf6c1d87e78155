#pragma once
#include "places/EditorLista.h"

#include <memory>

class QPushButton;
namespace Ui { class frmDistritos; }

// Districts of Portugal, by name. The number is typed when inserting;
// names carry no mark. "Concelhos" opens the municipality editor.
class frmDistritos : public EditorLista {
    Q_OBJECT
public:
    frmDistritos();
    ~frmDistritos() override;

public slots:
    void cmdConc_Click();

protected:
    std::optional<QString> codigoDigitado(const QString &texto) override;
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmDistritos> ui;
};
