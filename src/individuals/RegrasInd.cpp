/*
 * Decides what the individual's fields may hold and what follows from a change, keeping no state
 * between calls. The two date rules read both dates, refuse a death before the birth, and
 * otherwise fill an EfeitoData, with NovoTipo supplying the type. The Verifica functions return
 * the first refusal they meet, or an empty Recusa when there is none, so the order of their tests
 * decides which message the user sees.
 */
#include "individuals/RegrasInd.h"
#include "core/Datas.h"
#include "core/Locais.h"
#include "core/Numeros.h"


namespace RegrasInd {

bool EData(const QString &texto) { return Datas::Valida(texto); }

bool DataVazia(const QString &texto) { return Datas::Vazia(texto); }

// Nothing changes without a birth date. From the birth box, "T" becomes "1" with no death date and
// "4" with one; from the death box "T" stays. An empty type or "0" becomes "1" only from the birth
// box with no death date; with both dates it is left alone.
QString NovoTipo(Origem origem, bool nascEData, bool obitoEData, const QString &tipoAnterior)
{
    if (!nascEData)
        return QString();
    const QString t = tipoAnterior.trimmed();
    if (origem == Origem::Nascimento) {
        if (obitoEData) {
            if (t == QLatin1String("1") || t == QLatin1String("2") || t == TipoTemporario)
                return QStringLiteral("4");
        } else if (t.isEmpty() || t == QLatin1String("0") || t == TipoTemporario) {
            return QStringLiteral("1");
        }
        return QString();
    }
    // The death rule never turns a temporary individual into "4": only the
    // birth rule decides for "T".
    if (obitoEData && (t == QLatin1String("1") || t == QLatin1String("2")))
        return QStringLiteral("4");
    return QString();
}

EfeitoData RegraNascimento(const QString &nasc, const QString &obito, const QString &anterior,
                           const QString &tipoAnterior)
{
    EfeitoData e;
    if (!EData(nasc)) {
        e.parou = true;
        e.limpaObservacao = true;
        return e;
    }
    const QDate dn = Datas::DeMascara(nasc);
    const bool obitoEData = EData(obito);
    const QDate dob = obitoEData ? Datas::DeMascara(obito) : QDate();
    // The same day is accepted. The obitoEData test is needed because a null QDate sorts before
    // every real date, so a missing death date would otherwise be refused.
    if (obitoEData && dob < dn) {
        e.recusada = true;
        e.mensagem = MsgNascMaiorObito;
        return e;
    }
    // Only a box that was empty before gets the default place, so correcting an existing date does
    // not replace a place already chosen.
    e.localPorOmissao = DataVazia(anterior);
    e.observacao = Datas::ParaMascara(dn);
    e.fixa = true;
    e.interv = true;
    // Set even without a death date: idade is then empty, which clears an age computed earlier.
    e.mudaIdade = true;
    if (obitoEData)
        e.idade = QString::number(CalculaIdade(dn, dob));
    e.novoTipo = NovoTipo(Origem::Nascimento, true, obitoEData, tipoAnterior);
    return e;
}

EfeitoData RegraObito(const QString &nasc, const QString &obito, const QString &anterior,
                      const QString &tipoAnterior)
{
    EfeitoData e;
    // Unlike the birth rule, this early exit leaves limpaObservacao false, so the observation
    // dates are not touched.
    if (!EData(obito)) {
        e.parou = true;
        return e;
    }
    const QDate dob = Datas::DeMascara(obito);
    const bool nascEData = EData(nasc);
    const QDate dn = nascEData ? Datas::DeMascara(nasc) : QDate();
    if (nascEData && dob < dn) {
        e.recusada = true;
        e.mensagem = MsgObitoMenorNasc;
        return e;
    }
    e.localPorOmissao = DataVazia(anterior);
    e.observacao = Datas::ParaMascara(dob);
    e.fixa = true;
    e.mudaIdade = true;
    if (nascEData)
        e.idade = QString::number(CalculaIdade(dn, dob));
    e.novoTipo = NovoTipo(Origem::Obito, nascEData, true, tipoAnterior);
    return e;
}

int DataFixaAGravar(bool marcada, const QVariant &) { return marcada ? 1 : 0; }

Testamento RegraTestamento(bool testamento, bool escritura)
{
    if (testamento)
        return {true, false};
    if (escritura)
        return {false, true};
    return {false, false};
}

bool IdadeValida(const QString &texto)
{
    return texto.trimmed().isEmpty() || Numeros::LeIdade(texto, 0, Numeros::IdadeMaxima).has_value();
}

QVariant ValorIdade(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return QVariant();
    // The limits must stay those of IdadeValida: text refused there is what comes back here as
    // typed instead of as a number.
    const auto v = Numeros::LeIdade(texto, 0, Numeros::IdadeMaxima);
    return v ? QVariant(*v) : QVariant(texto);
}

std::optional<qint64> LeNind(const QString &texto) { return Numeros::LeNumeroRegisto(texto); }

int IndiceParoquia(const QStringList &itens, const QString &codParoquia)
{
    // Without this exit, a blank parish code could match an item of kind F whose own code is
    // empty.
    if (codParoquia.trimmed().isEmpty())
        return -1;
    for (int i = 0; i < itens.size(); ++i) {
        const RefLocal r = LeItemLocal(itens[i]);
        // The kind is compared as well as the code, so a place of another kind with the same code
        // is passed over.
        if (r.tipo == QLatin1String("F") && r.codigo == codParoquia.trimmed())
            return i;
    }
    return -1;
}

Recusa VerificaObrigatorios(bool insercao, const QString &nome, bool sexoEscolhido, const QString &tipo)
{
    if (nome.trimmed().isEmpty())
        return {Campo::Nome, insercao ? MsgNomeIns : MsgNomeAlt};
    if (!sexoEscolhido)
        return {Campo::Sexo, insercao ? MsgSexoIns : MsgSexoAlt};
    if (tipo.trimmed().isEmpty())
        return {Campo::Tipo, insercao ? MsgTipoIns : MsgTipoAlt};
    return {};
}

Recusa VerificaValores(bool insercao, const QString &nind, const DatasInd &d,
                       const std::function<bool(Campo)> &editado)
{
    // The empty function is tested first, since calling an empty std::function throws; with none
    // given, both comparisons run.
    const auto algum = [&](Campo a, Campo b) { return !editado || editado(a) || editado(b); };
    if (insercao && !LeNind(nind))
        return {Campo::Nind, MsgNind};
    const struct {
        const QString &texto;
        Campo campo;
        const QString &msg;
    } datas[] = {
        {d.nasc, Campo::DtNasc, MsgDtNasc},
        {d.obito, Campo::DtObito, MsgDtObito},
        {d.ini, Campo::Ini, MsgDtIni},
        {d.fim, Campo::Fim, MsgDtFim},
    };
    // Runs whatever was edited: a half-typed date is neither empty nor a date, so it is refused.
    // The array's order decides which box is reported first.
    for (const auto &x : datas)
        if (!DataVazia(x.texto) && !EData(x.texto))
            return {x.campo, x.msg};
    // Empty boxes pass the loop above, so both texts are tested again before being compared. A
    // birth on 02/05/1850 with a death on 01/05/1850 is refused at the death box; equal days pass.
    if (algum(Campo::DtNasc, Campo::DtObito) && EData(d.nasc) && EData(d.obito)
        && Datas::DeMascara(d.obito) < Datas::DeMascara(d.nasc))
        return {Campo::DtObito, MsgObitoMenorNasc};
    if (algum(Campo::Ini, Campo::Fim) && EData(d.ini) && EData(d.fim)
        && Datas::DeMascara(d.fim) < Datas::DeMascara(d.ini))
        return {Campo::Ini, MsgObsInvertida};
    return {};
}

}
