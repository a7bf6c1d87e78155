#pragma once
#include "core/RegistoMostrado.h"
#include "platform/Janela.h"

#include <array>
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

private:
    // The form's indexed controls, in their order.
    std::array<QRadioButton *, 2> optassistente() const;   // godparent, witness
    void limpaCampos();
    std::unique_ptr<Ui::frmApadrinha> ui;
    QList<LinhaGuardada> m_linhas;
};
