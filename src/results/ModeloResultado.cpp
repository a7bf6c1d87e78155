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

void ModeloResultado::preenche(ModoResultado modo, const Recordset &rs)
{
    const bool ind = modo == ModoResultado::Individuos;
    const int cChave = coluna(rs, ind ? "nind" : "nfamilia");
    const int c1 = coluna(rs, ind ? "nome" : "tipocasal");
    const int c2 = coluna(rs, ind ? "famorig" : "datacasam");
    const int n = rs.recordCount();
    QVector<Linha> linhas;
    linhas.reserve(n);
    for (int i = 0; i < n; ++i) {
        Linha &l = linhas.emplace_back();
        l.chave = rs.valorEm(i, cChave).toLongLong();
        l.c1 = rs.valorEm(i, c1).toString();
        if (ind)
            l.numero = numeroOuZero(rs.valorEm(i, c2));
        else
            l.data = Datas::DeIso(rs.valorEm(i, c2));
    }
    beginResetModel();
    m_modo = modo;
    m_linhas = std::move(linhas);
    endResetModel();
}

QString ModeloResultado::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    const Linha &l = m_linhas[linha];
    switch (coluna) {
    case 0: return QString::number(l.chave);
    case 1: return l.c1;
    case 2:
        if (m_modo == ModoResultado::Individuos)
            return l.numero == 0 ? QString() : QString::number(l.numero);
        return l.data.isValid() ? Datas::ParaMascara(l.data) : QString();
    default: return {};
    }
}

int ModeloResultado::linhaDe(qint64 chave) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].chave == chave)
            return i;
    return -1;
}

int ModeloResultado::rowCount(const QModelIndex &p) const { return p.isValid() ? 0 : int(m_linhas.size()); }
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
