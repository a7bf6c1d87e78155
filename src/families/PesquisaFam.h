#pragma once
#include "core/CriteriosPesquisa.h"
#include "core/Locais.h"

#include <QString>
#include <optional>

// The search of the family window as plain data: what the user left in the
// fields of the search form, and the date criterion of the date dialog.
struct CriteriosFam {
    QString nfamilia;              // "Nº. Fam" as typed; counts when not empty
    std::optional<int> situacao;   // family situation code of the selected item
    QString tipo;                  // couple type; counts when its trimmed text is not empty
    QString pai;                   // husband's name, LIKE pattern as typed; counts when trimmed not empty
    QString mae;                   // wife's name, likewise
    RefLocal local;                // marriage place
    QString obs;                   // LIKE pattern; counts when trimmed not empty
    std::optional<CriterioData> data;  // only marriage and first child count
};

// The query of a search of families. Rows carry nfamilia, tipocasal and
// datacasam (and nascprimfilho for the first-child shape). Empty when no
// criterion was given. Throws ErroQMB when the number is not a number.
ConsultaSql ConsultaPesquisaFam(const CriteriosFam &c);
