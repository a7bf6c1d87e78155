#pragma once
#include "individuals/Atribuir.h"
#include "records/JanelaRegistos.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Ui { class frmLegados; }

// "Legados Profanos": what an individual left in a will to others, each
// bequest with its heir (picked in the individual window), the heir's
// kinship and the goods.
class frmLegados : public JanelaRegistos, public ReceptorIndividuo {
    Q_OBJECT
public:
    frmLegados();
    ~frmLegados() override;

    static frmLegados *Abre(const Dono &dono, QWidget *abridor);

    bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) override;

public slots:
    void cmdIrpara_Click();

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
    void estadoMudou() override;
    void Form_Unload() override;

private:
    std::unique_ptr<Ui::frmLegados> ui;
    Escolhidos escolhidos() const;
    // The heir picked since the command began (when any).
    Escolhidos m_escolhidos;
};
