#pragma once
#include "places/EditorLista.h"

#include <QPair>
#include <memory>

class QComboBox;
class QPushButton;
namespace Ui { class frmFreguesias; }

// Parishes of the municipality chosen in the window's own combo, which
// offers the municipalities the municipality editor listed when this window
// opened. The number is typed when inserting; names carry no mark and are
// unique within their municipality. "Localidades" opens the place editor on
// the parish shown.
class frmFreguesias : public EditorLista {
    Q_OBJECT
public:
    // concelhos: code and name of each municipality offered; actual the
    // one to start on ("" for none).
    frmFreguesias(const QList<QPair<QString, QString>> &concelhos, const QString &actual);
    ~frmFreguesias() override;

public slots:
    void cmdLug_Click();

protected:
    std::optional<QString> codigoDigitado(const QString &texto) override;
    bool podeInserir() const override { return !m_pai.isEmpty(); }
    void anunciaMudanca() override;

private:
    std::unique_ptr<Ui::frmFreguesias> ui;
};
