/*
 * Keeps code-list combos in step with the infocomplementar table. LigaComboCodigos ties a combo to
 * the codigosMudaram signal of the one shared AvisoListas; when the signal names the combo's
 * category, RefazComboCodigos reads the codes again and puts back the item that was selected.
 */
#include "core/AvisoListas.h"
#include "core/Combos.h"
#include "core/LigacaoBDP.h"
#include "core/MostraErro.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlQuery>

AvisoListas &AvisoListas::instancia()
{
    static AvisoListas a;
    return a;
}

void RefazComboCodigos(QComboBox *combo, const QString &categoria, TextoCodigos mostra)
{
    const bool porCodigo = mostra == TextoCodigos::Codigo;
    const int antes = combo->currentIndex();
    const QString texto = antes >= 0 ? combo->itemText(antes) : QString();
    const QVariant dados = antes >= 0 ? combo->itemData(antes) : QVariant();
    // Keeps the clearing and refilling from reaching the window's slots as if the user had chosen
    // something. The old text and data are taken first, because clear() drops them.
    const QSignalBlocker b(combo);
    combo->clear();
    // The windows fill these combos in the order the codes were written.
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY rowid"),
        {categoria});
    bool primeiro = true;
    while (q.next()) {
        bool ok = false;
        const int codigo = q.value(0).toString().trimmed().toInt(&ok);
        // A code that is no whole number cannot be item data, so it is left out when descriptions
        // are shown.
        if (!ok && !porCodigo)
            continue;
        if (primeiro)
            combo->addItem(QStringLiteral("  "), 0);
        primeiro = false;
        if (porCodigo)
            combo->addItem(q.value(0).toString(), 0);
        else
            combo->addItem(q.value(1).toString(), codigo);
    }
    // No selection stays no selection (-1); a blank item goes back to index 0, or to -1 when the
    // category has no rows left.
    if (antes < 0 || texto.trimmed().isEmpty()) {
        combo->setCurrentIndex(antes < 0 || combo->count() == 0 ? -1 : 0);
        return;
    }
    // Shown codes all carry data 0: only their text tells them apart. A
    // description is found by its code, never as the blank item (data 0).
    const int i = porCodigo ? combo->findText(texto, Qt::MatchExactly) : IndiceDoCodigo(combo, dados.toInt());
    if (i >= 0)
        combo->setCurrentIndex(i);
    else
        JuntaItemAvulso(combo, texto, dados);
}

void LigaComboCodigos(QComboBox *combo, const QString &categoria, TextoCodigos mostra)
{
    // The combo is the context object of the connection, so Qt drops it when the combo is
    // destroyed and the lambda cannot run on a dead pointer.
    QObject::connect(&avisoListas(), &AvisoListas::codigosMudaram, combo, [combo, categoria, mostra](const QString &c) {
        if (c == categoria)
            Trap([&] { RefazComboCodigos(combo, categoria, mostra); });
    });
}
