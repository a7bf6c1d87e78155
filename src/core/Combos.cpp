/*
 * Fills combos from code lists and finds, selects or adds their items, with the code kept as item
 * data. Showing a stored value goes from MostraValorGuardado to MostraCodigoGuardado and
 * IndiceDoCodigo, and ends in JuntaItemAvulso when the list lacks the value. The items added so
 * carry a mark of their own, by which TiraItensAvulsos finds them later. DescricaoInfo looks up
 * one description, and AbreFicheiro opens a file through the shell.
 */
#include "core/Combos.h"
#include "platform/ErroQMB.h"
#include "core/LigacaoBDP.h"
#include "platform/Recordset.h"
#include "platform/Dialogos.h"

#include <QComboBox>

#include <limits>

void PreencheCombo(QComboBox *combo, Recordset &rs, int colunaTexto, int colunaDados)
{
    combo->clear();
    if (rs.recordCount() == 0)
        return;
    combo->addItem(QStringLiteral("  "), 0);
    rs.moveFirst();
    while (!rs.eof()) {
        const QVariant texto = rs.field(colunaTexto);
        if (texto.isNull())
            throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Utilização inválida de Null"));
        // When both columns are the same the text is the value itself: it is not checked as a
        // number and the item carries 0.
        if (colunaTexto != colunaDados) {
            bool ok = false;
            const QString s = rs.field(colunaDados).toString().trimmed();
            const int dados = s.toInt(&ok);
            if (!ok)
                throw ErroQMB(ErroQMB::ValorInvalido,
                              QStringLiteral("Tipo incompatível: o código '%1' não é um número inteiro").arg(s));
            combo->addItem(texto.toString(), dados);
        } else {
            combo->addItem(texto.toString(), 0);
        }
        rs.moveNext();
    }
}

int ItemData(const QComboBox *combo, int indice)
{
    const QVariant v = combo->itemData(indice);
    return v.isValid() ? v.toInt() : 0;
}

int SeleccionaPorItemData(QComboBox *combo, int codigo)
{
    // Code 0 finds the blank item first in a combo filled by PreencheCombo; IndiceDoCodigo is the
    // search that skips it.
    for (int i = 0; i < combo->count(); ++i) {
        if (ItemData(combo, i) == codigo) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

int SeleccionaPorTexto(QComboBox *combo, const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return -1;
    QString procurado = texto;
    // Only the text sought loses its "*"; the items are just trimmed. So "Rosa *" becomes "Rosa"
    // and finds the item "Rosa".
    procurado.remove(u'*');
    procurado = procurado.trimmed();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed() == procurado) {
            combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

namespace {
// A role apart from Qt::UserRole, which holds the code, so that the mark of an added item does not
// disturb its data.
constexpr int PapelAvulso = Qt::UserRole + 1;
}

void JuntaItemAvulso(QComboBox *combo, const QString &texto, const QVariant &dados)
{
    combo->addItem(texto, dados);
    combo->setItemData(combo->count() - 1, true, PapelAvulso);
    combo->setCurrentIndex(combo->count() - 1);
}

void TiraItensAvulsos(QComboBox *combo)
{
    // Goes backwards because removing an item shifts the indexes of those after it.
    for (int i = combo->count() - 1; i >= 0; --i)
        if (combo->itemData(i, PapelAvulso).toBool())
            combo->removeItem(i);
}

int IndiceDoCodigo(const QComboBox *combo, int codigo)
{
    // The blank item's data is 0 too: a code 0 shown as blank would be
    // written back as Null.
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).trimmed().isEmpty() && ItemData(combo, i) == codigo)
            return i;
    return -1;
}

QString TextoCodigoAvulso(const QVariant &codigo)
{
    return QStringLiteral("código %1 (fora da lista)").arg(codigo.toString());
}

void MostraCodigoGuardado(QComboBox *combo, int codigo)
{
    const int i = IndiceDoCodigo(combo, codigo);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else
        JuntaItemAvulso(combo, TextoCodigoAvulso(codigo), codigo);
}

void MostraValorGuardado(QComboBox *combo, const QVariant &guardado)
{
    bool ok = false;
    const qlonglong n = guardado.toString().trimmed().toLongLong(&ok);
    // Read as 64 bits first so that the range can be checked: 3000000000 parses but does not fit
    // an int, and "1.5" does not parse. Both are added below with the value as stored, not rounded
    // or cut.
    if (ok && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        MostraCodigoGuardado(combo, int(n));
        return;
    }
    JuntaItemAvulso(combo, TextoCodigoAvulso(guardado), guardado);
}

QString DescricaoInfo(const QString &categoria, const QString &codigo)
{
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT descricao FROM infocomplementar WHERE categoria = ? AND codigo = ?"),
        {categoria, codigo});
    // No row gives an empty text, while a row with a Null description is an error.
    if (!q.next())
        return QString();
    const QVariant d = q.value(0);
    if (d.isNull())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("Utilização inválida de Null"));
    return d.toString();
}

bool AbreFicheiro(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    const int r = plat::ShellAbrir(caminho);
    // Results above 32 mean that the file was opened, as with ShellExecute; the others are fault
    // codes, and one without a message of its own is shown by its number.
    if (r > 32)
        return true;
    QString texto;
    switch (r) {
    case plat::ShellFicheiroInexistente:
        texto = QStringLiteral("Não foi possível encontrar o ficheiro!");
        break;
    case plat::ShellSemMemoria:
        texto = QStringLiteral("Memória insuficiente!\r\nFeche algumas aplicações!");
        break;
    case plat::ShellSemPrograma:
        texto = QStringLiteral("Este tipo de ficheiro não tem um programa associado!");
        break;
    default:
        texto = QStringLiteral("Erro inesperado!") + QString::number(r);
        break;
    }
    plat::MsgBox(texto, plat::Botoes::Ok, plat::Icone::Nenhum);
    return false;
}
