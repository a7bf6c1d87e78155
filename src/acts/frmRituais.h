#pragma once
#include "records/JanelaRegistos.h"

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace Ui { class frmRituais; }

// "Sufrágios": the masses, offices and alms ordered at an individual's
// death, each with its type, quantity, values in one currency, priests,
// destination and notes.
class frmRituais : public JanelaRegistos {
    Q_OBJECT
public:
    frmRituais();
    ~frmRituais() override;

    static frmRituais *Abre(const Dono &dono, QWidget *abridor);

    // The type list of a kind (0 mass, 1 office, 2 alms; -1 none).
    void PreencheTipos(int indice);
    // The check of a number box as the focus leaves it; false when refused.
    bool confereNumero(QLineEdit *caixa);
    double maximoDe(const QLineEdit *caixa) const;
    // The column a number box writes.
    QString colunaDe(const QLineEdit *caixa) const;

protected:
    QList<LinhaGuardada> leLinhas() override;
    QVariant chave(const LinhaGuardada &l) const override;
    QStringList cabecalhos() const override;
    QList<int> largurasTwips() const override;
    QStringList textosLinha(const LinhaGuardada &l) const override;
    void limpaCampos() override;
    void mostraCampos(const LinhaGuardada &l) override;
    bool valida(Estado comando) override;
    QVariant insere() override;
    QVariant altera(const LinhaGuardada &mostrada) override;
    LinhaGuardada camposAEscrever() const override;
    void elimina(const LinhaGuardada &mostrada) override;
    QWidget *primeiroCampo() const override;
    void donoMudou() override;

private:
    // The form's indexed controls, in their order.
    std::array<QRadioButton *, 3> optLeg() const;   // mass, office, alms
    std::array<QComboBox *, 2> cmbMoeda() const;   // unit value, total value
    int indiceTipo() const;
    std::unique_ptr<Ui::frmRituais> ui;
    QString m_categoria;
};
