#pragma once
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class Recordset;

// A read-only table model over the rows of a recordset, for bound grids:
// the view asks only for the rows it paints.
class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject *parent = nullptr);
    void setRecordset(const Recordset *rs);
    // Re-reads the recordset after a refresh.
    void recarrega();
    void setCabecalhos(const QStringList &c) { m_cabecalhos = c; }
    // Optional formatting of a cell's value for display.
    std::function<QVariant(int linha, int coluna, const QVariant &valor)> formata;

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    const Recordset *m_rs = nullptr;
    QStringList m_cabecalhos;
};
