#pragma once
#include "core/CriteriosPesquisa.h"
#include "core/Locais.h"

#include <QString>
#include <QVariant>
#include <optional>

// The search of the individual window as plain data: what the user left in
// the fields of the search form, and the date criterion of the date dialog.
struct CriteriosInd {
    QString nind;         // "Nº Ind." as typed; counts when not empty
    QString nome;         // LIKE pattern as typed; counts when not empty (blanks count)
    QString tipo;         // type code; counts when its trimmed text is not empty
    int sexo = -1;        // first selected sex option: 0 'm', 1 'f', 2 'd'; -1 none
    RefLocal localNasc;   // birth place; counts when not empty
    std::optional<int> filiacao;  // filiation code of the selected item
    RefLocal localObito;  // death place
    QString obs;          // LIKE pattern as typed; counts when its trimmed text is not empty
    std::optional<CriterioData> data;
};

// The query of a search of individuals. Rows carry nind, nome, datanasc,
// dataobito and famorig (and datacasam or nascprimfilho for the grouped
// shapes), sorted by name in Portuguese order. Empty when no criterion was
// given. Throws ErroQMB when the number is not a number.
//
// A marriage date matches when any of the individual's marriages matches;
// a first child's date is the earliest dated child over all the
// individual's families.
ConsultaSql ConsultaPesquisaInd(const CriteriosInd &c);
