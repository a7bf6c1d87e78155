#pragma once
#include "results/ModeloDatas.h"
#include "platform/Janela.h"

#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class QButtonGroup;
namespace Ui {
class frmDatas;
}

// The date-criteria dialog, one for both searching windows. It holds the
// choice only; the searching window reads it (and unloads it) when its
// search is confirmed. The opener is kept explicitly, so the dialog always
// gives back the window that showed it.
class frmDatas : public Janela {
    Q_OBJECT
public:
    frmDatas();
    ~frmDatas() override;

    // "Datas" of a searching window: loads the dialog (or brings back the
    // one kept after "OK", with its choices), offers the options of that
    // window, and disables the window while the dialog is active.
    static frmDatas *Abre(AberturaDatas quem, Janela *janela);
    // The confirmation of a search: the criterion the loaded dialog holds
    // for that window, and the dialog unloaded. Nothing when not loaded.
    static std::optional<CriterioData> LePelaPesquisa(AberturaDatas quem);

    const ControloDatas &controlo() const { return m_c; }

    void cmdOk_Click();
    void cmdC_Click();
    void optTData_Click(int indice);

protected:
    void Form_Unload() override;

private:
    void mostraEstado();
    void leEstado();
    void aplicaActivas();

    std::unique_ptr<Ui::frmDatas> ui;
    QButtonGroup *m_optData;
    QButtonGroup *m_optTData;
    ControloDatas m_c;
    std::array<QPointer<Janela>, 2> m_janelas;
};
