#pragma once
#include "platform/Janela.h"

#include <QPointer>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class frmLocalizacao;
namespace Ui { class frmPesq; }

// "Pesquisa de Locais": finds places by a piece of their name across the
// levels ticked and, when a result is clicked, chooses that place in the
// picker's combos, level by level. Writes nothing. Opened by the picker,
// which stays disabled until this window unloads.
class frmPesq : public Janela {
    Q_OBJECT
public:
    explicit frmPesq(frmLocalizacao *seletor);
    ~frmPesq() override;

public slots:
    void cmdLoc_Click();
    void chkLoc_Click();
    void LV_Click();

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The form's indexed controls, in their order.
    std::array<QCheckBox *, 8> chkLoc() const;   // 0 "Todos", 1..7 the levels, country first
    std::unique_ptr<Ui::frmPesq> ui;
    QPointer<frmLocalizacao> m_seletor;
    bool m_posicionada = false;
};
