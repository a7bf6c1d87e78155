#pragma once
#include "places/EditorLista.h"

#include <memory>

namespace Ui { class frmZona; }
class QComboBox;

// Zones of one country, each with a type from the code list "TipZo".
// Numbered by the window, marked "*"; rows from the initial data can be
// altered (then marked) but not deleted.
class frmZona : public EditorLista {
    Q_OBJECT
public:
    explicit frmZona(const QString &codPais);
    ~frmZona() override;
    // Fills the type list again, keeping the type shown.
    void PreencheTipos();

protected:
    QString proporCodigo(const QList<DadosEditores::Registo> &linhas) override;
    QString validaExtra() override;
    void mostraExtra(const DadosEditores::Registo *r) override;
    void leExtra(DadosEditores::Registo &r) override;
    void emComando(bool emCurso) override;
    QString celulaExtra(const DadosEditores::Registo &r) override;
    void anunciaMudanca() override;
    void Form_Load() override;

private:
    std::unique_ptr<Ui::frmZona> ui;
};
