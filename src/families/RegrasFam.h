#pragma once
#include "families/DadosFam.h"
#include "core/Numeros.h"

#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Rules of the family window that need no widget: the values a field may
// hold, the checks of a confirmation in their fixed order, how the spouse
// rows fill the two slots and the spouse summary.
namespace RegrasFam {

inline const QString MsgSemConjuges = QStringLiteral("Deve inserir pelo menos um dos elementos da família!");
inline const QString MsgSituacao = QStringLiteral("Deve especificar a situação da família!");
inline const QString MsgTipo = QStringLiteral("Deve especificar o tipo de família!");
inline const QString MsgData = QStringLiteral("Deve inserir uma data válida!\r\nUtilize o formato 'DD/MM/YYYY'");
inline const QString MsgIdade = QStringLiteral("Deve inserir uma idade válida!");
inline const QString MsgNumCasam = QStringLiteral("Deve inserir um número maior ou igual a 0!");
inline const QString MsgIdadeInteira = QStringLiteral("Deve inserir a idade em anos inteiros, sem casas decimais!");
inline const QString MsgNumCasamInteiro = QStringLiteral("Deve inserir um número inteiro de 0 a 20!");
inline const QString MsgPaiInexistente = QStringLiteral("O número do pai não corresponde a nenhum indivíduo!");
inline const QString MsgMaeInexistente = QStringLiteral("O número da mãe não corresponde a nenhum indivíduo!");
inline const QString MsgMesmoIndividuo = QStringLiteral("O pai e a mãe não podem ser o mesmo indivíduo!");
inline const QString MsgSexoPai = QStringLiteral("Deve seleccionar um indivíduo de sexo masculino!");
inline const QString MsgSexoMae = QStringLiteral("Deve seleccionar um indivíduo de sexo feminino!");

// An individual's number (Numeros::LeNumeroRegisto).
std::optional<qint64> LeNumeroIndividuo(const QString &texto);
// A spouse's age at the marriage and number of marriages are kept in whole
// numbers: a fraction is refused, never rounded.
inline constexpr qint64 IdadeMinima = 13, IdadeMaxima = 120;
inline constexpr qint64 MaximoCasamentos = 20;
// Age at the marriage: empty, or a whole number from 13 to 120. The
// message that refuses the text, or nothing when it is accepted.
std::optional<QString> RecusaIdade(const QString &texto);
// Number of marriages: empty, or a whole number from 0 to 20.
std::optional<QString> RecusaNumCasam(const QString &texto);
// The value each box writes: Null when empty, else the whole number; a text
// refused above stays as typed, for the checks to refuse (or, left
// untouched, to be written back as stored).
QVariant ValorIdade(const QString &texto);
QVariant ValorNumCasam(const QString &texto);
// An age or a number of marriages as its box shows it: nothing for Null or
// 0 (not recorded), any other value in the form the box reads back.
QString TextoConjuge(const QVariant &guardado);

// Slot of a spouse by sex: "m" the husband, any other non-empty value the
// wife, empty or Null not shown.
enum class Slot { Pai, Mae, Nenhum };
Slot SlotPorSexo(const QVariant &sexo);

// The spouse rows on screen. The first row is always read, the second only
// when there are exactly two; a slot filled twice takes the later row whole.
struct Slots {
    std::optional<DadosFam::LinhaConjuge> pai, mae;
};
Slots DistribuiConjuges(const QList<DadosFam::LinhaConjuge> &linhas);

// "N  -  DN: dd/mm/yyyy (P)  -  DO: dd/mm/yyyy", "????" for a missing date,
// the place part only when the place has a name; the tooltip is the same
// without the name.
QString DicaConjuge(const QVariant &datanasc, const QString &local, const QVariant &dataobito);
QString ResumoConjuge(const QString &nome, const QVariant &datanasc, const QString &local,
                      const QVariant &dataobito);

// A date box's text: nothing typed, not a date, or a valid date.
enum class EstadoData { Vazia, Invalida, Valida };
EstadoData ClassificaData(const QString &texto);
// Whether leaving the marriage date with a valid date puts the parish in
// the place: only when the box was empty on entry.
bool ParoquiaPorOmissao(const QString &dataAnterior);

// What "Data Fixa?" writes beside the marriage date written (`data`: Null,
// or blank, when there is none), in an insert and in an alteration alike: 1
// only beside a date with the box ticked, else 0.
int DataFixaAGravar(bool marcada, const QVariant &data);

// The boxes a confirmation reads, as typed.
struct Entrada {
    QString pnind, snind;      // spouse numbers
    QString situacao, tipo;    // combo texts
    QString data, inicio, fim; // date boxes (masked text)
    QString idade1, idade2, nc1, nc2;
    // The boxes (by objectName) that still show what is stored: they are
    // written back as stored and not checked.
    QSet<QString> intactos;
};
// A refused confirmation: the message and the objectName of the box at fault
// ("" when none in particular).
struct Recusa {
    QString mensagem;
    QString campo;
};
// Sex of an individual, or nullopt when there is no individual with that
// number.
using SexoDe = std::function<std::optional<QString>(qint64)>;
// The checks of a confirmation, in their fixed order; the first that fails.
std::optional<Recusa> VerificaConfirmacao(const Entrada &e, const SexoDe &sexoDe);

}
