/*
 * Shows a Recordset to Qt views without keeping its rows: counts, cells and fallback titles are
 * asked of the pointed-to recordset on each call, so it must outlive its use here, and views learn
 * of changes through recarrega.
 */
#include "platform/RecordsetModel.h"
#include "platform/Recordset.h"

RecordsetModel::RecordsetModel(QObject *parent) : QAbstractTableModel(parent) {}

void RecordsetModel::setRecordset(const Recordset *rs)
{
    beginResetModel();
    m_rs = rs;
    endResetModel();
}

void RecordsetModel::recarrega()
{
    beginResetModel();
    endResetModel();
}

int RecordsetModel::rowCount(const QModelIndex &p) const
{
    return (p.isValid() || !m_rs) ? 0 : m_rs->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex &p) const
{
    return (p.isValid() || !m_rs) ? 0 : m_rs->fieldCount();
}

QVariant RecordsetModel::data(const QModelIndex &i, int role) const
{
    if (!m_rs || !i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_rs->valorEm(i.row(), i.column());
    return formata ? formata(i.row(), i.column(), v) : v;
}

QVariant RecordsetModel::headerData(int s, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal) {
        // Titles given come first: with two titles and three columns, section 2 falls back to the
        // recordset's field name.
        if (s < m_cabecalhos.size())
            return m_cabecalhos[s];
        return m_rs ? m_rs->fieldName(s) : QVariant();
    }
    return s + 1;
}
