#pragma once
#include "results/ArvoreAscendentes.h"

class QTreeWidget;

// Draws a list of tree nodes in a tree view: cleared first, every node with
// children expanded, the last node scrolled into view. A node whose parent
// is not in the list is shown as a root.
void DesenhaArvore(QTreeWidget *tvw, const QVector<NoArvore> &nos);
// The keys of the tree's nodes, in order, as "chave<pai" (for tests).
QStringList ChavesArvore(const QTreeWidget *tvw);
