#pragma once
#include "places/PedidoLocal.h"
#include "records/JanelaRegistos.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Ui { class frmResid; }

// "Residências": the residences of one individual or one family, each where
// the owner lived at a reference date.
class frmResid : public JanelaRegistos, public ReceptorLocal {
    Q_OBJECT
public:
    frmResid();
    ~frmResid() override;

    // The residence's place chosen in the place picker.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override;
    void LocaisMudaram() override;
    // The place in the window's box.
    QString localMostrado() const;

    // Opens (or brings forward) the window on an owner; `abridor` is
    // disabled while it lists that owner's residences.
    static frmResid *Abre(const Dono &dono, QWidget *abridor);

public slots:
    void cmdLoc_Click();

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
    std::unique_ptr<Ui::frmResid> ui;
};
