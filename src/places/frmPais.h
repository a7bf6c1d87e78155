#pragma once
#include "places/EditorLista.h"

#include <memory>

class QPushButton;
namespace Ui { class frmPais; }

// Countries: every row of pais, by name. The code (two letters) is typed
// when inserting; names carry no mark. "Distritos" and "Zonas" open the
// editors below, the zone editor on the country shown.
class frmPais : public EditorLista {
    Q_OBJECT
public:
    frmPais();
    ~frmPais() override;

public slots:
    void cmdDist_Click();
    void cmdZonas_Click();

protected:
    std::optional<QString> codigoDigitado(const QString &texto) override;
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmPais> ui;
};
