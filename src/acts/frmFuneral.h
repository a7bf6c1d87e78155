#pragma once
#include "core/Dono.h"
#include "core/RegistoMostrado.h"
#include "individuals/Atribuir.h"
#include "platform/Janela.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui { class frmFuneral; }

// "Cerimónia Fúnebre": the funeral of an individual (priest and his
// function, shroud, church, burial), kept on the individual's row.
class frmFuneral : public Janela, public ReceptorIndividuo, public DetentorDono, public TrabalhoPorConfirmar {
    Q_OBJECT
public:
    frmFuneral();
    ~frmFuneral() override;

    // Opens on a stored individual (one not stored yet is refused with a
    // message); an open window is only brought forward.
    static frmFuneral *Abre(qint64 nind, const QString &nome, Janela *abridor);

    bool emEdicao() const { return m_edicao; }
    bool temPorConfirmar() const override { return m_edicao; }
    QString DataReferenciaDe(short destino) const override;
    bool RecebeIndividuo(short destino, qint64 nind, const QString &nome) override;
    QList<Dono> donosDetidos() const override { return {m_dono}; }

public slots:
    void cmdE_Click();
    void cmdF_Click();
    void cmdIrpara_Click();

protected:
    void Form_Unload() override;

private:
    void mostra();
    // What the fields give, column by column.
    LinhaGuardada campos() const;
    // The edited texts fit their boxes; otherwise says which does not and
    // puts the focus on it.
    bool textosCabem(const LinhaGuardada &campos);
    void aplicaModo(bool edicao);
    // After a refused write: the deceased as stored now (closes when gone);
    // what was edited or picked stays, the rest shows as stored now.
    void recusa();
    std::unique_ptr<Ui::frmFuneral> ui;
    qint64 m_nind = 0;
    Dono m_dono;
    bool m_edicao = false;
    RegistoMostrado m_mostrado;
    // The priest picked since the funeral was shown (when any).
    Escolhidos m_escolhidos;
};
