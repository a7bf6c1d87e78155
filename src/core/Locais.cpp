/*
 * Fills combo boxes with places and turns the chosen item back into a code and a kind. The item's
 * text is itself the reference: ItemLocal writes it and LeItemLocal parses it, so the two must
 * change together. A stored reference that no such text can express is kept as item data under
 * PapelGuardado, which refilling preserves and LocalAGravar reads before the text.
 */
#include "core/Locais.h"
#include "core/Combos.h"
#include "core/MostraErro.h"
#include "core/ModeloLocais.h"

#include <QComboBox>
#include <QSignalBlocker>

using namespace ModeloLocais;

namespace {
// Item data of a stand-in: the code and the kind as the record stored them.
constexpr int PapelGuardado = Qt::UserRole + 2;
}

// A name "Sé", kind "X" and code "12" give "Sé -X- 12".
QString ItemLocal(const QString &nome, const QString &tipo, const QString &codigo)
{
    return nome + QStringLiteral(" -") + tipo + QStringLiteral("- ") + codigo;
}

RefLocal LeItemLocal(const QString &texto)
{
    // The marker is " -X- " with X one of the seven kinds; codes hold no "-",
    // so the last marker is the one in front of the code.
    for (qsizetype p = texto.lastIndexOf(QStringLiteral(" -")); p >= 0;
         p = p > 0 ? texto.lastIndexOf(QStringLiteral(" -"), p - 1) : -1) {
        // From p the marker takes five characters, with the letter at p + 2 and the code from p +
        // 5: in "Sé -X- 12", p is 2 and the code starts at 7. The loop stops at p = 0 because a
        // start of -1 would make lastIndexOf search from the end again.
        if (p + 4 >= texto.size() || texto[p + 3] != u'-' || texto[p + 4] != u' ')
            continue;
        const DefNivel *d = DefDaLetra(QString(texto[p + 2]));
        if (!d)
            continue;
        const QString codigo = texto.mid(p + 5).trimmed();
        // A recognised marker with an unusable code ends the search; an earlier marker in the name
        // must not be taken for the reference.
        if (codigo.isEmpty() || codigo.contains(u'-'))
            return {};
        return {codigo, QString(d->letra)};
    }
    return {};
}

RefLocal LocalDoCombo(const QComboBox *combo)
{
    if (!combo)
        return {};
    return LeItemLocal(combo->currentText());
}

void PreencheLocais(QComboBox *combo)
{
    // The blank item has no marker, so it reads back as an empty reference. Items are appended
    // without clearing, hence its index is taken from the count.
    combo->addItem(QStringLiteral("  "));
    const int branco = combo->count() - 1;
    combo->setCurrentIndex(branco);
    Trap([&] {
        // Level by level: a failure keeps what the earlier levels added.
        for (Nivel n : OrdemCombos())
            for (const Linha &l : ListaTrabalho({n}))
                combo->addItem(ItemLocal(TiraMarca(l.nome), QString(l.letra()), l.codigo));
    });
    combo->setCurrentIndex(branco);
}

// An empty code leaves the selection alone. Otherwise the selection is dropped first, so a place
// that is neither listed nor found by ProcuraNome leaves nothing selected rather than the previous
// place. One found only by the lookup is appended under its name.
void MostraLocal(QComboBox *combo, const QString &codigo, const QString &tipo)
{
    const QString cod = codigo.trimmed();
    if (cod.isEmpty())
        return;
    const QString letra = tipo.trimmed().toUpper();
    combo->setCurrentIndex(-1);
    for (int i = 0; i < combo->count(); ++i) {
        const RefLocal r = LeItemLocal(combo->itemText(i));
        if (r.tipo == letra && r.codigo == cod) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    const DefNivel *d = DefDaLetra(letra);
    if (!d)
        return;
    const std::optional<QString> nome = ProcuraNome(d->nivel, cod);
    if (!nome)
        return;
    combo->addItem(ItemLocal(*nome, letra, cod));
    combo->setCurrentIndex(combo->count() - 1);
}

QString NomeLocal(const QVariant &codigo, const QVariant &tipo)
{
    if (codigo.isNull() || tipo.isNull())
        return QString();
    const QString cod = codigo.toString().trimmed();
    if (cod.isEmpty())
        return QString();
    const DefNivel *d = DefDaLetra(tipo.toString());
    if (!d)
        return QString();
    return ProcuraNome(d->nivel, cod).value_or(QString());
}

void RepreencheLocais(QComboBox *combo)
{
    if (!combo)
        return;
    // Text, reference and stored data must all be read before clear() discards the items. Signals
    // stay blocked to the end, so handlers do not see the passing selections.
    const QString textoAntes = combo->currentText();
    const RefLocal antes = LeItemLocal(textoAntes);
    const QVariant guardado = combo->itemData(combo->currentIndex(), PapelGuardado);
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    PreencheLocais(combo);
    if (guardado.isValid()) {
        JuntaItemAvulso(combo, textoAntes);
        combo->setItemData(combo->currentIndex(), guardado, PapelGuardado);
        return;
    }
    if (antes.vazia())
        return;
    Trap([&] { MostraLocal(combo, antes.codigo, antes.tipo); });
    // Also reached when the lookup fails inside Trap: the selection then no longer matches, and
    // the old text goes back in.
    if (LocalDoCombo(combo).codigo != antes.codigo || LocalDoCombo(combo).tipo != antes.tipo) {
        // The place is gone from the tables: keep the reference the window
        // holds rather than turn it into "no place".
        combo->addItem(textoAntes);
        combo->setCurrentIndex(combo->count() - 1);
    }
}

void MostraLocalGuardado(QComboBox *combo, const QVariant &codigo, const QVariant &tipo)
{
    const QString cod = codigo.toString().trimmed(), letra = tipo.toString().trimmed().toUpper();
    if (cod.isEmpty())
        return;
    if (DefDaLetra(letra)) {
        MostraLocal(combo, cod, letra);
        const RefLocal r = LocalDoCombo(combo);
        if (r.codigo == cod && r.tipo == letra)
            return;
        const QString item = ItemLocal(QStringLiteral("(local sem nome)"), letra, cod);
        const RefLocal lido = LeItemLocal(item);
        if (lido.codigo == cod && lido.tipo == letra) {
            JuntaItemAvulso(combo, item);
            return;
        }
    }
    // No item can name it: the stand-in carries the stored values.
    JuntaItemAvulso(combo, QStringLiteral("%1 (tipo de local desconhecido)").arg(cod));
    // The untrimmed originals are kept, not cod and letra, so that saving an untouched record
    // writes back what it held.
    combo->setItemData(combo->currentIndex(), QVariantList{codigo, tipo}, PapelGuardado);
}

// Stored values win over the text. A null combo, the blank item or unparseable text gives an empty
// result.
LocalEscrito LocalAGravar(const QComboBox *combo)
{
    if (combo && combo->currentIndex() >= 0) {
        const QVariant g = combo->itemData(combo->currentIndex(), PapelGuardado);
        if (g.isValid()) {
            const QVariantList l = g.toList();
            return {l.value(0), l.value(1)};
        }
    }
    const RefLocal r = LocalDoCombo(combo);
    if (r.vazia())
        return {};
    return {r.codigo, r.tipo};
}
