#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include "platform/ErroQMB.h"

#include <functional>
#include <optional>

// What a record window showed, kept so that an alteration is checked
// against it and never writes back what the window could not show.
// Numbers are reused after a delete, so a number alone never proves that
// a row is the one the window showed: its stored values are compared too.

// A stored row: column -> value as read.
using LinhaGuardada = QHash<QString, QVariant>;

// The first row of a query (bound parameters), or an empty row when none.
LinhaGuardada LeLinhaGuardada(const QString &sql, const QVariantList &params);

// Every row of a query, in its order.
QList<LinhaGuardada> LeLinhasGuardadas(const QString &sql, const QVariantList &params);

// Inside the write's transaction, with the record read again: throws
// ErroQMB (RegistoMudou) with `eliminado` when it is gone, with `alterado`
// when it differs from what the window showed.
void ConfereMostrado(bool existe, bool igual, const QString &eliminado, const QString &alterado);

// The value an alteration writes for a field: the stored value when the
// field still holds what it held when the record was shown (a value the
// window could not show, or shows shortened, is not the user's edit).
QVariant ValorAEscrever(const QVariant &novo, const QVariant &naJanela, const QVariant &guardado);

// ValorAEscrever for every column of `novos` that the window showed.
void MantemNaoEditados(QHash<QString, QVariant> &novos, const QHash<QString, QVariant> &naJanela,
                       const LinhaGuardada &guardada);

// What a window's fields give for the record just shown, to compare with
// at confirmation; nothing when a stored value no box can take (an age
// that is no number) makes reading them fail: the checks refuse it then.
template <class Leitura>
auto CamposMostrados(Leitura le) -> std::optional<decltype(le())>
{
    try {
        return le();
    } catch (const ErroQMB &) {
        return std::nullopt;
    }
}

// Runs a checked write. A record that changed or went since it was shown
// is reported with its message (nothing was written) and `mostraActual`
// brings the window to the record as it now is; returns false then.
// Other failures go on to the caller.
bool EscritaConferida(const std::function<void()> &escrita, const std::function<void()> &mostraActual);
