#pragma once
#include "places/EditorLista.h"

#include <QSet>
#include <memory>

class QComboBox;
namespace Ui { class frmInfo; }

// The code lists (infocomplementar), one category at a time. Codes are
// numbered by the window; rows from the initial data can be neither altered
// nor deleted. Closes only through "&Fechar"; on unload the windows that
// offer the changed categories refill them.
class frmInfo : public EditorLista {
    Q_OBJECT
public:
    frmInfo();
    ~frmInfo() override;
    // Chooses a category by its code (as the user would).
    bool EscolheCategoria(const QString &codcat);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    QString proporCodigo(const QList<DadosEditores::Registo> &linhas) override;
    bool podeInserir() const override { return !m_pai.isEmpty(); }

private:
    void cmbCat_Click();
    void mostraUltima();
    std::unique_ptr<Ui::frmInfo> ui;
    QSet<QString> m_categoriasMudadas;
};
