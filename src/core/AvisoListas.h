#pragma once
#include <QObject>
#include <QString>

// Tells the open windows that a reference list changed under them, so that
// each refills its own combos of that list, keeping what they show
// selected. The editors announce; the windows that offer the lists connect.
class AvisoListas : public QObject {
    Q_OBJECT
public:
    static AvisoListas &instancia();

signals:
    // Rows of a place level changed; letra is the level's kind letter
    // (P Z D C F L S), codigoPai the parent whose children changed ("" when
    // the level has no parent or the whole level changed).
    void locaisMudaram(QChar letra, const QString &codigoPai);
    // Codes of a category of infocomplementar changed.
    void codigosMudaram(const QString &categoria);
    // The profession list changed.
    void profissoesMudaram();

private:
    AvisoListas() = default;
};

inline AvisoListas &avisoListas() { return AvisoListas::instancia(); }

class QComboBox;
// What a code-list combo shows: each description as stored with its code
// as item data, or the codes themselves (item data 0).
enum class TextoCodigos { Descricao, Codigo };
// Fills a code-list combo of a category again (the blank item "  ", then
// the codes in the order they were written), keeping the item it showed:
// a code gone from the list stays shown as it was, so that a record being
// altered writes it back.
void RefazComboCodigos(QComboBox *combo, const QString &categoria, TextoCodigos texto = TextoCodigos::Descricao);
// Refills the combo whenever the codes of its category change.
void LigaComboCodigos(QComboBox *combo, const QString &categoria, TextoCodigos texto = TextoCodigos::Descricao);
