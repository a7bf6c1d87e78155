#pragma once
#include "platform/Recordset.h"
#include <QWidget>

class QLabel;
class QToolButton;

// A data control: a record source (SQL text and bound parameters) on the
// installed data source, its recordset, and a navigator bar (first,
// previous, next, last) with a caption. Grids and the windows' fields read
// its current row.
class AdoData : public QWidget {
    Q_OBJECT
public:
    explicit AdoData(const QString &nome, QWidget *parent = nullptr);

    void setRecordSource(const QString &sql, const QVariantList &params = {});
    QString recordSource() const { return m_sql; }
    // The record source as a table's integer key, browsed without holding
    // its rows (Recordset::abreChaves).
    void setOrigemChaves(const QString &tabela, const QString &chave, const QString &sqlContagem = {});
    // The record source as a given list of keys (a search result).
    void setListaChaves(const QString &chave, const QList<qint64> &chaves);
    // Runs the record source again; the current row becomes the first. When
    // neither the record source nor anything in the data changed since the
    // last run, the rows held are still right and are not read again. A
    // table's count left pending (here, or again by a jump) is read once
    // the window holding this control has been painted, off the interface
    // thread when it can be (Recordset::contaEmFundo), and
    // ContagemCompleta follows.
    void Refresh();
    Recordset &recordset() { return m_rs; }
    const Recordset &recordset() const { return m_rs; }

    void setCaption(const QString &c);
    QString caption() const;

signals:
    // After every move of the current row and every refresh.
    void MoveComplete();
    // The pending count of a table was read.
    void ContagemCompleta();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void actualizaBotoes();
    void agendaContagem();
    void conta();
    // The window has been painted once; a count is on its way to start.
    bool m_pintada = false;
    bool m_contagemAgendada = false;
    enum class Origem { Sql, Tabela, Lista };
    Origem m_origem = Origem::Sql;
    QString m_tabela, m_chave, m_sqlContagem;
    QList<qint64> m_lista;
    Recordset m_rs;
    QString m_sql;
    QVariantList m_params;
    QString m_sqlLido;
    QVariantList m_paramsLidos;
    QVariantList m_marcaLida;
    QLabel *m_legenda;
    QToolButton *m_primeiro, *m_anterior, *m_seguinte, *m_ultimo;
};
