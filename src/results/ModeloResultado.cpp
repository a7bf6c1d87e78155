/*
 * Presents a search result, individuals or families, as a read-only table of three text columns.
 * preenche copies the recordset's values into one flat list and remembers where the key and the
 * two other shown columns lie; texto formats a cell from them, and data passes it to the view. The
 * mode chosen in preenche decides both the formatting and the headings.
 */
#include "results/ModeloResultado.h"

#include "core/Datas.h"
#include "platform/ErroQMB.h"
#include "platform/Recordset.h"

namespace {

int coluna(const Recordset &rs, const char *nome)
{
    const int c = rs.indiceColuna(QString::fromLatin1(nome));
    if (c < 0)
        throw ErroQMB(ErroQMB::Interno, QStringLiteral("Coluna desconhecida: %1").arg(QString::fromLatin1(nome)));
    return c;
}

qint64 numeroOuZero(const QVariant &v)
{
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    return v.isNull() || !ok ? 0 : n;
}

}

ModeloResultado::ModeloResultado(QObject *parent) : QAbstractTableModel(parent) {}

// The columns are looked up before the reset begins, so an unknown name throws while the previous
// contents are still whole.
void ModeloResultado::preenche(ModoResultado modo, const Recordset &rs)
{
    const bool ind = modo == ModoResultado::Individuos;
    const int cChave = coluna(rs, ind ? "nind" : "nfamilia");
    const int c1 = coluna(rs, ind ? "nome" : "tipocasal");
    const int c2 = coluna(rs, ind ? "famorig" : "datacasam");
    beginResetModel();
    m_modo = modo;
    m_valores = rs.linhas();
    m_largura = rs.fieldCount();
    // The list is flat: 12 values in rows of 4 columns make 3 rows. The test avoids a division by
    // zero when there are no columns.
    m_linhas = m_largura > 0 ? int(m_valores.size() / m_largura) : 0;
    m_chave = cChave;
    m_c1 = c1;
    m_c2 = c2;
    endResetModel();
}

QString ModeloResultado::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas)
        return {};
    switch (coluna) {
    case 0: return QString::number(chave(linha));
    case 1: return valor(linha, m_c1).toString();
    case 2:
        if (m_modo == ModoResultado::Individuos) {
            // A family of origin that is null, not a number or 0 is shown blank.
            const qint64 n = numeroOuZero(valor(linha, m_c2));
            return n == 0 ? QString() : QString::number(n);
        } else {
            const QDate d = Datas::DeIso(valor(linha, m_c2));
            return d.isValid() ? Datas::ParaMascara(d) : QString();
        }
    default: return {};
    }
}

// Scans from the top and returns the first row with the key, or -1 when there is none.
int ModeloResultado::linhaDe(qint64 chave) const
{
    for (int i = 0; i < m_linhas; ++i)
        if (valor(i, m_chave).toLongLong() == chave)
            return i;
    return -1;
}

// A valid parent would be a cell, and cells of a flat table have no children.
int ModeloResultado::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : m_linhas; }
int ModeloResultado::columnCount(const QModelIndex &p) const { return p.isValid() ? 0 : 3; }

QVariant ModeloResultado::data(const QModelIndex &i, int role) const
{
    if (role != Qt::DisplayRole || !i.isValid())
        return {};
    return texto(i.row(), i.column());
}

QVariant ModeloResultado::headerData(int s, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || role != Qt::DisplayRole || s < 0 || s > 2)
        return QAbstractTableModel::headerData(s, o, role);
    static const char *ind[] = {"nind", "nome", "famorig"};
    static const char *fam[] = {"Nfamilia", "TipoFamilia", "Data Casam"};
    return QString::fromLatin1(m_modo == ModoResultado::Individuos ? ind[s] : fam[s]);
}
