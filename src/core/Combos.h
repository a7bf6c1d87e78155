#pragma once
#include <QString>
#include <QVariant>

class QComboBox;
class Recordset;

// Fills a code-list combo from a recordset: nothing when it has no row,
// otherwise the item "  " (two blanks) first, then one item per row with the
// text column as text and, when the two columns differ, the data column as a
// 32-bit whole number in the item's data. A Null text or a data value that
// is not a whole number is an error.
void PreencheCombo(QComboBox *combo, Recordset &rs, int colunaTexto, int colunaDados);
// Selects the first item whose data equals the code; -1 and no change when none.
int SeleccionaPorItemData(QComboBox *combo, int codigo);
// Selects the first item whose trimmed text equals the text without its "*",
// trimmed (case counts); -1 and no change when none or the text is blank.
int SeleccionaPorTexto(QComboBox *combo, const QString &texto);
// The item data of a combo item as a whole number (0 when it has none).
int ItemData(const QComboBox *combo, int indice);
// Items added only to show a stored value that a combo's list lacks, so
// that an alteration writes it back instead of turning it into Null. They
// go with TiraItensAvulsos when the window's fields are emptied.
void JuntaItemAvulso(QComboBox *combo, const QString &texto, const QVariant &dados = QVariant());
void TiraItensAvulsos(QComboBox *combo);
// The item of a code, never the blank item; -1 when none.
int IndiceDoCodigo(const QComboBox *combo, int codigo);
// What stands for a stored code that its code list lacks.
QString TextoCodigoAvulso(const QVariant &codigo);
// Selects the item of a stored code (never the blank item), adding
// "código N (fora da lista)" when the code list lacks it.
void MostraCodigoGuardado(QComboBox *combo, int codigo);
// MostraCodigoGuardado for a value as stored: one that is no 32-bit whole
// number (a fraction, a text) is added as it is, so that an alteration of
// another field writes it back unchanged.
void MostraValorGuardado(QComboBox *combo, const QVariant &guardado);
// Description of a code of a category of infocomplementar, or "".
QString DescricaoInfo(const QString &categoria, const QString &codigo);
// Opens a file with its associated program, reporting the shell's failures;
// false when it was not opened.
bool AbreFicheiro(const QString &caminho);
