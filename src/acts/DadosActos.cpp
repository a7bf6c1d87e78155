#include "acts/DadosActos.h"
#include "records/DadosRegistos.h"
#include "records/RegrasRegistos.h"
#include "core/Datas.h"
#include "core/LigacaoBDP.h"
#include "platform/ErroQMB.h"

namespace DadosActos {

using DadosRegistos::MesmoValor;

namespace {
void umaLinha(int alteradas)
{
    if (alteradas != 1)
        throw ErroQMB(ErroQMB::NenhumaLinhaAlterada, QStringLiteral("O registo já não existe na BDP: nada foi gravado."));
}
QVariant nuloSeBranco(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }
QVariant nuloSeInvalido(const QVariant &v) { return v.isValid() ? v : QVariant(); }
bool casamento(const QString &letra) { return letra == QLatin1String("c"); }
bool nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }
QString papel(const QString &tipo)
{
    return tipo == QLatin1String("p") ? QStringLiteral("padrinho") : QStringLiteral("testemunha");
}
// A person the write names besides its owner: one picked must still be the
// one stored; one not picked must be the value the window showed (the row's
// own check covers it), never a number from elsewhere.
void confereNomeado(const QVariant &valor, const std::optional<Dono> &escolhido, const QVariant &mostrado,
                    const QString &caixa)
{
    if (escolhido) {
        Donos::ConfereEscolhido(*escolhido, caixa);
        if (valor.toLongLong() == escolhido->numero && !nulo(valor))
            return;
    } else if (nulo(valor) || MesmoValor(valor, mostrado)) {
        return;
    }
    throw ErroQMB(ErroQMB::Interno, QStringLiteral("O indivíduo n.º %1 (%2) não foi escolhido na ficha de indivíduo: "
                                                   "nada foi gravado.")
                                        .arg(valor.toString(), caixa));
}
const QString MsgParticipanteEliminado =
    QStringLiteral("O interveniente mostrado já não existe na BDP: foi eliminado entretanto (com o acto ou com o "
                   "indivíduo que nomeava). Nada foi gravado; a janela mostra o acto como está agora.");
}

QString LetraActo(short tipoActo) { return tipoActo == 1 ? QStringLiteral("c") : QStringLiteral("b"); }

QList<LinhaGuardada> Participantes(const QString &letra, qint64 entidade)
{
    return LeLinhasGuardadas(
        QStringLiteral("SELECT rowid AS rid, dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, "
                       "falecidomae, parentbapt, parentnoivo, parentnoiva, obs FROM assistente "
                       "WHERE entidade = ? AND tipoacto = ? ORDER BY rowid"),
        {entidade, letra});
}

bool JaConsta(const QString &letra, qint64 entidade, qint64 nind, const QString &tipo, qint64 excepto)
{
    return cnBDP()
        .valor(QStringLiteral("SELECT COUNT(*) FROM assistente WHERE entidade = ? AND tipoacto = ? AND nind = ? "
                              "AND tipoassistente = ? AND rowid <> ?"),
               {entidade, letra, nind, tipo, excepto})
        .toLongLong() > 0;
}

qint64 InsereParticipante(const QString &letra, const Dono &dono, const QDate &data, const Participante &p)
{
    if (!data.isValid())
        throw ErroQMB(ErroQMB::ValorInvalido, QStringLiteral("O acto não tem uma data válida."));
    const qint64 entidade = dono.numero;
    Transaccao t;
    Donos::Confere(dono);
    // A new row's participant is always picked; without the pick, the
    // person must at least be stored.
    confereNomeado(p.nind, p.escolhido ? p.escolhido : Donos::Escolhido(p.nind), QVariant(), papel(p.tipo));
    if (JaConsta(letra, entidade, p.nind, p.tipo))
        return 0;
    const bool c = casamento(letra);
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("INSERT INTO assistente (dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, "
                       "falecidomae, parentbapt, parentnoivo, parentnoiva, obs) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {data.toString(Qt::ISODate), entidade, p.nind, p.tipo, letra, nuloSeInvalido(p.estadoCivil), int(p.falecidoPai),
         int(p.falecidoMae), c ? QVariant() : nuloSeInvalido(p.parent1), c ? nuloSeInvalido(p.parent1) : QVariant(),
         c ? nuloSeInvalido(p.parent2) : QVariant(), nuloSeBranco(p.obs)});
    const qint64 rid = q.lastInsertId().toLongLong();
    t.commit();
    return rid;
}

bool AlteraParticipante(const Dono &dono, qint64 rid, const QString &letra, const Participante &p)
{
    Transaccao t;
    Donos::Confere(dono);
    const LinhaGuardada agora = LeLinhaGuardada(
        QStringLiteral("SELECT entidade, nind FROM assistente WHERE rowid = ? AND tipoacto = ?"), {rid, letra});
    const QVariant entidade = agora.value(QStringLiteral("entidade"));
    ConfereMostrado(!agora.isEmpty() && entidade.toLongLong() == dono.numero, true, MsgParticipanteEliminado, {});
    confereNomeado(p.nind, p.escolhido, agora.value(QStringLiteral("nind")), papel(p.tipo));
    if (JaConsta(letra, entidade.toLongLong(), p.nind, p.tipo, rid))
        return false;
    const bool c = casamento(letra);
    umaLinha(cnBDP().executa(
        QStringLiteral("UPDATE assistente SET nind = ?, tipoassistente = ?, estadocivil = ?, falecidopai = ?, "
                       "falecidomae = ?, parentbapt = ?, parentnoivo = ?, parentnoiva = ?, obs = ? "
                       "WHERE rowid = ? AND tipoacto = ?"),
        {p.nind, p.tipo, nuloSeInvalido(p.estadoCivil), int(p.falecidoPai), int(p.falecidoMae),
         c ? QVariant() : nuloSeInvalido(p.parent1), c ? nuloSeInvalido(p.parent1) : QVariant(),
         c ? nuloSeInvalido(p.parent2) : QVariant(), nuloSeBranco(p.obs), rid, letra}));
    t.commit();
    return true;
}

void EliminaParticipante(const Dono &dono, qint64 rid)
{
    Transaccao t;
    Donos::Confere(dono);
    ConfereMostrado(cnBDP().executa(QStringLiteral("DELETE FROM assistente WHERE rowid = ? AND entidade = ?"),
                                    {rid, dono.numero}) == 1,
                    true, MsgParticipanteEliminado, {});
    t.commit();
}

bool ExisteParticipante(qint64 rid)
{
    return cnBDP().valor(QStringLiteral("SELECT COUNT(*) FROM assistente WHERE rowid = ?"), {rid}).toLongLong() > 0;
}

Padres LePadres(const QString &letra, qint64 entidade)
{
    const LinhaGuardada l = casamento(letra)
        ? LeLinhaGuardada(QStringLiteral("SELECT primpadrecasam AS p1, funcprimpcasam AS f1, segpadrecasam AS p2, "
                                         "funcsegpcasam AS f2 FROM familia WHERE nfamilia = ?"),
                          {entidade})
        : LeLinhaGuardada(QStringLiteral("SELECT primpadrebapt AS p1, funcprimpbapt AS f1, segpadrebapt AS p2, "
                                         "funcsegpbapt AS f2 FROM individuo WHERE nind = ?"),
                          {entidade});
    return {l.value(QStringLiteral("p1")), l.value(QStringLiteral("f1")), l.value(QStringLiteral("p2")),
            l.value(QStringLiteral("f2")), {}, {}};
}

void GravaPadres(const QString &letra, const Dono &dono, const Padres &mostrados, const Padres &p)
{
    const qint64 entidade = dono.numero;
    const QString sql = casamento(letra)
        ? QStringLiteral("UPDATE familia SET %1 = ? WHERE nfamilia = ?")
        : QStringLiteral("UPDATE individuo SET %1 = ? WHERE nind = ?");
    const QStringList colunas = casamento(letra)
        ? QStringList{QStringLiteral("primpadrecasam"), QStringLiteral("segpadrecasam"), QStringLiteral("funcprimpcasam"),
                      QStringLiteral("funcsegpcasam")}
        : QStringList{QStringLiteral("primpadrebapt"), QStringLiteral("segpadrebapt"), QStringLiteral("funcprimpbapt"),
                      QStringLiteral("funcsegpbapt")};
    const QVariant valores[] = {p.padre1, p.padre2, p.funcao1, p.funcao2};
    Transaccao t;
    Donos::Confere(dono);
    const Padres agora = LePadres(letra, entidade);
    ConfereMostrado(true,
                    MesmoValor(agora.padre1, mostrados.padre1) && MesmoValor(agora.funcao1, mostrados.funcao1)
                        && MesmoValor(agora.padre2, mostrados.padre2) && MesmoValor(agora.funcao2, mostrados.funcao2),
                    {},
                    QStringLiteral("Os padres deste acto mudaram depois de mostrados (um deles foi eliminado, ou "
                                   "foram alterados noutra janela). Nada foi gravado; o que não alterou mostra-se "
                                   "agora como está na BDP."));
    confereNomeado(p.padre1, p.escolhido1, mostrados.padre1, QStringLiteral("1.º padre"));
    confereNomeado(p.padre2, p.escolhido2, mostrados.padre2, QStringLiteral("2.º padre"));
    for (int i = 0; i < 4; ++i)
        umaLinha(cnBDP().executa(sql.arg(colunas[i]), {nuloSeInvalido(valores[i]), entidade}));
    t.commit();
}

QList<LinhaGuardada> ActosDoIndividuo(qint64 nind)
{
    return LeLinhasGuardadas(
        QStringLiteral("SELECT rowid AS rid, dataref, entidade, nind, tipoassistente, tipoacto, estadocivil, falecidopai, "
                       "falecidomae, parentbapt, parentnoivo, parentnoiva, obs FROM assistente WHERE nind = ? "
                       "ORDER BY dataref, rowid"),
        {nind});
}

QString NomeDoActo(const QString &letra, qint64 entidade)
{
    if (!casamento(letra))
        return cnBDP().valor(QStringLiteral("SELECT nome FROM individuo WHERE nind = ?"), {entidade}).toString();
    QStringList nomes;
    for (const LinhaGuardada &l : LeLinhasGuardadas(
             QStringLiteral("SELECT individuo.nome FROM familias JOIN individuo ON familias.nind = individuo.nind "
                            "WHERE familias.nfamilia = ? LIMIT 2"),
             {entidade}))
        nomes << l.value(QStringLiteral("nome")).toString();
    return nomes.join(QStringLiteral(" + "));
}

Funeral LeFuneral(qint64 nind)
{
    const LinhaGuardada l = LeLinhaGuardada(
        QStringLiteral("SELECT primpadreobito, funcprimpobito, mortalha, igreja, enterro FROM individuo WHERE nind = ?"),
        {nind});
    return {l.value(QStringLiteral("primpadreobito")), l.value(QStringLiteral("funcprimpobito")),
            l.value(QStringLiteral("mortalha")).toString(), l.value(QStringLiteral("igreja")).toString(),
            l.value(QStringLiteral("enterro")).toString(), {}};
}

void GravaFuneral(const Dono &dono, const Funeral &mostrado, const Funeral &f)
{
    const qint64 nind = dono.numero;
    using RegrasRegistos::Caracteres;
    if (Caracteres(f.mortalha) > 100 || Caracteres(f.igreja) > 255 || Caracteres(f.enterro) > 255)
        throw ErroQMB(ErroQMB::ValorInvalido,
                      QStringLiteral("A mortalha leva até 100 caracteres; a igreja e o enterro até 255."));
    Transaccao t;
    Donos::Confere(dono);
    const Funeral agora = LeFuneral(nind);
    ConfereMostrado(true,
                    MesmoValor(agora.padre, mostrado.padre) && MesmoValor(agora.funcao, mostrado.funcao)
                        && agora.mortalha == mostrado.mortalha && agora.igreja == mostrado.igreja
                        && agora.enterro == mostrado.enterro,
                    {},
                    QStringLiteral("O funeral mudou depois de mostrado (o padre foi eliminado, ou foi alterado "
                                   "noutra janela). Nada foi gravado; o que não alterou mostra-se agora como está "
                                   "na BDP."));
    confereNomeado(f.padre, f.escolhido, mostrado.padre, QStringLiteral("padre"));
    umaLinha(cnBDP().executa(QStringLiteral("UPDATE individuo SET primpadreobito = ?, funcprimpobito = ?, mortalha = ?, "
                                            "igreja = ?, enterro = ? WHERE nind = ?"),
                             {nuloSeInvalido(f.padre), nuloSeInvalido(f.funcao), nuloSeBranco(f.mortalha),
                              nuloSeBranco(f.igreja), nuloSeBranco(f.enterro), nind}));
    t.commit();
}

QString DataDoFuneral(qint64 nind)
{
    // A funeral keeps no date of its own: it follows the death. The birth
    // says nothing of it (a parishioner is often buried by a younger
    // priest), so without a death date there is nothing to test.
    const QVariant obito = cnBDP().valor(QStringLiteral("SELECT dataobito FROM individuo WHERE nind = ?"), {nind});
    return Datas::DeIso(obito).isValid() ? Datas::IsoParaMascara(obito) : QString();
}

namespace {
// Table, column and key column of each kind of register document.
struct ColunaDoc {
    const char *tabela, *coluna, *chave;
};
ColunaDoc colunaDoc(const QString &tipo)
{
    if (tipo == QLatin1String("b"))
        return {"individuo", "rpBapt", "nind"};
    if (tipo == QLatin1String("o"))
        return {"individuo", "rpObi", "nind"};
    if (tipo == QLatin1String("c"))
        return {"familia", "rpCas", "nfamilia"};
    throw ErroQMB(ErroQMB::Interno, QStringLiteral("Tipo de registo paroquial desconhecido: %1").arg(tipo));
}
}

QVariant LeDocumento(const QString &tipo, qint64 dono)
{
    const ColunaDoc c = colunaDoc(tipo);
    return cnBDP().valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(QLatin1String(c.coluna), QLatin1String(c.tabela), QLatin1String(c.chave)),
                         {dono});
}

void GravaDocumento(const QString &tipo, const Dono &dono, const QString &caminho)
{
    const ColunaDoc c = colunaDoc(tipo);
    if (RegrasRegistos::Caracteres(caminho) > RegrasRegistos::MaximoCaminho)
        throw ErroQMB(ErroQMB::ValorInvalido, RegrasRegistos::MsgCaminhoLongo);
    Transaccao t;
    Donos::Confere(dono);
    umaLinha(cnBDP().executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                 .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.chave)),
                             {caminho, dono.numero}));
    t.commit();
}

namespace {
// A table of an individual's numbered records: its number column and the
// columns a write takes, all fixed names.
struct TabelaDoIndividuo {
    QString tabela, chave;
    QStringList colunas;
    // The column naming a person picked in the individual window (an heir),
    // and that box's name for the user; empty when none.
    QString colunaPessoa = {}, caixaPessoa = {};

    // Inside the write's transaction: the person the row names.
    void conferePessoa(const LinhaGuardada &campos, const std::optional<Dono> &escolhido, const QVariant &mostrado,
                       bool novo) const
    {
        if (colunaPessoa.isEmpty())
            return;
        const QVariant v = campos.value(colunaPessoa);
        // A new row's person is always picked; without the pick, he must at
        // least be stored.
        confereNomeado(v, escolhido || !novo || nulo(v) ? escolhido : Donos::Escolhido(v.toLongLong()), mostrado,
                       caixaPessoa);
    }

    QString lista() const
    {
        return QStringLiteral("SELECT nind, %1, %2 FROM %3 WHERE nind = ? ").arg(chave, colunas.join(QStringLiteral(", ")), tabela);
    }
    QVariantList valores(const LinhaGuardada &campos) const
    {
        QVariantList r;
        for (const QString &c : colunas)
            r << campos.value(c);
        return r;
    }
    QList<LinhaGuardada> linhas(qint64 nind) const
    {
        return LeLinhasGuardadas(lista() + QStringLiteral("ORDER BY ") + chave, {nind});
    }
    qint64 insere(const Dono &dono, const LinhaGuardada &campos, const std::optional<Dono> &escolhido = {}) const
    {
        Transaccao t;
        Donos::Confere(dono);
        conferePessoa(campos, escolhido, QVariant(), true);
        const qint64 id = DadosRegistos::ProximoNumero(tabela, chave, dono.numero);
        cnBDP().executa(QStringLiteral("INSERT INTO %1 (nind, %2, %3) VALUES (?, ?%4)")
                            .arg(tabela, chave, colunas.join(QStringLiteral(", ")),
                                 QStringLiteral(", ?").repeated(int(colunas.size()))),
                        QVariantList{dono.numero, id} + valores(campos));
        t.commit();
        return id;
    }
    void altera(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos,
                const std::optional<Dono> &escolhido = {}) const
    {
        const QVariant id = mostrada.value(chave);
        Transaccao t;
        Donos::Confere(dono);
        DadosRegistos::ConfereLinha(lista() + QStringLiteral("AND %1 = ?").arg(chave), {dono.numero, id}, mostrada);
        conferePessoa(campos, escolhido, mostrada.value(colunaPessoa), false);
        DadosRegistos::UmaLinha(cnBDP().executa(QStringLiteral("UPDATE %1 SET %2 = ? WHERE nind = ? AND %3 = ?")
                                                    .arg(tabela, colunas.join(QStringLiteral(" = ?, ")), chave),
                                                valores(campos) + QVariantList{dono.numero, id}));
        t.commit();
    }
    void elimina(const Dono &dono, const QVariant &id) const { DadosRegistos::EliminaDoIndividuo(tabela, chave, dono, id); }
};

const TabelaDoIndividuo TabelaLegados{
    QStringLiteral("legadosprofanos"), QStringLiteral("idlegprof"),
    {QStringLiteral("nindherd"), QStringLiteral("parentesco"), QStringLiteral("bensmoveis"), QStringLiteral("bensraiz"),
     QStringLiteral("obs")},
    QStringLiteral("nindherd"), QStringLiteral("herdeiro")};
const TabelaDoIndividuo TabelaRituais{
    QStringLiteral("rituaismorte"), QStringLiteral("idlegpio"),
    {QStringLiteral("tipolegpio"), QStringLiteral("tipo"), QStringLiteral("quantidade"), QStringLiteral("valorunit"),
     QStringLiteral("tipomoeda"), QStringLiteral("destino"), QStringLiteral("numpadres"), QStringLiteral("valortotal"),
     QStringLiteral("obs")}};
}

QList<LinhaGuardada> Legados(qint64 nind) { return TabelaLegados.linhas(nind); }
qint64 InsereLegado(const Dono &dono, const LinhaGuardada &campos, const std::optional<Dono> &herdeiro)
{
    return TabelaLegados.insere(dono, campos, herdeiro);
}
void AlteraLegado(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos,
                  const std::optional<Dono> &herdeiro)
{
    TabelaLegados.altera(dono, mostrada, campos, herdeiro);
}
void EliminaLegado(const Dono &dono, const QVariant &id) { TabelaLegados.elimina(dono, id); }

QList<LinhaGuardada> Rituais(qint64 nind) { return TabelaRituais.linhas(nind); }
qint64 InsereRitual(const Dono &dono, const LinhaGuardada &campos) { return TabelaRituais.insere(dono, campos); }
void AlteraRitual(const Dono &dono, const LinhaGuardada &mostrada, const LinhaGuardada &campos)
{
    TabelaRituais.altera(dono, mostrada, campos);
}
void EliminaRitual(const Dono &dono, const QVariant &id) { TabelaRituais.elimina(dono, id); }

QList<QPair<int, QString>> TiposDeRitual(const QString &categoria)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q = cnBDP().exec(
        QStringLiteral("SELECT codigo, descricao FROM infocomplementar WHERE categoria = ? ORDER BY codigo"), {categoria});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

}
