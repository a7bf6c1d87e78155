#pragma once
#include "records/JanelaRegistos.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Ui { class frmAssinatura; }

// "Assinaturas": an individual's signatures found in documents, each with
// its date, age, level, role and the path of a document file.
class frmAssinatura : public JanelaRegistos {
    Q_OBJECT
public:
    frmAssinatura();
    ~frmAssinatura() override;

    static frmAssinatura *Abre(const Dono &dono, QWidget *abridor);

public slots:
    void cmdLocalizar_Click();
    void cmdV_Click();
    // The check that runs when the focus leaves the age box.
    void aoSairIdade();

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
    void estadoMudou() override;
    void donoMudou() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool idadeValida();
    std::unique_ptr<Ui::frmAssinatura> ui;
};
