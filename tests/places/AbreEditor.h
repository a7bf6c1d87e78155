/*
 * Builds the editor for a window name, hands it to Janelas and shows it, so that table-driven
 * tests can treat the editors alike through their base class.
 */
#pragma once
// Opens a reference-list editor of the place tests' fixture (FixtureLocais.h)
// by its window name, on the parents the fixture holds.
#include "places/frmConcelhos.h"
#include "places/frmDistritos.h"
#include "places/frmFreguesias.h"
#include "places/frmInfo.h"
#include "places/frmLugares.h"
#include "places/frmPais.h"
#include "places/frmProfissao.h"
#include "places/frmSitios.h"
#include "places/frmZona.h"

inline EditorLista *abreEditor(const QString &nome)
{
    // nome must be one of the names compared below.
    EditorLista *e = nullptr;
    if (nome == "frmLugares")
        e = new frmLugares("160302");
    else if (nome == "frmSitios")
        e = new frmSitios("16030201");
    else if (nome == "frmZona")
        e = new frmZona("XY");
    else if (nome == "frmPais")
        e = new frmPais();
    else if (nome == "frmInfo")
        e = new frmInfo();
    else if (nome == "frmProfissao")
        e = new frmProfissao();
    else if (nome == "frmDistritos")
        e = new frmDistritos();
    else if (nome == "frmConcelhos")
        e = new frmConcelhos();
    else if (nome == "frmFreguesias")
        e = new frmFreguesias({{"0706", "Montemor-o-Novo"}, {"1603", "Melgaço"}}, "0706");
    // Registered before it is shown, so that Janelas can find it by name and unload it in
    // cleanup().
    Janelas::regista(e);
    e->Mostrar();
    // This editor works on one category at a time; the tests start from Sacra.
    if (auto *i = qobject_cast<frmInfo *>(e))
        i->EscolheCategoria("Sacra");
    return e;
}
