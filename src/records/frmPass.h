#pragma once
#include "places/PedidoLocal.h"
#include "records/JanelaRegistos.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace Ui { class frmPass; }

// "Passaportes": an individual's passports (keyed by the number typed) and
// physical traits (stature, height, other characteristics). Opened only by
// the main menu; disables no window; its close box is refused.
class frmPass : public JanelaRegistos, public ReceptorLocal {
    Q_OBJECT
public:
    frmPass();
    ~frmPass() override;

    // The destination chosen in the place picker.
    void RecebeLocal(short origem, const QString &nome, const QString &tipo, const QString &codigo) override;
    void LocaisMudaram() override;

    // Opens on the owner; `quemAbriu` (which stays usable) gets the work back
    // when the window closes.
    static frmPass *Abre(const Dono &dono, Janela *quemAbriu = nullptr);
    bool ocupada() const override;
    // Adds a place item at the end of the destinations, not selected.
    void JuntaDestino(const QString &item);

    static inline const QString Editar = QStringLiteral("ed&Itar");
    static inline const QString ConfCanc = QStringLiteral("&Conf./Canc.");

public slots:
    void cmdLoc_Click();
    void cmdE_Click();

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
    QWidget *primeiroCampo() const override;
    void donoMudou() override;

private:
    // The traits as stored and as the fields gave them when shown.
    LinhaGuardada m_tracos, m_tracosMostrados;
    qint64 m_tracosDe = 0;   // the owner whose traits are shown
    void mostraTracos();
    LinhaGuardada tracosNosCampos() const;
    // The passport number the box gives (its text when it is none).
    QVariant numeroNaCaixa() const;
    void modoTracos(bool edicao);
    std::unique_ptr<Ui::frmPass> ui;
};
