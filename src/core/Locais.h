#pragma once
#include <QString>
#include <QVariant>

class QComboBox;

// Place references and place items shared by every window that shows or
// saves a place. A place is stored as a code and a one-letter kind:
// P country, Z zone, D district, C municipality, F parish, L place, S site.
// In a combo it is the item "<name> -<kind>- <code>"; the first item "  "
// means no place.
struct RefLocal {
    QString codigo;
    QString tipo;   // one upper-case letter, or "" for no place
    bool vazia() const { return codigo.isEmpty() || tipo.isEmpty(); }
};

// The text of a place item.
QString ItemLocal(const QString &nome, const QString &tipo, const QString &codigo);
// Reads a place item back at its LAST kind marker (names may hold "-").
// A blank text, or one with no marker, gives an empty reference.
RefLocal LeItemLocal(const QString &texto);
// The reference of a combo's current text.
RefLocal LocalDoCombo(const QComboBox *combo);

// Adds the blank item and the working list (prioridade <> 0) of every level,
// sites first and countries last, names without "*"; the blank item is left
// selected. Reports its own failures.
void PreencheLocais(QComboBox *combo);
// Selects the item of a stored place, adding it (name as stored) when the
// list does not hold it. Blank code: nothing happens. Unknown place: no
// selection.
void MostraLocal(QComboBox *combo, const QString &codigo, const QString &tipo);
// MostraLocal for a place a record holds: when the place tables no longer
// name it, the place is shown by its code ("(local sem nome) -F- 030101",
// an item that goes with TiraItensAvulsos), so that an alteration writes it
// back instead of turning it into no place. A kind that is Null or no
// kind letter is shown as a stand-in "<code> (tipo de local desconhecido)"
// that LocalAGravar writes back as stored.
void MostraLocalGuardado(QComboBox *combo, const QVariant &codigo, const QVariant &tipo);
// The code and the kind an alteration writes for a place combo: the values
// a record held as stored when the combo shows them through a stand-in (a
// Null or unknown kind letter), else the current item's (Null and Null
// for no place).
struct LocalEscrito {
    QVariant codigo, tipo;
};
LocalEscrito LocalAGravar(const QComboBox *combo);
// The name of a stored place as stored ("*" included), or "" when the code
// or the kind is blank or Null, or no row matches.
QString NomeLocal(const QVariant &codigo, const QVariant &tipo);

// Empties a place combo and fills it again as PreencheLocais does, keeping
// the place it showed selected (added back when the working list no longer
// holds it). Used when the working list changed under an open window.
void RepreencheLocais(QComboBox *combo);
