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

// What an optional text box writes: the text as typed, Null when it is
// blank.
QVariant TextoOuNulo(const QString &texto);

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

// What a window showed of one stored row: the row as read and what the
// window's fields gave right after showing it. An alteration writes back,
// as stored, every field the user did not touch, and checks only the
// fields he edited.
class RegistoMostrado {
public:
    // After the fields show `guardada`; `campos` reads them column by column
    // (as CamposMostrados).
    template <class Leitura> void mostrou(const LinhaGuardada &guardada, Leitura campos)
    {
        m_guardada = guardada;
        m_campos = CamposMostrados(campos);
    }
    // Nothing shown.
    void esquece()
    {
        m_guardada.reset();
        m_campos.reset();
    }
    // The stored row shown, or nullptr.
    const LinhaGuardada *guardada() const { return m_guardada ? &*m_guardada : nullptr; }
    // `campos` with every field that still gives what it gave when the row
    // was shown holding the stored value.
    LinhaGuardada aEscrever(LinhaGuardada campos) const
    {
        if (m_guardada && m_campos)
            MantemNaoEditados(campos, *m_campos, *m_guardada);
        return campos;
    }
    // Whether the field `coluna` of `campos` is not what was shown (every
    // field is, when nothing was).
    bool editado(const LinhaGuardada &campos, const QString &coluna) const
    {
        return !m_guardada || !m_campos || !m_campos->contains(coluna) || m_campos->value(coluna) != campos.value(coluna);
    }

    // What the field `coluna` gave when the row was shown (Null when nothing was).
    QVariant campoMostrado(const QString &coluna) const { return m_campos ? m_campos->value(coluna) : QVariant(); }

private:
    std::optional<LinhaGuardada> m_guardada;
    std::optional<LinhaGuardada> m_campos;
};

// Runs a checked write. A record that changed or went since it was shown
// is reported with its message (nothing was written) and `mostraActual`
// brings the window to the record as it now is; returns false then.
// Other failures go on to the caller.
bool EscritaConferida(const std::function<void()> &escrita, const std::function<void()> &mostraActual);
