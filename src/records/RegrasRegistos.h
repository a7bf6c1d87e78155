#pragma once
#include "core/Numeros.h"

#include <QString>
#include <QVariant>
#include <optional>

// Rules of the dated-record windows that need no widget.
namespace RegrasRegistos {

inline const QString Adicionar = QStringLiteral("a&Dicionar");
inline const QString Fechar = QStringLiteral("&Fechar");
inline const QString MsgData = QStringLiteral("Deve inserir uma data válida!\r\nUtilize o formato 'DD/MM/YYYY'");
inline const QString MsgSemData = QStringLiteral("Deve indicar uma data de referência!");
inline const QString PerguntaEliminar = QStringLiteral("Tem a certeza que deseja eliminar este registo?");
inline const QString MsgOcupada =
    QStringLiteral("Termine primeiro o registo em curso nesta janela (confirme ou cancele).");

// The longest path of a document a record keeps, and the refusal of a
// longer one.
inline constexpr int MaximoCaminho = 255;
inline const QString MsgCaminhoLongo = QStringLiteral(
    "O caminho do documento tem mais de 255 caracteres; escolha um ficheiro com um caminho mais curto.");
// The characters of a text as the user counts them (a letter outside the
// basic plane, such as an emoji, is one).
int Caracteres(const QString &texto);

// What leaving the date box does.
enum class SaidaData { Vazia, Valida, Invalida };
SaidaData ClassificaData(const QString &mascara);

// An optional text in the alterations of professions and signatures: two
// blanks when blank (elsewhere a blank is Null, TextoOuNulo).
QVariant TextoOuDoisBrancos(const QString &texto);
// A stored text as a box shows it: blank is empty.
QString TextoMostrado(const QVariant &guardado);

// The grid line (0-based) to show after the line `apagada` of `linhas`
// lines was deleted: the one above, or the one below when it was the first.
// -1 when none is left.
int VizinhaAposEliminar(int apagada, int linhas);

// A height in whole centimetres, at most MaximoAltura: blank gives NULL; a
// negative or larger number or a text that is no whole number gives
// nothing (refused).
inline constexpr qint64 MaximoAltura = 300;
std::optional<QVariant> LeAltura(const QString &texto);
// An age: blank gives NULL; a number from 0 to MaximoIdade (a fraction too,
// after "," or ".") gives it; anything else gives nothing.
inline constexpr double MaximoIdade = Numeros::IdadeMaxima;
std::optional<QVariant> LeIdadeAssinatura(const QString &texto);
// A passport number: a whole number above 0.
std::optional<qint64> LeNumeroPassaporte(const QString &texto);

// The rule of the main menu's "Passaportes" on the window loaded last.
enum class AccaoPassaportes { Nada, Abre, AbreComResidencia };
AccaoPassaportes DecidePassaportes(const QString &captionUltima, bool visivel, bool activa);

}
