#pragma once
#include "results/ModeloResultado.h"
#include "platform/Janela.h"

#include <QPointer>
#include <memory>

class Recordset;
namespace Ui {
class frmResult;
}

// The searching window as the results window drives it. The results
// window knows nothing else of the record windows.
class ReceptorResultado {
public:
    enum class Fim { Ok, Terminar, Cancelar };
    struct Casal {
        QString nindPai, nomePai, nindMae, nomeMae;
    };
    virtual ~ReceptorResultado() = default;
    // A row was chosen: show that record (from the search result).
    virtual void MostraEscolhido(qint64 chave) = 0;
    // The couple the family window shows now, for the couple's tree.
    virtual Casal CasalMostrado() const { return {}; }
    // "&OK" (chave: the chosen row's key), "&Terminar" or "&Cancelar". The
    // results window unloads itself afterwards.
    virtual void TerminaResultado(Fim fim, qint64 chave) = 0;
};

// The results of a search: the rows found, the ancestry tree of the chosen
// one, its professions or residences, and the three ends of the search.
// Its mode comes from the caller; the caption only shows it.
class frmResult : public Janela {
    Q_OBJECT
public:
    frmResult();
    ~frmResult() override;

    // A search that found rows: a fresh window (any earlier one is
    // unloaded) filled from the result and shown on its first row. `dono`
    // is the receiver's object: when it goes, the window stops calling it.
    static frmResult *Abre(ModoResultado modo, const Recordset &resultado, ReceptorResultado *receptor,
                           QObject *dono);

    // Places the window with its right edge `margemTwips` from the right of
    // the frame (or screen) and its top at `topo` pixels.
    void EncostaADireita(int margemTwips, int topo);

    ModoResultado modo() const { return m_modo; }
    ModeloResultado *modelo() const { return m_modelo; }
    // The key of the grid's current row (0 when none).
    qint64 chaveActual() const;

    // Lays out and fills the grid from a search result; the first row
    // becomes current.
    void PreencheFG(const Recordset &resultado);
    // The ancestors of the individual of the current row.
    void PreencheArvore();
    // The couple the family window shows, each with his or her parents.
    void PreencheArvoreFam();
    // "i": the professions of the current row's individual; "f": the
    // residences of its family; anything else empties the list.
    void Dados(const QString &Tipo);

    // Choosing a grid row (by mouse or keyboard).
    void dtgProf_Escolhe(int linha);
    void cmdOk_Click();
    void cmdT_Click();
    void cmdFechar_Click();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void termina(ReceptorResultado::Fim fim);
    ReceptorResultado *receptor() const { return m_dono ? m_receptor : nullptr; }
    void larguras();

    std::unique_ptr<Ui::frmResult> ui;
    ModeloResultado *m_modelo;
    ModoResultado m_modo = ModoResultado::Individuos;
    ReceptorResultado *m_receptor = nullptr;
    QPointer<QObject> m_dono;
    bool m_aEncher = false;
};
