/*
 * Stateless rules on texts and numbers: they classify a date mask, turn box text into a value to
 * store and back, and pick a grid line or a menu action. In the readers an empty optional means
 * refused, while an optional holding a null QVariant means a blank was accepted, so callers test
 * the optional before its value.
 */
#include "records/RegrasRegistos.h"
#include "core/Datas.h"
#include "core/Numeros.h"


namespace RegrasRegistos {

int Caracteres(const QString &texto)
{
    return int(texto.toUcs4().size());
}

SaidaData ClassificaData(const QString &mascara)
{
    if (Datas::Vazia(mascara))
        return SaidaData::Vazia;
    return Datas::Valida(mascara) ? SaidaData::Valida : SaidaData::Invalida;
}

QVariant TextoOuDoisBrancos(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant(QStringLiteral("  ")) : QVariant(texto);
}

QString TextoMostrado(const QVariant &guardado)
{
    const QString t = guardado.toString();
    return t.trimmed().isEmpty() ? QString() : t;
}

int VizinhaAposEliminar(int apagada, int linhas)
{
    // `linhas` counts the lines before the deletion: deleting 3 of 5 gives 2, deleting 0 of 5
    // gives 0.
    if (linhas <= 1)
        return -1;
    return apagada > 0 ? apagada - 1 : 0;
}

std::optional<QVariant> LeAltura(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    const auto n = Numeros::LeContagem(texto);
    if (!n || *n > MaximoAltura)
        return std::nullopt;
    return QVariant(*n);
}

std::optional<QVariant> LeIdadeAssinatura(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    if (const auto n = Numeros::LeIdade(texto, 0, MaximoIdade))
        return QVariant(*n);
    return std::nullopt;
}

std::optional<qint64> LeNumeroPassaporte(const QString &texto)
{
    return Numeros::LeNumeroRegisto(texto);
}

AccaoPassaportes DecidePassaportes(const QString &captionUltima, bool visivel, bool activa)
{
    // The window is recognised by its exact caption, so both must change together.
    if (captionUltima == QStringLiteral("Indivíduo"))
        return visivel && activa ? AccaoPassaportes::Abre : AccaoPassaportes::Nada;
    if (captionUltima == QStringLiteral("Residências do indivíduo"))
        return AccaoPassaportes::AbreComResidencia;
    return AccaoPassaportes::Nada;
}

}
