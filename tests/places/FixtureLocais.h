/*
 * Fills a test database with a few rows for each level, from country down to site. Below the
 * district each code starts with its parent's: 16, 1603, 160302, 16030201, 1603020101. The tests
 * depend on these exact codes and names for the next free number, the duplicate checks and the row
 * counts, so a new row here can change their results.
 */
#pragma once
// Fixture of the place tests: a small hierarchy with Portugal down to
// sites, a country with zones, user-marked names and names with hyphens.
#include "BdpTeste.h"

// Call it once for each new database, as a second run would insert the same codes again. Parents
// are inserted before their children.
inline void fixtureLocais(BdpTeste &bdp)
{
    // The asterisk that marks a user's name is stored in the name itself.
    bdp.executa({
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('PT', 'Portugal', 1)",
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('XY', 'Xilândia', 0)",
        "INSERT INTO pais (codpais, nomepais, prioridade) VALUES ('ES', 'Espanha', 0)",
        "INSERT INTO zonapais (codzona, nomezona, codpais, prioridade) VALUES ('XY1', 'Norte', 'XY', 0)",
        "INSERT INTO zonapais (codzona, nomezona, codpais, prioridade) VALUES ('XY12', '*Sul-Este', 'XY', 1)",
        "INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('07', 'Évora', 'PT', 0)",
        "INSERT INTO distrito (coddistrito, nomedistrito, codpais, prioridade) VALUES ('16', 'Viana do Castelo', 'PT', NULL)",
        "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('0706', 'Montemor-o-Novo', '07', 1)",
        "INSERT INTO concelho (codconcelho, nomeconcelho, coddistrito, prioridade) VALUES ('1603', 'Melgaço', '16', 0)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('070601', 'Cortiçadas', '0706', 0)",
        "INSERT INTO paroquia (codparoquia, nomeparoquia, codconcelho, prioridade) VALUES ('160302', 'Cristóval', '1603', 2)",
        "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('16030201', 'Vila', '160302', 1)",
        "INSERT INTO lugar (codlugar, nomelugar, codparoquia, prioridade) VALUES ('16030202', '*Casal-de-Cima', '160302', 1)",
        "INSERT INTO sitio (codsitio, nomesitio, codlugar, prioridade) VALUES ('1603020101', 'Castelo', '16030201', 0)",
        "INSERT INTO sitio (codsitio, nomesitio, codlugar, prioridade) VALUES ('1603020102', '*Adro *velho', '16030201', 1)",
    });
}

