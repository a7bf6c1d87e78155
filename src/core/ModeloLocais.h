#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The seven-level place hierarchy: its tables and columns, its code scheme,
// the working list (prioridade) and the user mark. No widget here: the
// picker, the editors and the shared place procedures all use it.
//
// Codes: a district is two digits; every lower level is its parent's code
// followed by its own two-digit segment (municipality 4, parish 6, place 8,
// site 10 digits). A zone is its country's code followed by the zone number
// in decimal, without leading zeros ("XY5", "XY12"). Codes are text.
namespace ModeloLocais {

enum class Nivel { Pais, Zona, Distrito, Concelho, Paroquia, Lugar, Sitio };

// Fixed description of one level; the only source of table and column names
// that the place queries put into SQL text.
struct DefNivel {
    Nivel nivel;
    QChar letra;            // P Z D C F L S
    QString tabela;
    QString colCodigo;
    QString colNome;
    QString colPai;         // empty for countries
    bool aceitaMarca;       // the name may carry the user mark "*"
};

const DefNivel &Def(Nivel n);
// The level of a kind letter (blanks trimmed, any case); nullptr for an
// empty text or a letter that is none of the seven.
const DefNivel *DefDaLetra(const QString &letra);

// Levels in the order the record windows' combos list the working list
// (sites first) and in the order the picker's list loads it (countries first).
const QList<Nivel> &OrdemCombos();
const QList<Nivel> &OrdemLista();

// The user mark written in front of names made or changed by the user.
inline const QString MarcaUtilizador = QStringLiteral("*");
// The name with every "*" removed.
QString TiraMarca(const QString &nome);

// Two-digit segment: 7 -> "07". Throws ErroQMB outside 0..99 (a code has no
// room for a third digit).
QString Segmento(int numero);
// A district-down code from its segments, district first.
QString CompoeCodigo(const QList<int> &segmentos);
// The segment of a level read back from a code at its fixed position
// (1 district .. 5 site) as a number; -1 when the code is too short or the
// two characters are not digits.
int LeSegmento(const QString &codigo, int posicao);
// A zone's number: the code from its third character (at most five
// characters) as a number; -1 when that is not a number.
int NumeroZona(const QString &codzona);
// A zone's code: the country code followed by the number in decimal.
QString CodigoZona(const QString &codpais, int numero);
// The code of the parent of a place of the given level ("PT" for districts;
// a zone's parent needs its row, so it gives "").
QString CodigoPai(Nivel n, const QString &codigo);

// A row of a place table: code and name as stored.
struct Linha {
    QString codigo;
    QString nome;
    Nivel nivel;
    QChar letra() const { return Def(nivel).letra; }
};

// The name of a place as stored, or nothing when no row has that code.
// A Null name reads as "".
std::optional<QString> ProcuraNome(Nivel n, const QString &codigo);
// The rows of one level whose parent column holds the parent's code
// (countries and districts: every row).
QList<Linha> Filhos(Nivel n, const QString &codigoPai = QString());
// Every country.
QList<Linha> Paises();
// The working list (prioridade <> 0; 1 and 2 alike, Null not listed) of the
// given levels in that order, names as stored, each level ordered by name.
QList<Linha> ListaTrabalho(const QList<Nivel> &ordem);
// Sets prioridade on the row of a place; the rows changed (0 when no row
// has that code).
int DefinePrioridade(Nivel n, const QString &codigo, int prioridade);
// Marks the BDP's own parish (prioridade 2).
int MarcaParoquiaDaBdp(const QString &codparoquia);

}
