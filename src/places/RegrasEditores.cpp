/*
 * Pure functions on text: some work out the next free code from the codes in use, others check or
 * tidy what the user typed. Numbering starts from the highest code found, so a gap left by a
 * deleted row below it is not filled. Input that does not fit gives an empty optional, which the
 * caller must test.
 */
#include "places/RegrasEditores.h"
#include "core/ModeloLocais.h"

#include <QRegularExpression>

namespace RegrasEditores {

bool PareceNumero(const QString &texto)
{
    // The pattern covers the whole text, so "7." and ",5" are numbers but "3 Rios" is not.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?\s*$)"));
    return re.match(texto).hasMatch();
}

std::optional<QString> ProximoSegmento(const QString &codigoPai, const QStringList &codigosFilhos)
{
    int maior = 0;
    for (const QString &c : codigosFilhos) {
        bool ok = false;
        // Reads the two characters after the parent's code: under "11", the children "1101" and
        // "1107" give 7, and the result is "1108".
        const int n = c.mid(codigoPai.size(), 2).toInt(&ok);
        if (ok && c.startsWith(codigoPai) && n > maior)
            maior = n;
    }
    if (maior >= 99)
        return std::nullopt;
    return codigoPai + ModeloLocais::Segmento(maior + 1);
}

QString ProximaZona(const QString &codpais, const QStringList &codigosZonas)
{
    int maior = 0;
    for (const QString &c : codigosZonas)
        maior = std::max(maior, ModeloLocais::NumeroZona(c));
    return ModeloLocais::CodigoZona(codpais, maior + 1);
}

QString ProximoCodigoLista(const QStringList &codigos)
{
    // Nine digits at most, so the conversion cannot overflow; longer codes are left out just as
    // "T" is. "3", "T" and "12" give "13".
    static const QRegularExpression inteiro(QStringLiteral(R"(^\s*\d{1,9}\s*$)"));
    qint64 maior = 0;
    for (const QString &c : codigos)
        if (inteiro.match(c).hasMatch())
            maior = std::max<qint64>(maior, c.trimmed().toLongLong());
    return QString::number(maior + 1);
}

QString NumaLinha(const QString &texto)
{
    // CR LF comes first in the alternatives, otherwise the pair would become two spaces.
    static const QRegularExpression quebra(QStringLiteral(R"(\r\n|[\r\n\x{0B}\x{0C}\x{85}\x{2028}\x{2029}])"));
    return QString(texto).replace(quebra, QStringLiteral(" "));
}

std::optional<QString> SegmentoDigitado(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral(R"(^\d{1,2}$)"));
    const QString t = texto.trimmed();
    // "0" and "00" pass the pattern and are refused by the second test.
    if (!re.match(t).hasMatch() || t.toInt() < 1)
        return std::nullopt;
    return ModeloLocais::Segmento(t.toInt());
}

std::optional<QString> CodigoPaisDigitado(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z]{2}$)"));
    const QString t = texto.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    return t.toUpper();
}

}
