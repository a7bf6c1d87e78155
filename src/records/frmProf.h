/*
 * Declares the professions window as a set of overrides of JanelaRegistos: they read the rows,
 * give each its key and grid texts, move values between a row and the fields, check them, and
 * insert, change or delete.
 */
#pragma once
#include "records/JanelaRegistos.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Ui { class frmProf; }

// "Profissões": an individual's professions, each at a reference date,
// chosen from the profession list.
class frmProf : public JanelaRegistos {
    Q_OBJECT
public:
    frmProf();
    // Has to be defined where Ui::frmProf is complete, because unique_ptr deletes the object
    // there; in this header the type is only forward-declared.
    ~frmProf() override;

    static frmProf *Abre(const Dono &dono, QWidget *abridor);

protected:
    void Form_Load() override;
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
    void donoMudou() override;

private:
    std::unique_ptr<Ui::frmProf> ui;
};
