#pragma once
#include "places/EditorLista.h"

#include <memory>

class QComboBox;
class QPushButton;
namespace Ui { class frmConcelhos; }

// Municipalities of the district chosen in the window's own combo, by
// name. The number is typed when inserting; names carry no mark and are
// unique within their district. "Freguesias" opens the parish editor on the
// municipalities listed here.
class frmConcelhos : public EditorLista {
    Q_OBJECT
public:
    frmConcelhos();
    ~frmConcelhos() override;
    bool EscolheDistrito(const QString &coddistrito);

public slots:
    void cmdFreg_Click();

protected:
    void Form_Load() override;
    std::optional<QString> codigoDigitado(const QString &texto) override;
    bool podeInserir() const override { return !m_pai.isEmpty(); }
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmConcelhos> ui;
};
