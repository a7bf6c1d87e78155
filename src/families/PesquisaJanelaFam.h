#pragma once
#include "families/PesquisaFam.h"
#include "results/frmResult.h"

#include <QObject>

class frmFam;

// What the family window's search reads and shows, kept beside the window
// (the search's steps are JanelaFicha's): its criteria, "Datas" and the
// results window's calls back.
class PesquisaJanelaFam : public QObject, public ReceptorResultado {
    Q_OBJECT
public:
    explicit PesquisaJanelaFam(frmFam *janela);

    // The query of the criteria typed and of the date dialog.
    ConsultaSql Consulta() const;
    // The result of a search on show.
    void MostraResultado(Recordset &rs);
    void cmdLocDat_Click();

    // The criteria left in the fields (the date dialog is not read).
    CriteriosFam CriteriosDosCampos() const;

    void MostraEscolhido(qint64 chave) override;
    Casal CasalMostrado() const override;
    void TerminaResultado(Fim fim, qint64 chave) override;

private:
    void desligaRegisto();
    frmFam *f;
};
