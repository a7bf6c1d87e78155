#pragma once
#include "platform/Janela.h"

#include <QAction>
#include <QPointer>
#include <QMenu>
#include <QStringList>
#include <memory>

class QMdiArea;
class QMenuBar;
class QStatusBar;
namespace Ui { class frmQMB; }

// The main window: the frame that holds the menus, the status bar and every
// other window of the program. Its caption and the availability of the
// record menus tell whether a BDP is on show.
class frmQMB : public Janela {
    Q_OBJECT
public:
    // argumentos: the command line after the program's name.
    explicit frmQMB(const QStringList &argumentos = {});
    ~frmQMB() override;

    static const QString TituloBase;     // "QMB - Quembra"
    static const QString TituloDesenho;  // "  QMB - Quembra"
    static QString TituloComBDP(const QString &paroquia);
    // The status bar's text at design and the build stamp appended to it.
    static QString CarimboVersao();

    // Switches the three record menus (Indivíduos, Famílias, Manutenção).
    void setMenusRegisto(bool activos);
    bool menusRegistoActivos() const;

    // Menu handlers.
    void mnuAbrir_Click();
    void MnuNova_Click();
    void mnuEditInd_Click();
    void mnuEditFam_Click();
    void mnuPass_Click();
    // The rule of "Passaportes" on the window loaded last.
    void AbrePassaportes();
    void mnuLocPar_Click();
    void mnuConcelhos_Click();
    void mnuPaises_Click();
    void mnuCInfo_Click();
    void mnuCProf_Click();
    void mnuBack_Click();
    void mnuComo_Click();
    void mnuTut_Click();
    void mnuAcerca_Click();
    void mnuRelInd_Click();
    // Whether the individual sheet can be made: the individual window shows
    // an individual.
    bool fichaIndividualDisponivel() const;
    void mnupais_Click();
    void mnuProf_Click();
    void mnuCategorias_Click();
    void mnuSair_Click();

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void closeEvent(QCloseEvent *e) override;

private:
    void abrirOuCriar(const QString &modo);
    std::unique_ptr<Ui::frmQMB> ui;
    QString m_linhaComandos;
};
