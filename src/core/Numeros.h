#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// The one reader of the numbers typed in the record windows' boxes, with one
// rule per kind of box, for their field checks and their searches alike.
// Blanks around the text are ignored; only plain decimal digits are taken
// (no sign, exponent, thousands separator, currency or hexadecimal). A blank
// box gives no number: what a blank means is the caller's rule.
namespace Numeros {

// The largest number a whole-number column holds (32 bits).
inline constexpr qint64 MaximoInteiro = 2147483647;

// Digits with at most one fraction part after "." or ",": "12", "12.5",
// "12,5". A dot followed by exactly three digits ("1.500") is refused: it
// reads as a thousands separator as well.
std::optional<double> LeDecimal(const QString &texto);
// The number of an individual or a family: whole, above 0, at most
// MaximoInteiro.
std::optional<qint64> LeNumeroRegisto(const QString &texto);
// A count (a number of marriages): whole, 0 or more, at most MaximoInteiro.
std::optional<qint64> LeContagem(const QString &texto);
// An amount (a quantity, a sum of money): a decimal from 0 to maximo.
std::optional<double> LeQuantia(const QString &texto, double maximo);
// An age in years: a decimal number (a fraction too) from minimo to maximo,
// both included.
std::optional<double> LeIdade(const QString &texto, double minimo = 0, double maximo = double(MaximoInteiro));
// The oldest age a person's record takes, in years.
inline constexpr double IdadeMaxima = 130;

// A stored value as a number box shows it, in the form the readers above
// take back: decimal comma, no exponent, no thousands separator ("20,125",
// "0,0000001"). A value that is no number is shown as stored; Null as
// nothing.
QString TextoDe(const QVariant &guardado);

}
