#pragma once
#include "core/ModeloLocais.h"

#include <QList>
#include <QString>
#include <optional>

// Queries of the find-a-place window: places by a piece of their name, and
// the chain of codes from a place's country down to the place.
namespace DadosPesq {

using ModeloLocais::Nivel;

// The kind text of a level in the results ("País", "Zona", "Distrito",
// "Concelho", "Paroquia", "Lugar", "Sitio").
QString TextoTipo(Nivel n);
// The level of a kind text, compared in lower case.
std::optional<Nivel> NivelDoTipo(const QString &tipo);

// The rows of the given levels, in that order, whose name holds the text
// (case and accents ignored; "%" and "_" keep their wildcard meaning), each
// level by name. Names as stored, user mark included.
QList<ModeloLocais::Linha> Procura(const QList<Nivel> &niveis, const QString &texto);

// One level of the way down to a place: the level and the full code of the
// place of that level.
struct Passo {
    Nivel nivel;
    QString codigo;
};
// From the country down to the place itself. The parent of a zone,
// municipality, parish, place or site is read from its row; when that row
// is gone (the place was removed since it was found) the way is empty.
QList<Passo> Caminho(Nivel nivel, const QString &codigo);

}
