#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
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

// The text a refused box shows again: what it showed of the stored record
// (`mostrado`) when it is a value the box takes (`aceita`); "" otherwise
// (nothing was shown, as in an insert, or the stored value is one the box
// cannot show), which empties the box. A refusal never costs what is stored.
QString TextoARepor(const QString &mostrado, const std::function<bool(const QString &)> &aceita);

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

// A stored yes/no as its box shows it: yes when it is a number other than
// 0, whatever its size, as SQL reads it; Null (never set), 0 and a text that
// is no number are no.
bool SimGuardado(const QVariant &guardado);

// A date and its "Data Fixa?" box: `fixa` is the column the box writes;
// `caixa` a field of the window's own that gives the box as the user sees
// it; `regra` the window's rule for the flag written, given the box and the
// date written beside it (the same in an insert and in an alteration).
struct DataFixa {
    QString data, fixa, caixa;
    int (*regra)(bool marcada, const QVariant &data);
};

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
    // aEscrever for a record with yes/no boxes (`simNao`), which show a
    // stored Null as no and write it so, and with dates that have a "Data
    // Fixa?" (`datas`): a flag whose date and box are both as shown is
    // written back as stored; once either was edited (the box alone too,
    // beside a date the window cannot show as beside one it shows), the
    // flag is what its rule gives for the box beside the date written. The
    // box's own field is not written.
    LinhaGuardada aEscrever(const LinhaGuardada &campos, const QStringList &simNao,
                            const QList<DataFixa> &datas) const
    {
        LinhaGuardada r = aEscrever(campos);
        for (const DataFixa &d : datas)
            r.remove(d.caixa);
        if (!m_guardada || !m_campos)
            return r;
        for (const QString &c : simNao)
            if (m_guardada->contains(c) && m_guardada->value(c).isNull())
                r[c] = campos.value(c);
        for (const DataFixa &d : datas)
            if (editado(campos, d.data) || editado(campos, d.caixa))
                r[d.fixa] = d.regra(SimGuardado(campos.value(d.caixa)), r.value(d.data));
        return r;
    }
    // Whether the field `coluna` of `campos` is not what was shown (every
    // field is, when nothing was).
    bool editado(const LinhaGuardada &campos, const QString &coluna) const
    {
        return editado(coluna, campos.value(coluna));
    }

    // Whether the field `coluna`, now giving `valor`, is not what was shown.
    bool editado(const QString &coluna, const QVariant &valor) const
    {
        return !m_guardada || !m_campos || !m_campos->contains(coluna) || m_campos->value(coluna) != valor;
    }
    // Whether any of `colunas` of `campos` is not what was shown.
    bool algumEditado(const LinhaGuardada &campos, const QStringList &colunas) const
    {
        for (const QString &c : colunas)
            if (editado(campos, c))
                return true;
        return false;
    }

    // What the field `coluna` gave when the row was shown (Null when nothing was).
    QVariant campoMostrado(const QString &coluna) const { return m_campos ? m_campos->value(coluna) : QVariant(); }
    // The stored value of `coluna` of the row shown (Null when nothing was).
    QVariant guardado(const QString &coluna) const { return m_guardada ? m_guardada->value(coluna) : QVariant(); }
    // TextoARepor for the field `coluna`: what it gave when the row was
    // shown, written by `texto` as its box shows it.
    QString textoARepor(const QString &coluna, const std::function<QString(const QVariant &)> &texto,
                        const std::function<bool(const QString &)> &aceita) const
    {
        return TextoARepor(m_campos ? texto(campoMostrado(coluna)) : QString(), aceita);
    }

private:
    std::optional<LinhaGuardada> m_guardada;
    std::optional<LinhaGuardada> m_campos;
};

// Runs a checked write. A record that changed or went since it was shown
// is reported with its message (nothing was written) and `mostraActual`
// brings the window to the record as it now is; returns false then.
// Other failures go on to the caller.
bool EscritaConferida(const std::function<void()> &escrita, const std::function<void()> &mostraActual);
