#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// Rules of the suffrages window, free of any screen.
namespace RegrasRituais {

// The code-list category of a kind ("missa", "oficio", "esmola", as stored,
// any case and blanks); empty for any other word.
QString CategoriaDoTipo(const QString &tipolegpio);
// The largest number each box takes: a quantity, a sum of money (unit or
// total value), a number of priests.
inline constexpr double MaximoQuantidade = 100000;
inline constexpr double MaximoValor = 999999999;
inline constexpr double MaximoPadres = 1000;
// The value a number box stores: Null when blank, the number otherwise;
// nothing when the text is no number from 0 to maximo (to be refused).
std::optional<QVariant> ValorDeNumero(const QString &texto, double maximo);
// An insert needs a type or one of quantity, unit value, total value.
bool InsercaoAceite(const QString &tipo, const QString &q, const QString &vu, const QString &vtotal);

}
