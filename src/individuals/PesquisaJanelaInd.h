#pragma once
#include "individuals/PesquisaInd.h"
#include "results/frmResult.h"

#include <QObject>

class frmInd;

// What the individual window's search reads and shows, and its tree
// buttons, kept beside the window (the search's steps are JanelaFicha's):
// its criteria, "Datas", the results window's calls back, "ar&V." and
// "con&Juge".
class PesquisaJanelaInd : public QObject, public ReceptorResultado {
    Q_OBJECT
public:
    inline static const QString MsgSemConjuge = QStringLiteral("Não existe informação sobre o conjuge.");

    explicit PesquisaJanelaInd(frmInd *janela);

    // The query of the criteria typed and of the date dialog.
    ConsultaSql Consulta() const;
    // The result of a search on show.
    void MostraResultado(Recordset &rs);
    void cmdLocDat_Click();
    // "ar&V." and "con&Juge".
    void cmdArvore_Click();
    void Command1_Click();

    // The criteria left in the fields (the date dialog is not read).
    CriteriosInd CriteriosDosCampos() const;

    void MostraEscolhido(qint64 chave) override;
    void TerminaResultado(Fim fim, qint64 chave) override;

private:
    frmInd *f;
};
