#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

// The rows of one query on the installed data source (FonteDados.h), with a current row that can be moved
// (first, last, next, previous), BOF/EOF, a record count, find, fields by name
// and the update of the current row in its base table. Keep browse queries
// narrow (keys and the few columns a list shows): every row is held.
class Recordset {
public:
    Recordset() = default;

    // Runs the query; the current row becomes the first (EOF when empty).
    void open(const QString &sql, const QVariantList &params = {});
    void requery();
    void close();
    bool isOpen() const { return m_aberto; }

    int recordCount() const { return int(m_linhas.size()); }
    bool bof() const { return m_pos < 0 || m_linhas.empty(); }
    bool eof() const { return m_pos >= recordCount() || m_linhas.empty(); }
    bool semLinha() const { return bof() || eof(); }
    // 0-based index of the current row, -1 when on BOF or EOF.
    int posicao() const { return semLinha() ? -1 : m_pos; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void moveTo(int linha);

    // Moves to the first row, from the current one (or from the first when
    // desdeInicio), whose column equals the value; false leaves EOF.
    bool find(const QString &coluna, const QVariant &valor, bool desdeInicio = true);

    int fieldCount() const { return m_nomes.size(); }
    QString fieldName(int i) const { return m_nomes.value(i); }
    int indiceColuna(const QString &nome) const;
    // A field of the current row; throws ErroQMB on BOF/EOF or an unknown name.
    QVariant field(const QString &nome) const;
    QVariant field(int coluna) const;
    // A field of any row, for grids.
    QVariant valorEm(int linha, int coluna) const { return m_linhas[linha][coluna]; }

    // Where update() writes: the base table and its key columns.
    void setTabelaBase(const QString &tabela, const QStringList &chave);
    // Writes the given columns of the current row to the base table, by key,
    // and keeps the new values in the row. A row that is gone is an error.
    void update(const QHash<QString, QVariant> &valores);

    // Called after every move and requery (the data control's MoveComplete).
    std::function<void()> aoMover;

private:
    void avisar();
    QString m_sql;
    QVariantList m_params;
    QStringList m_nomes;
    QHash<QString, int> m_indices;
    std::vector<QVector<QVariant>> m_linhas;
    int m_pos = -1;
    bool m_aberto = false;
    QString m_tabela;
    QStringList m_chave;
};
