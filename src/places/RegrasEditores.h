#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Rules of the reference-list editors that need no screen and no BDP.
namespace RegrasEditores {

// Whether a text reads as a number (12, -3, 1,5, 2.5e3): such a text is
// not accepted as a name.
bool PareceNumero(const QString &texto);

// The next two-digit code under a parent: the parent's code and the highest
// segment among the children's codes plus one ("01" when none). Nothing
// when the highest is already 99: a code has no room for a third digit.
std::optional<QString> ProximoSegmento(const QString &codigoPai, const QStringList &codigosFilhos);
// The next zone code of a country: the country code and the highest zone
// number plus one, without leading zeros.
QString ProximaZona(const QString &codpais, const QStringList &codigosZonas);
// The next code of a code list: the highest code that is a whole number
// plus one ("1" when none); codes of other forms ("T") do not count.
QString ProximoCodigoLista(const QStringList &codigos);

// A name is one line: each line break (CR LF, CR, LF, and the other line and
// paragraph separators) becomes one space.
QString NumaLinha(const QString &texto);

// A typed district, municipality or parish number: one or two digits from
// 1 to 99, given back in two digits ("5" -> "05"); nothing otherwise.
std::optional<QString> SegmentoDigitado(const QString &texto);
// A typed country code: two letters, given back in upper case.
std::optional<QString> CodigoPaisDigitado(const QString &texto);

}
