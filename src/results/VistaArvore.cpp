/*
 * Builds a tree widget from a flat list of nodes, linking each node to its parent by key, and
 * reads such a widget back as strings. Both functions rely on the key kept in column 0 under
 * PapelChave.
 */
#include "results/VistaArvore.h"

#include <QHash>
#include <functional>
#include <QTreeWidget>

namespace {
constexpr int PapelChave = Qt::UserRole;
}

void DesenhaArvore(QTreeWidget *tvw, const QVector<NoArvore> &nos)
{
    tvw->clear();
    QHash<QString, QTreeWidgetItem *> itens;
    QTreeWidgetItem *ultimo = nullptr;
    for (const NoArvore &n : nos) {
        // Only nodes already drawn are in the hash, so a parent must come before its children in
        // the list; a child listed first stays a root.
        QTreeWidgetItem *pai = itens.value(n.pai);
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvw);
        item->setText(0, n.texto);
        item->setData(0, PapelChave, n.chave);
        itens.insert(n.chave, item);
        ultimo = item;
    }
    tvw->expandAll();
    if (ultimo)
        tvw->scrollToItem(ultimo);
}

QStringList ChavesArvore(const QTreeWidget *tvw)
{
    QStringList r;
    std::function<void(QTreeWidgetItem *)> anda = [&](QTreeWidgetItem *i) {
        const QString pai = i->parent() ? i->parent()->data(0, PapelChave).toString() : QString();
        r << i->data(0, PapelChave).toString() + QLatin1Char('<') + pai;
        for (int k = 0; k < i->childCount(); ++k)
            anda(i->child(k));
    };
    for (int k = 0; k < tvw->topLevelItemCount(); ++k)
        anda(tvw->topLevelItem(k));
    return r;
}
