#pragma once
#include <QDate>
#include <QString>
#include <QList>
#include <QVariantList>
#include <optional>

// Pieces shared by the searches of individuals and of families: the date
// criterion handed over by the date dialog, the query a search builds, and
// the helpers that turn typed values into bound parameters.

// Which date of the record the date criterion searches; the values are the
// positions of the dialog's options.
enum class TipoData { Nascimento = 0, Casamento = 1, Obito = 2, PrimeiroFilho = 3 };

// One date criterion: a fixed date (de == ate) or an interval, both ends
// included. Both dates are valid.
struct CriterioData {
    TipoData tipo = TipoData::Nascimento;
    QDate de;
    QDate ate;
    bool fixa() const { return de == ate; }
};

// SQL text and its bound parameters. An empty text means nothing to query
// (no criterion was given).
struct ConsultaSql {
    QString sql;
    QVariantList params;
    bool vazia() const { return sql.isEmpty(); }
};

namespace Pesquisa {

// The number typed in a number box, for binding; throws ErroQMB with a
// message naming the field when the text is not a whole number.
qlonglong NumeroDe(const QString &texto, const QString &campo);

// "<coluna> = ?" for a fixed date or "<coluna> BETWEEN ? AND ?" for an
// interval, with the ISO dates appended to params.
QString CondicaoData(const QString &coluna, const CriterioData &d, QVariantList &params);

// The condition of a name typed as a LIKE pattern on a column: the LIKE,
// preceded by a key range when the pattern starts with literal text, so
// that an index on the column can serve it. The ranges are written in the
// NOCASE collation, one for each spelling the LIKE reads as the leading
// characters (their cases, an accent as a combining mark, the few other
// characters that fold onto one of them), so they never drop a row the
// LIKE would keep.
QString CondicaoNome(const QString &coluna, const QString &padrao, QVariantList &params);

// The ranges of CondicaoNome: the lower (included) and upper (excluded)
// bounds over the leading literal of a pattern, one pair per spelling of
// it; none when the pattern has no usable literal start.
QList<std::pair<QString, QString>> IntervalosPrefixo(const QString &padrao);
}
