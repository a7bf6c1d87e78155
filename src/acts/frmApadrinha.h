#pragma once
#include "core/RegistoMostrado.h"
#include "platform/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class MaskEdBox;

namespace Ui { class frmApadrinha; }
namespace Actos { struct CamposParticipante; }

// "Lista de Apadrinhamentos": the baptisms and marriages an individual stood
// at as godparent or witness, by date. It only reads.
class frmApadrinha : public Janela {
    Q_OBJECT
public:
    frmApadrinha();
    ~frmApadrinha() override;

    static frmApadrinha *Abre(qint64 nind, const QString &nome, Janela *abridor);

public slots:
    void EscolheLinha(int linha);

protected:
    bool event(QEvent *e) override;

private:
    // The list as the BDP now has it, the line chosen kept when still there.
    void recarrega();
    static QString chaveDe(const LinhaGuardada &l);
    qint64 m_nind = 0;
    Actos::CamposParticipante camposParticipante() const;
    void limpaCampos();
    std::unique_ptr<Ui::frmApadrinha> ui;
    QList<LinhaGuardada> m_linhas;
};
