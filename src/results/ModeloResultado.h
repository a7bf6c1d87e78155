#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QVector>

class Recordset;

// What a results window lists: the individuals or the families a search found.
enum class ModoResultado { Individuos, Familias };

// The results grid as a table model over its own copy of the rows: key,
// then two texts. Individuals: "nind" (hidden), "nome", "famorig" (blank
// when Null or 0). Families: "Nfamilia", "TipoFamilia", "Data Casam"
// (dd/mm/yyyy). A Null value shows blank.
class ModeloResultado : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloResultado(QObject *parent = nullptr);

    // Shows the rows of a search result, in its order, as the recordset read
    // them (its rows are shared, never copied; the recordset's current row is
    // not moved). Throws ErroQMB when a column is missing.
    void preenche(ModoResultado modo, const Recordset &rs);
    ModoResultado modo() const { return m_modo; }

    qint64 chave(int linha) const
    {
        return linha >= 0 && linha < m_linhas ? valor(linha, m_chave).toLongLong() : 0;
    }
    // The text of a cell as the grid shows it.
    QString texto(int linha, int coluna) const;
    // The row of a key; -1 when absent.
    int linhaDe(qint64 chave) const;

    int rowCount(const QModelIndex &p = {}) const override;
    int columnCount(const QModelIndex &p = {}) const override;
    QVariant data(const QModelIndex &i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    // The values as read, shared with the recordset: the number or the date
    // of the third column is written only when a cell is shown (a result can
    // have tens of thousands of rows).
    const QVariant &valor(int linha, int coluna) const { return m_valores[qsizetype(linha) * m_largura + coluna]; }
    ModoResultado m_modo = ModoResultado::Individuos;
    QList<QVariant> m_valores;
    int m_largura = 0, m_linhas = 0;
    int m_chave = 0, m_c1 = 0, m_c2 = 0;
};
