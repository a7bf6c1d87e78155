#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ContagemFundo;

// The rows of one query on the installed data source (FonteDados.h), with a current row that can be moved
// (first, last, next, previous), BOF/EOF, a record count, find, fields by name
// and the update of the current row in its base table. Opened on a query it
// holds every row: keep such queries narrow. Opened on a table's integer key
// (abreChaves) it holds only the current key and a count, so that browsing a
// parish of any size costs the same; opened on a list of keys (abreLista, a
// search result) it holds the keys alone. Either way its one column is the key.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    // Runs the query; the current row becomes the first (EOF when empty).
    void open(const QString &sql, const QVariantList &params = {});
    // Every row of the table in key order. Each move is one indexed query;
    // the count is read once, by sqlContagem when given (a kept count; on
    // failure COUNT(*) is used), and the position is followed as the rows
    // are stepped, counted again after a jump (find, moveTo). On a large
    // table the count is left pending at first (contagemPendente): the
    // first row is current at once, and the count is read by
    // completaContagem or by the first thing that needs it. A jump on a
    // large table (find) leaves it pending again, the row's position with
    // it, so that no jump waits for a count.
    void abreChaves(const QString &tabela, const QString &chave, const QString &sqlContagem = {});
    // The given keys, in the given order.
    void abreLista(const QString &chave, const QList<qint64> &chaves);
    // After the program deleted the row of this key: the count goes down
    // and, when it was the current row, the next row becomes current (EOF
    // after the last), as when a held row is removed. No query is run.
    void retira(qint64 chave);
    void requery();
    void close();
    bool isOpen() const { return m_aberto; }

    // The number of rows; on a table whose count is pending, counted now.
    int recordCount() const;
    // No rows, known without counting them.
    bool vazio() const { return m_tipo == Tipo::Linhas ? m_nLinhas == 0 : m_total == 0; }
    bool contagemPendente() const { return m_porContar; }
    // Reads the pending count (nothing when there is none); one being read
    // off the interface thread (contaEmFundo) is waited for.
    void completaContagem() const;
    // Starts reading the pending count off the interface thread, on a
    // read-only connection of its own; aoContar runs from the event loop
    // once it is in (the count no longer pending), unless something needed
    // it first, the rows were read again or a jump started it anew. A count
    // that arrives after another program changed the rows is read again the
    // same way. A position pending (a row reached by a jump or from the
    // end) is read with it from the row shown when the count starts: the
    // rows on its side nearer an end, with the total in the same statement
    // unless nothing was written since it was read. False, and nothing started,
    // when there is no count pending, one is being read already, or the
    // data source offers no file.
    bool contaEmFundo(std::function<void()> aoContar);
    // A pending count is being read off the interface thread.
    bool contandoEmFundo() const { return m_fundo != nullptr; }
    // While the count is pending the moves need no total: m_total stands a
    // row past the current one, a row reached from the end (moveLast) is
    // kept as its distance from the end and one reached by a jump (find) as
    // its distance from the row jumped to, until the count is in.
    bool bof() const { return m_pos < 0 || vazio(); }
    bool eof() const { return vazio() || m_pos >= (m_tipo == Tipo::Linhas ? m_nLinhas : m_total); }
    bool semLinha() const { return bof() || eof(); }
    // 0-based index of the current row, -1 when on BOF or EOF; a row reached
    // from the end or by a jump while the count is pending waits for the
    // count.
    int posicao() const
    {
        if (posicaoPendente())
            completaContagem();
        return semLinha() ? -1 : m_pos;
    }
    // The current row was reached from the end or by a jump, and the count
    // that gives its position is still pending.
    bool posicaoPendente() const { return m_porContar && (m_doFim >= 0 || m_salto); }
    // The current row is the first, or the last; known without a count.
    bool naPrimeira() const;
    bool naUltima() const;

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
    // A field of any row, for grids. On a table's keys a row other than the
    // current one costs a query that skips the rows before it.
    QVariant valorEm(int linha, int coluna) const;

    // The rows of a query held, one after another, fieldCount() values a
    // row: handed as the same block (shared, not copied) to whoever shows
    // them. Empty when opened on a table's keys or a list of keys.
    const QList<QVariant> &linhas() const { return m_valores; }

    // Where update() writes: the base table and its key columns.
    void setTabelaBase(const QString &tabela, const QStringList &chave);
    // Writes the given columns of the current row to the base table, by key,
    // and keeps the new values in the row. A row that is gone is an error.
    void update(const QHash<QString, QVariant> &valores);

    // Called after every move and requery (the data control's MoveComplete).
    std::function<void()> aoMover;

private:
    enum class Tipo { Linhas, Tabela, Lista };
    void avisar();
    void limpa();
    // On a table's keys: the first key after / before k (or the first /
    // last with no k); false when there is none.
    bool chaveVizinha(bool seguinte, const qint64 *k, qint64 &achada) const;
    int contaTotal() const;
    // How the position of a key is counted: one statement (bound: the key)
    // answering the rows on the side of it nearer an end (before it, or
    // from it on: deCima), and all the rows unless the total read before
    // still holds for the data source's mark given (total). le gives the
    // rows before the key and the total from its answer. contaPosicao
    // reads it here for the current row, placing it.
    struct Posicao {
        QString sql;
        bool deCima = false;
        std::optional<qint64> total;
        std::pair<qint64, int> le(const QList<qint64> &lidos) const;
    };
    Posicao posicaoDe(qint64 k, const QVariantList &marca) const;
    void contaPosicao() const;
    Tipo m_tipo = Tipo::Linhas;
    QString m_tabelaChaves, m_colunaChave, m_sqlContagem;
    qint64 m_chave = 0;
    mutable int m_total = 0;
    mutable bool m_porContar = false;
    // While the count is pending: the current row's distance from the last
    // (0 on the last), or -1 when m_pos counts from the first.
    mutable int m_doFim = -1;
    // While the count is pending after a jump: the key of the row shown
    // when the count started (the key jumped to before it starts), and the
    // current row's distance from it in rows (negative before it). The
    // count reads the rows before that key with the total.
    mutable std::optional<qint64> m_salto;
    mutable int m_desdeSalto = 0;
    // The pending count being read off the interface thread, and the data
    // source's mark when it started: a change since then counts again.
    mutable std::unique_ptr<ContagemFundo> m_fundo;
    QVariantList m_marcaFundo;
    // How the count under way reads the position of m_salto, when it does.
    mutable std::optional<Posicao> m_fundoPosicao;
    // The last total counted (-1 when none), and the data source's mark
    // then: while the mark is the same, it holds.
    mutable int m_totalLido = -1;
    mutable QVariantList m_marcaTotal;
    std::vector<qint64> m_lista;
    QString m_sql;
    QVariantList m_params;
    QStringList m_nomes;
    QHash<QString, int> m_indices;
    // The rows held, one after another in one block (a query's result is
    // read in one pass, without an allocation for each row).
    QList<QVariant> m_valores;
    int m_nLinhas = 0;
    QVariant &celula(int linha, int coluna) { return m_valores[qsizetype(linha) * m_nomes.size() + coluna]; }
    const QVariant &celula(int linha, int coluna) const
    {
        return m_valores[qsizetype(linha) * m_nomes.size() + coluna];
    }
    mutable int m_pos = -1;
    bool m_aberto = false;
    QString m_tabela;
    QStringList m_chaveBase;
};
