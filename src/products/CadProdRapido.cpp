#include "products/CadProdRapido.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/RegrasUnicas.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QSqlQuery>

#include <cmath>

namespace {
// The codes that may not repeat, checked before the save. The shop's code is held by the unique
// index of its key column as well (scripts 0620-0623), when another station stored it after the
// check; the others are the register's checks only (catalogues loaded in bulk repeat them).
struct TCodigoUnicoCadProdRapido {
    const char* coluna;
    QString TCadProdRapido::*valor;
    const char* indice; // nullptr: no index holds it
    const char* mensagem;
};
const TCodigoUnicoCadProdRapido kCodigosUnicosCadProdRapido[] = {
    {"CM_COD_AUT", &TCadProdRapido::sCodAut, "UNQ_CAD_PROD_AUT", "Código da LOJA repetido!\rO código da LOJA não pode repetir"},
    {"CM_COD_FOR", &TCadProdRapido::sCodFor, nullptr, "Código do FABRICANTE repetido!\rO código do FABRICANTE não pode repetir"},
    {"CM_COD_BAR", &TCadProdRapido::sCodBar, nullptr, "Código de BARRAS repetido!\rO código de BARRAS não pode repetir"},
};

// A value typed in a price box ("1.234,56", "12,5", "12.5"); false when it is no number.
bool valor(const QString& sTexto, double& d)
{
    QString t = sTexto.trimmed();
    if (t.isEmpty()) {
        d = 0;
        return true;
    }
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    else
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    d = Texto::StrToFloat(t, &ok);
    return ok && std::isfinite(d);
}

QVariant inteiroOuNulo(const QString& sTexto)
{
    bool ok = false;
    const int i = sTexto.trimmed().toInt(&ok);
    return ok ? QVariant(i) : QVariant(QMetaType::fromType<int>());
}

QVariant textoOuNuloCadProdRapido(const QString& sTexto)
{
    return sTexto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(sTexto);
}

QVariant codigoCadProdRapido(const QVariant& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    return (v.isValid() && !v.isNull() && ok) ? QVariant(i) : QVariant(QMetaType::fromType<int>());
}
} // namespace

TCadProdRapido::TCadProdRapido(TDMPrincipal& principal) : m_p(principal) {}

bool TCadProdRapido::Novo()
{
    if (Pendente()) {
        m_p.Mensagens().Informacao(s("Salve o cadastro antes de incluir um novo produto."), s("Informação"));
        return false;
    }
    sDescricao.clear();
    sUnidade.clear();
    sAplicacao.clear();
    sObs.clear();
    sProducao = s("T");
    sTributacao = s("II");
    vCodFab = vCodGrp = vCodSub = vCodLoc = vCodAlq = QVariant();
    dMinima = dMaxima = dPeso = 0;
    sCodBar.clear();
    sCodFor.clear();
    sCodAut.clear();
    sCodOrg.clear();
    dValCmp = dPorLcr = dValVnd = 0;
    sCst.clear();
    sNcm.clear();
    sCsosn.clear();
    bValcmp = bAcress = false;
    m_estado = TEstado::Inserindo;
    return true;
}

void TCadProdRapido::Edita()
{
    if (m_estado == TEstado::Consultando && m_iCodEst > 0)
        m_estado = TEstado::Editando;
}

void TCadProdRapido::Cancela()
{
    m_estado = TEstado::Consultando;
    bValcmp = bAcress = false;
}

bool TCadProdRapido::SaiValorCompra(const QString& sTexto)
{
    double p = 0;
    if (!valor(sTexto, p)) {
        m_p.Mensagens().Aviso(s("Valor invalido"), s("Aviso"));
        return false;
    }
    dValCmp = p;
    if (dPorLcr > 0) {
        dValVnd = p + p * dPorLcr / 100;
        bValcmp = false;
    }
    return true;
}

bool TCadProdRapido::SaiAcrescimo(const QString& sTexto)
{
    double l = 0;
    if (!valor(sTexto, l)) {
        m_p.Mensagens().Aviso(s("Valor inválido."), s("Aviso"));
        return false;
    }
    dPorLcr = l;
    if (Pendente()) {
        dValVnd = Texto::TruncaValor(dValCmp * (1 + l / 100));
        bAcress = false;
    }
    return true;
}

bool TCadProdRapido::DigitaAcrescimo()
{
    if (m_estado != TEstado::Inserindo && dValCmp == 0) {
        m_p.Mensagens().Aviso(s("Você deve preencher um valor de compra"), s("Aviso"));
        dPorLcr = 0;
        return false;
    }
    return true;
}

bool TCadProdRapido::repetido(const char* coluna, const QString& valor)
{
    // Compared as typed: codes differing only by blanks are different codes.
    if (valor.trimmed().isEmpty())
        return false;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(s("SELECT FIRST 1 CM_COD_EST FROM TAB_CAD_PROD WHERE %1 = :VALOR AND CM_COD_EST <> :CHAVE").arg(s(coluna)));
    q.bindValue(s(":VALOR"), valor);
    q.bindValue(s(":CHAVE"), m_estado == TEstado::Editando ? m_iCodEst : -1);
    Executa(q);
    return q.next();
}

QString TCadProdRapido::checa()
{
    if (sDescricao.trimmed().isEmpty())
        return s("A descrição do produto deve ser preenchida.");
    if (sUnidade.trimmed().isEmpty())
        return s("A unidade do produto deve ser preenchida.");
    if (sTributacao.trimmed().isEmpty())
        return s("A tributação do produto deve ser escolhida.");
    if (sTributacao.trimmed() == s("T")) {
        const QVariant alq = codigoCadProdRapido(vCodAlq);
        if (alq.isNull())
            return s("Para produtos definidos como \"tributado\" é necessário selecionar uma alíquota.");
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(s("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = :COD"));
        q.bindValue(s(":COD"), alq);
        Executa(q);
        if (!q.next())
            return s("A alíquota definida não existe, selecione outra alíquota antes de salvar o produto.");
        if (!(q.value(0).toDouble() > 0))
            return s("Para produtos definidos como \"tributado\" é necessário selecionar uma alíquota maior que zero.");
    }
    for (const TCodigoUnicoCadProdRapido& c : kCodigosUnicosCadProdRapido)
        if (repetido(c.coluna, this->*c.valor))
            return s(c.mensagem);
    return {};
}

bool TCadProdRapido::Salva()
{
    if (!Pendente())
        return false;
    try {
        const QString erro = checa();
        if (!erro.isEmpty()) {
            m_p.Mensagens().Aviso(erro, s("Aviso"));
            return false;
        }
        // A box still holding the focus has its leaving step run on the values typed.
        if (bValcmp && dPorLcr > 0) {
            dValVnd = dValCmp + dValCmp * dPorLcr / 100;
            bValcmp = false;
        }
        if (bAcress) {
            dValVnd = Texto::TruncaValor(dValCmp * (1 + dPorLcr / 100));
            bAcress = false;
        }
        double p = dValCmp, v = dValVnd, l = 0;
        if (p > 0) {
            l = v * 100 / p - 100;
        } else {
            p = v;
            l = 0;
        }
        if (!std::isfinite(l) || !std::isfinite(p) || !std::isfinite(v)) {
            m_p.Mensagens().Aviso(s("Valor inválido."), s("Aviso"));
            return false;
        }
        dValCmp = Texto::TruncaValor(p);
        dValVnd = Texto::TruncaValor(v);
        dPorLcr = Texto::Arredonda(l);
        int chave = m_iCodEst;
        if (m_estado == TEstado::Inserindo) {
            chave = m_p.Generator(s("GER_COD_ESTOQUE"));
            if (chave < 1) {
                m_p.Mensagens().Aviso(s("Não foi possível salvar o registro, tente novamente."), s("Aviso"));
                return false;
            }
        }
        if (!grava(chave))
            return false;
        m_iCodEst = chave;
        m_estado = TEstado::Consultando;
        bValcmp = bAcress = false;
        return true;
    } catch (const TErroBanco& e) {
        // Another station stored the code after the check: the rule's own notice.
        const QString indice = RegrasUnicas::IndiceRecusado(e.Mensagem());
        for (const TCodigoUnicoCadProdRapido& c : kCodigosUnicosCadProdRapido)
            if (c.indice && indice == QLatin1String(c.indice)) {
                m_p.Mensagens().Aviso(s(c.mensagem), s("Aviso"));
                return false;
            }
        m_p.Mensagens().Erro(QString::fromUtf8(e.what()), s("ERRO"));
        return false;
    }
}

QString TCadProdRapido::AplicacaoGravada(const QString& sTexto)
{
    // The editor ends lines with a line feed alone; each line end becomes one ", ".
    QString t = sTexto;
    t.replace(s("\r\n"), s("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    t.replace(QLatin1Char('\r'), s(", "));
    return t;
}

bool TCadProdRapido::grava(int chave)
{
    const bool novo = m_estado == TEstado::Inserindo;
    QSqlQuery q(m_p.DBAUTO());
    const QString campos = s(
        "CM_DES_PROD = :DES, CM_UNI_DAD = :UNI, CM_APL_ICA = :APL, CM_IPPT = :IPPT, CM_OBS = :OBS, "
        "CM_COD_FAB = :FAB, CM_COD_GRP = :GRP, CM_COD_SUB = :SUB, CM_COD_LOC = :LOC, CM_MIN_EST = :MIN, "
        "CM_MAX_EST = :MAX, CM_COD_BAR = :BAR, CM_COD_FOR = :FOR, CM_COD_AUT = :AUT, CM_COD_ORG = :ORG, "
        "CM_COD_FOR_LMP = :FOR_LMP, CM_COD_AUT_LMP = :AUT_LMP, CM_VAL_CMP = :CMP, CM_POR_LCR = :LCR, "
        "CM_VAL_VND = :VND, CM_TRI_BUT = :TRI, CM_CST = :CST, CM_NCM = :NCM, CM_COD_ALQ = :ALQ, "
        "CM_CSOSN = :CSOSN, CM_PESO = :PESO");
    // A new product uses the standard entry CFOP of the settings (CM_CFOP_ENT_PDR "S"), the
    // default every new product of the register gets: without it the register's save would
    // ask for a specific entry CFOP the quick register has no box for.
    if (novo)
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_APL_ICA, CM_IPPT, "
                    "CM_OBS, CM_COD_FAB, CM_COD_GRP, CM_COD_SUB, CM_COD_LOC, CM_MIN_EST, CM_MAX_EST, CM_COD_BAR, "
                    "CM_COD_FOR, CM_COD_AUT, CM_COD_ORG, CM_COD_FOR_LMP, CM_COD_AUT_LMP, CM_VAL_CMP, CM_POR_LCR, "
                    "CM_VAL_VND, CM_TRI_BUT, CM_CST, CM_NCM, CM_COD_ALQ, CM_CSOSN, CM_PESO, CM_QTD_EST, CM_ENT_EST, "
                    "CM_SAI_EST, CM_QTD_DSP, CM_QTD_RSV, CM_STA_TUS, CM_DAT_EST, CM_CFOP_ENT_PDR) VALUES (:CHAVE, "
                    ":DES, :UNI, :APL, :IPPT, :OBS, :FAB, :GRP, :SUB, :LOC, :MIN, :MAX, :BAR, :FOR, :AUT, :ORG, "
                    ":FOR_LMP, :AUT_LMP, :CMP, :LCR, :VND, :TRI, :CST, :NCM, :ALQ, :CSOSN, :PESO, 0, 0, 0, 0, 0, "
                    "'AT', :DAT, 'S')"));
    else
        q.prepare(s("UPDATE TAB_CAD_PROD SET %1 WHERE CM_COD_EST = :CHAVE").arg(campos));
    q.bindValue(s(":CHAVE"), chave);
    q.bindValue(s(":DES"), sDescricao.trimmed().toUpper());
    q.bindValue(s(":UNI"), sUnidade.trimmed());
    q.bindValue(s(":APL"), textoOuNuloCadProdRapido(AplicacaoGravada(sAplicacao)));
    q.bindValue(s(":IPPT"), sProducao.isEmpty() ? s("T") : sProducao);
    q.bindValue(s(":OBS"), textoOuNuloCadProdRapido(sObs));
    q.bindValue(s(":FAB"), codigoCadProdRapido(vCodFab));
    q.bindValue(s(":GRP"), codigoCadProdRapido(vCodGrp));
    // A subgroup belongs to its group: none without one.
    q.bindValue(s(":SUB"), codigoCadProdRapido(vCodGrp).isNull() ? QVariant(QMetaType::fromType<int>()) : codigoCadProdRapido(vCodSub));
    q.bindValue(s(":LOC"), codigoCadProdRapido(vCodLoc));
    q.bindValue(s(":MIN"), dMinima);
    q.bindValue(s(":MAX"), dMaxima);
    q.bindValue(s(":BAR"), textoOuNuloCadProdRapido(sCodBar));
    q.bindValue(s(":FOR"), textoOuNuloCadProdRapido(sCodFor));
    q.bindValue(s(":AUT"), textoOuNuloCadProdRapido(sCodAut));
    q.bindValue(s(":ORG"), textoOuNuloCadProdRapido(sCodOrg));
    q.bindValue(s(":FOR_LMP"), textoOuNuloCadProdRapido(Texto::LimpaVazio(Texto::LimpaString(sCodFor))));
    q.bindValue(s(":AUT_LMP"), textoOuNuloCadProdRapido(Texto::LimpaVazio(Texto::LimpaString(sCodAut))));
    q.bindValue(s(":CMP"), dValCmp);
    q.bindValue(s(":LCR"), dPorLcr);
    q.bindValue(s(":VND"), dValVnd);
    q.bindValue(s(":TRI"), sTributacao.trimmed());
    q.bindValue(s(":CST"), inteiroOuNulo(sCst.left(3)));
    q.bindValue(s(":NCM"), textoOuNuloCadProdRapido(sNcm.trimmed()));
    q.bindValue(s(":ALQ"), codigoCadProdRapido(vCodAlq));
    q.bindValue(s(":CSOSN"), inteiroOuNulo(sCsosn));
    q.bindValue(s(":PESO"), dPeso);
    if (novo)
        q.bindValue(s(":DAT"), m_p.DataHoraServidor().date());
    Executa(q);
    return true;
}

QList<TItemProdRapido> TCadProdRapido::lista(const QString& sql, const QVariant& parametro) const
{
    QList<TItemProdRapido> itens;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(sql);
    if (parametro.isValid())
        q.bindValue(0, parametro);
    Executa(q);
    while (q.next())
        itens.append({q.value(0).toInt(), q.value(1).toString()});
    return itens;
}

QList<TItemProdRapido> TCadProdRapido::Fabricantes() const
{
    return lista(s("SELECT CM_COD_FAB, CM_DES_FAB FROM TAB_CAD_FAB ORDER BY CM_DES_FAB"));
}

QList<TItemProdRapido> TCadProdRapido::Grupos() const
{
    return lista(s("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP"));
}

QList<TItemProdRapido> TCadProdRapido::Subgrupos(const QVariant& vGrupo) const
{
    const QVariant grp = codigoCadProdRapido(vGrupo);
    if (grp.isNull())
        return {};
    return lista(s("SELECT CM_COD_SUB, CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? ORDER BY CM_DES_SUB"), grp);
}

QList<TItemProdRapido> TCadProdRapido::Localizacoes() const
{
    return lista(s("SELECT CM_COD_LOCAL, CM_DES_CRI FROM TAB_LOCAL_PROD ORDER BY CM_DES_CRI"));
}

QList<TItemProdRapido> TCadProdRapido::Aliquotas() const
{
    QList<TItemProdRapido> itens;
    QSqlQuery q(m_p.DBAUTO());
    Executa(q, s("SELECT CM_COD_ALQ, CM_VAL_ALQ FROM TAB_CAD_ALQ ORDER BY CM_COD_ALQ"));
    while (q.next())
        itens.append({q.value(0).toInt(), Texto::FormatFloat(s("0.00"), q.value(1).toDouble())});
    return itens;
}

QStringList TCadProdRapido::Unidades()
{
    return s("CL CT CX FC FD GL JG KT LT MT PA PC PÇ SC UN").split(QLatin1Char(' '));
}

QStringList TCadProdRapido::Csosns()
{
    return s("101 102 103 201 202 203 300 400 500 900").split(QLatin1Char(' '));
}

QStringList TCadProdRapido::Tributacoes()
{
    return {s("Isento"), s("Não Incidência"), s("Substituição tributária"), s("Tributado")};
}

QStringList TCadProdRapido::CodigosTributacao()
{
    return {s("II"), s("NN"), s("FF"), s("T")};
}
