#pragma once
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

// The small ancestry trees of the results window and of the tree window,
// as lists of nodes read from the BDP. A node is added after its parent;
// the tree views add them in order and expand every node that has children.
struct NoArvore {
    QString chave;   // unique in the tree, never shown: "i", "p", "m", "p0", …
    QString pai;     // key of the parent node; empty for a root
    QString texto;   // what the user sees
};

// Deletes every run of n consecutive spaces, scanning from the left (with
// n = 4 a run of five spaces leaves one).
QString TiraEspacos(const QString &texto, int n);

namespace Arvores {

// The results window, a row of an individual search: the individual (name
// and family of origin as the grid shows them), the parents and each
// parent's parents. Labels carry the dates and the birth place; the mother
// ("m") shows her name alone.
QVector<NoArvore> DoResultado(const QVariant &nome, const QVariant &famorig);

// The results window, a family search: each spouse of the couple the family
// window shows (number box and name box, whose text already carries that
// window's dates), with his or her parents. A side whose name box is blank
// is left out; a number naming nobody shows the name alone, without parents.
QVector<NoArvore> DoCasal(const QString &nindPai, const QString &nomePai, const QString &nindMae,
                          const QString &nomeMae);

// The tree window, "Indivíduo": the individual (name as the individual
// window shows it, number for the dates, family of origin), the parents and
// the grandparents, labelled with dates but no place.
QVector<NoArvore> DoIndividuo(const QString &nome, const QVariant &nind, const QVariant &famorig);

// The tree window, "Conjuge": the spouse of the given number and his or her
// parents. A number naming nobody shows the given name alone.
QVector<NoArvore> DoConjuge(const QVariant &nind, const QString &nome);

// The other spouse of a family, for the spouse's tree: the number and name
// of the first individual linked to the family who is not `nind`.
std::optional<std::pair<qlonglong, QString>> OutroConjuge(qlonglong nfamilia, qlonglong nind);

}
