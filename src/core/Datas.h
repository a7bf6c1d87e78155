#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

class Recordset;

// Dates of the program. In the BDP a date is ISO text "YYYY-MM-DD" (or
// NULL); on screen it is "dd/mm/yyyy" in a masked box whose empty text is
// "__/__/____". Every window converts through these functions.
namespace Datas {

inline const QString MascaraVazia = QStringLiteral("__/__/____");

// A masked text that holds nothing ("", "__/__/____", only blanks and
// separators).
bool Vazia(const QString &mascara);
// A complete, real calendar date in dd/mm/yyyy (no 31/02, no 00/00, year
// 1..9999).
bool Valida(const QString &mascara);
// dd/mm/yyyy to a date; an invalid QDate when the text is not a valid date.
QDate DeMascara(const QString &mascara);
// A date to dd/mm/yyyy; the empty mask for an invalid date.
QString ParaMascara(const QDate &d);
// ISO text (as read from the BDP) to a date; invalid when Null or not ISO.
QDate DeIso(const QVariant &iso);
QString ParaIso(const QDate &d);
// A value read from the BDP to the masked text ("__/__/____" when Null).
QString IsoParaMascara(const QVariant &iso);
// The masked text to the value to bind: ISO text, or NULL when the box is
// empty. A text that is neither empty nor a valid date throws ErroQMB.
QVariant MascaraParaIso(const QString &mascara);
// For summaries: dd/mm/yyyy, or "" when Null.
QString Resumo(const QVariant &iso);

}

// Whole years between two dates: days / 365, rounded half to even.
int CalculaIdade(const QDate &d1, const QDate &d2);
// The date summary of an individual's row ("  DN: dd/mm/yyyy  DO: ...").
QString DatasIndividuo(const Recordset &rs);
// Whether the individual can be alive at `referencia` (dd/mm/yyyy; see its
// rules).
bool PodeEstarVivo(double nind, const QString &referencia);
