/*
 * Decides, from plain texts alone, which code list a ritual uses, what its number boxes store and
 * whether an insert has enough filled in.
 */
#include "acts/RegrasRituais.h"
#include "core/Numeros.h"

namespace RegrasRituais {

QString CategoriaDoTipo(const QString &tipolegpio)
{
    // Inner spaces go too, so "Mis sa" matches "missa"; a tab would not.
    const QString t = tipolegpio.toLower().remove(QLatin1Char(' '));
    if (t == QLatin1String("missa"))
        return QStringLiteral("TipMi");
    if (t == QLatin1String("oficio"))
        return QStringLiteral("TipOf");
    if (t == QLatin1String("esmola"))
        return QStringLiteral("TipEs");
    return {};
}

std::optional<QVariant> ValorDeNumero(const QString &texto, double maximo)
{
    // A blank box gives a filled optional holding Null, distinct from the empty optional that
    // means refusal.
    if (texto.trimmed().isEmpty())
        return QVariant();
    if (const auto n = Numeros::LeQuantia(texto, maximo))
        return QVariant(*n);
    return std::nullopt;
}

bool InsercaoAceite(const QString &tipo, const QString &q, const QString &vu, const QString &vtotal)
{
    return !tipo.trimmed().isEmpty() || !q.trimmed().isEmpty() || !vu.trimmed().isEmpty() ||
           !vtotal.trimmed().isEmpty();
}

}
