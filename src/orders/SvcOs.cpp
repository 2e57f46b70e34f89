#include "orders/SvcOs.h"

#include "database/Colunas.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/Os.h"
#include "orders/SqlLinhasOs.h"
#include "pickers/PesqServGeral.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {


// A service quantity: a whole number as typed ("2", "2,0"); a fraction or a text is refused.
bool qtdInteira(const QString& sQtd, int& iQtd)
{
    bool ok = false;
    const double d = Texto::StrToFloat(sQtd.trimmed(), &ok);
    if (!ok || std::fabs(d - std::round(d)) > 1e-9 || std::fabs(d) > 1e9)
        return false;
    iQtd = static_cast<int>(std::lround(d));
    return true;
}

bool mesmoValor(double a, double b) { return Dinheiro::Centavos(a) == Dinheiro::Centavos(b); }

// The line's values with the services pages' names, the typed ones first, for the check against
// the columns.
QList<Colunas::TValor> valoresSvcOs(const TLinhaSvOs& l)
{
    return {{QStringLiteral("CM_QTD_SV"), l.vQtd, QStringLiteral("Quantidade")},
            {QStringLiteral("CM_VAL_SVS"), l.dValSvs, s("Valor unitário")},
            {QStringLiteral("CM_DES_SOS"), l.sDesSos, s("Descrição")},
            {QStringLiteral("CM_COD_SVS"), l.sCodSvs, s("Código")},
            {QStringLiteral("CM_TIP_SV"), l.sTipSv, QStringLiteral("Tipo")},
            {QStringLiteral("CM_APL_FUN"), l.sAplFun, QStringLiteral("Profissional")},
            {QStringLiteral("CM_VAL_TOT"), l.dValTot, QStringLiteral("Total")},
            {QStringLiteral("CM_VAL_LIQ"), l.dValLiq.Reais(), s("Valor líquido")},
            {QStringLiteral("CM_PER_CMS"), l.dPerCms, s("Comissão")},
            {QStringLiteral("CM_LMB_REV"), l.iLmbRev, QStringLiteral("Lembrar em (dias)")}};
}

TLinhaSvOs deRegistro(const QSqlRecord& r)
{
    TLinhaSvOs l;
    auto txt = [&](const char* c) { return r.value(QLatin1String(c)).toString().trimmed(); };
    auto num = [&](const char* c) { return r.value(QLatin1String(c)).toDouble(); };
    auto ent = [&](const char* c, int padrao) {
        const QVariant v = r.value(QLatin1String(c));
        return v.isNull() ? padrao : v.toInt();
    };
    l.iCodSos = r.value(QStringLiteral("CM_COD_SOS")).toInt();
    l.iCodOs = r.value(QStringLiteral("CM_COD_OS")).toInt();
    l.vNumOs = r.value(QStringLiteral("CM_NUM_OS"));
    l.sTip = txt("CM_TIP");
    l.iCodSv = ent("CM_COD_SV", -1);
    l.sCodSvs = txt("CM_COD_SVS");
    l.sDesSos = r.value(QStringLiteral("CM_DES_SOS")).toString();
    l.sTipSv = txt("CM_TIP_SV");
    l.vQtd = r.value(QStringLiteral("CM_QTD_SV"));
    l.dValSvs = num("CM_VAL_SVS");
    l.dValTot = num("CM_VAL_TOT");
    l.dValLiq = TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_LIQ")));
    l.iCodFun = ent("CM_COD_FUN", -1);
    l.sAplFun = txt("CM_APL_FUN");
    l.dPerCms = num("CM_PER_CMS");
    l.sTerCro = txt("CM_TER_CRO");
    l.iCodFor = ent("CM_COD_FOR", -1);
    l.sRev = txt("CM_REV");
    l.iLmbRev = ent("CM_LMB_REV", 0);
    l.sLmbAdo = txt("CM_LMB_ADO");
    l.sCobradoDe = txt("CM_COBRADO_DE");
    return l;
}

} // namespace

TSvcOs::TSvcOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    bDiminuiValorSV = m_p.TemAutorizacaoAcesso(193);
}

bool SqlLinhasOs::Corrigindo(TDMPrincipal& principal, int iCodOs)
{
    const QString st = Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs})
                           .toString()
                           .trimmed();
    if (st != QLatin1String("CORRIGINDO"))
        return false;
    principal.Mensagens().Aviso(s("A função CORRIGIR permite alterar informações da OS que não modifiquem: CLIENTE, VALORES, PRODUTOS e "
                                  "SERVIÇOS.\rPara fazer esse tipo de alteração, conclua a correção e utilize a função REABRIR."),
                                QStringLiteral("Aviso"));
    return true;
}

bool SqlLinhasOs::EmUnidade(TDMPrincipal& principal, const std::function<bool()>& trabalho)
{
    try {
        TUnitOfWork u(principal.DBAUTO());
        if (!trabalho())
            return false;
        u.Confirma();
        return true;
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
}

SqlLinhasOs::TPesquisaLinha SqlLinhasOs::LePesquisa(TDMPrincipal& principal, TOs& os, const QString& sTexto, QString& sQtd,
                                                   QString& sBusca, QString& sPadrao)
{
    if (!PodeAlterar(principal, os))
        return TPesquisaLinha::Parada;
    const QString texto = sTexto.trimmed().toUpper();
    if (texto.isEmpty())
        return TPesquisaLinha::Parada;
    sQtd = QStringLiteral("1");
    sBusca = texto;
    const qsizetype estrela = texto.indexOf(QLatin1Char('*'));
    if (estrela >= 0) {
        sQtd = texto.left(estrela).trimmed();
        sBusca = texto.mid(estrela + 1).trimmed();
        if (sQtd.isEmpty()) {
            principal.Mensagens().Aviso(s("Ao usar o \"*\" você deverá digitar antes uma quantidade."), QStringLiteral("Aviso"));
            return TPesquisaLinha::Recusada;
        }
    }
    sPadrao = sBusca + QLatin1Char('%');
    return TPesquisaLinha::Incluido;
}

void SqlLinhasOs::ContaLinhas(TDMPrincipal& principal, TOs& os)
{
    QSqlQuery q = Consulta(principal.DBAUTO(),
                           QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = ?), "
                                          "(SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ?) FROM RDB$DATABASE"),
                           {os.Codigo(), os.Codigo()});
    if (q.next()) {
        os.iQtdProdOS = q.value(0).toInt();
        os.iQtdSvOS = q.value(1).toInt();
    }
}

bool SqlLinhasOs::PodeAlterar(TDMPrincipal& principal, TOs& os)
{
    return os.TemOS() && os.PodeMudar() && !Corrigindo(principal, os.Codigo());
}

// ---- lines ----------------------------------------------------------------------------------

TLinhaSvOs TSvcOs::NovaLinha(bool bTerceiro) const
{
    TLinhaSvOs l;
    l.iCodOs = m_os.Codigo();
    l.sTerCro = bTerceiro ? QStringLiteral("S") : QStringLiteral("N");
    const QVariant seg = SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {l.iCodOs});
    l.sCobradoDe = seg.toInt() < 1 ? QStringLiteral("CLIENTE") : QStringLiteral("SEGURADORA");
    return l;
}

TLinhaSvOs TSvcOs::Le(int iCodSos) const
{
    const QSqlRecord r = m_leituraLinha.Primeira(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_SVC_OS WHERE CM_COD_SOS = ?"), {iCodSos});
    return r.isEmpty() ? TLinhaSvOs{} : deRegistro(r);
}

void TSvcOs::guardaAntes(const TLinhaSvOs& l)
{
    m_antes.linha = l;
    m_antes.iCodSvAnt = l.Nova() ? -1 : l.iCodSv;
    m_antes.dValorAntes = TCentavos::DeReais(l.dValSvs);
}

// The seven values another station's change or a correction is judged by.
bool TSvcOs::MesmosValores(const TLinhaSvOs& a, const TLinhaSvOs& b)
{
    return a.vQtd.toInt() == b.vQtd.toInt() && mesmoValor(a.dValSvs, b.dValSvs) && mesmoValor(a.dValTot, b.dValTot) &&
           a.dValLiq == b.dValLiq && a.sDesSos == b.sDesSos && a.sCodSvs == b.sCodSvs && a.iCodSv == b.iCodSv;
}

bool TSvcOs::IniciaEdicao(const TLinhaSvOs& linha)
{
    if (linha.Nova()) {
        guardaAntes(linha);
        return true;
    }
    const TLinhaSvOs gravada = Le(linha.iCodSos);
    if (gravada.iCodSos == 0 || !MesmosValores(gravada, linha)) {
        m_os.ConflitoDeRede();
        return false;
    }
    guardaAntes(linha);
    return true;
}

bool TSvcOs::regras(TLinhaSvOs& l)
{
    const bool bTerceiro = l.Terceiro();
    const bool bNova = l.Nova();
    if (bNova && !m_antes.linha.Nova()) // a new line holds nothing from another one
        guardaAntes(l);

    // A correction may change the professional or the type, never what the order charges.
    auto congela = [&] {
        const TLinhaSvOs& a = m_antes.linha;
        l.vQtd = a.vQtd;
        l.dValSvs = a.dValSvs;
        l.dValTot = a.dValTot;
        l.dValLiq = a.dValLiq;
        l.sDesSos = a.sDesSos;
        l.iCodSv = a.iCodSv;
        l.sCodSvs = a.sCodSvs;
    };
    const bool bCongela = m_os.bCorrigindo && !bNova;
    if (bCongela) {
        const bool difere = !MesmosValores(l, m_antes.linha);
        if (difere)
            m_p.Mensagens().Aviso(s("Não é possível TROCAR O SERVIÇO e/ou alterar QUANTIDADES, VALORES, DESCRIÇÕES e CÓDIGOS com a "
                                    "opção CORRIGIR. Nesse caso utilize a função de REABRIR."),
                                  QStringLiteral("Aviso"));
        congela();
    }

    if (l.vQtd.isNull() || l.vQtd.toString().trimmed().isEmpty())
        l.vQtd = 1;
    // What the columns cannot keep goes no further (a quantity past an INTEGER would wrap).
    if (!cabe(l))
        return false;
    if (l.vQtd.toInt() < 1)
        l.vQtd = -l.vQtd.toInt();
    // A negative value is refused, on an order as on a budget: turning it into another value
    // would store one nobody typed.
    if (l.dValSvs < 0) {
        m_p.Mensagens().Aviso(s("O valor do serviço não pode ser negativo."), QStringLiteral("Aviso"));
        return false;
    }

    // The value has passed its column's check: its cents compare exactly.
    if (!bNova && !bDiminuiValorSV && TCentavos::DeReais(l.dValSvs) < m_antes.dValorAntes && !m_p.TemAutorizacao(193)) {
        l.dValSvs = m_antes.dValorAntes.Reais();
        m_p.Mensagens().Aviso(s("Sem autorização para diminuir o valor do serviço."), QStringLiteral("Aviso"));
    }
    // The unit value as its column keeps it (in cents), and the total from that one.
    l.dValSvs = Texto::Arredonda(l.dValSvs);
    l.dValTot = Texto::Arredonda(l.vQtd.toInt() * l.dValSvs);

    QSqlQuery os = SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NUM_OS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_os.Codigo()});
    l.iCodOs = m_os.Codigo();
    if (os.next() && !os.value(0).isNull() && os.value(0).toInt() > 0)
        l.vNumOs = os.value(0);

    if (!bTerceiro) {
        if (l.sAplFun.trimmed().isEmpty()) {
            l.sAplFun.clear();
            l.iCodFun = -1;
        } else {
            const QVariant fun = SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN FROM TAB_CAD_FUN WHERE CM_APL_FUN = ?"),
                                          {l.sAplFun});
            l.iCodFun = fun.isNull() ? -1 : fun.toInt();
        }
        QSqlQuery sv = SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SV, CM_PER_CMS, CM_COD_SVS FROM TAB_CAD_SV WHERE CM_COD_SV = ?"),
                                {l.iCodSv});
        if (l.iCodSv > 0 && sv.next()) {
            const QString nome = sv.value(0).toString();
            const double perServico = sv.value(1).toDouble();
            const bool trocou = l.iCodSv != m_antes.iCodSvAnt;
            if (trocou && l.dPerCms == 0)
                l.dPerCms = perServico;
            if (l.sDesSos != nome) {
                if (m_p.Mensagens().Pergunta(
                        s("A descrição do serviço está diferente da descrição do serviço no cadastro, nenhuma comissão especial será "
                          "cadastrada(caso exista será excluída).\rDeseja igualar a descrição do serviço na OS com a descrição no "
                          "cadastro gerando assim uma comissão especial(caso necessário)."),
                        QStringLiteral("Pergunta"))) {
                    l.sDesSos = nome;
                    if (trocou && l.dPerCms > 0)
                        l.dPerCms = perServico;
                } else {
                    l.sCodSvs.clear();
                    l.iCodSv = -1;
                    l.dPerCms = 0;
                    if (l.iLmbRev > 0) {
                        m_p.Mensagens().Aviso(s("O campo LEMBRAR EM(DIAS) desse serviço será zerado, desativando o lembrete de revisão."),
                                              QStringLiteral("Aviso"));
                        l.iLmbRev = 0;
                    }
                }
            }
        } else {
            l.sCodSvs.clear();
            l.iCodSv = -1;
            l.dPerCms = 0;
        }
    }

    // The total too, before the line takes a key.
    if (!cabe(l))
        return false;
    if (bNova) {
        const int chave = m_p.GeraSequence(QStringLiteral("TAB_SVC_OS"), QStringLiteral("GEN_TAB_SVC_OS_ID"));
        if (chave == -1) {
            m_p.Mensagens().Aviso(s("Não foi possível salvar o registro, tente novamente"), QStringLiteral("Aviso"));
            return false;
        }
        l.iCodSos = chave;
        l.sRev = QStringLiteral("S");
        l.sTip = m_os.TipoLinhas();
    }
    l.sTerCro = bTerceiro ? QStringLiteral("S") : QStringLiteral("N");
    if (bCongela)
        congela();
    return true;
}

bool TSvcOs::cabe(const TLinhaSvOs& l) const
{
    return Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_SVC_OS"), valoresSvcOs(l)));
}

bool TSvcOs::DefineValor(TLinhaSvOs& linha, const QString& sValor) const
{
    const QString texto = sValor.trimmed();
    if (texto.isEmpty()) // an emptied cell keeps the stored value
        return false;
    if (!Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_SVC_OS"), QStringLiteral("CM_VAL_SVS"),
                                                           texto, s("Valor unitário"))))
        return false;
    double d = 0;
    Texto::LeNumero(texto, d);
    linha.dValSvs = d;
    return true;
}

void TSvcOs::grava(TLinhaSvOs& l)
{
    const bool existe =
        SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_SOS = ?"), {l.iCodSos}).toInt() > 0;
    const QVariantList valores{l.iCodOs, l.vNumOs, l.sTip, l.iCodSv, l.sCodSvs, l.sDesSos.left(120), l.sTipSv.left(50),
                               l.vQtd.toInt(), l.dValSvs, l.dValTot, l.dValLiq.ParaColuna(), l.iCodFun, l.sAplFun, l.dPerCms,
                               l.sTerCro, l.iCodFor, l.sRev, l.iLmbRev, l.sLmbAdo, l.sCobradoDe, l.iCodSos};
    const QString colunas = QStringLiteral(
        "CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, "
        "CM_VAL_LIQ, CM_COD_FUN, CM_APL_FUN, CM_PER_CMS, CM_TER_CRO, CM_COD_FOR, CM_REV, CM_LMB_REV, CM_LMB_ADO, "
        "CM_COBRADO_DE, CM_COD_SOS");
    if (existe) {
        QStringList sets = colunas.split(QStringLiteral(", "));
        sets.removeLast();
        for (QString& c : sets)
            c += QStringLiteral(" = ?");
        SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_SVC_OS SET ") + sets.join(QStringLiteral(", ")) +
                                   QStringLiteral(" WHERE CM_COD_SOS = ?"),
                 valores);
    } else {
        SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("INSERT INTO TAB_SVC_OS (") + colunas +
                                   QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
    }
}

void TSvcOs::aposAlterar()
{
    m_os.RecalcOs();
    recalcLiq();
    // The order's own changes are no other station's: the counts the next new line of either
    // kind is compared with follow them.
    SqlLinhasOs::ContaLinhas(m_p, m_os);
}

bool TSvcOs::Posta(TLinhaSvOs& linha)
{
    TLinhaSvOs l = linha;
    const int iCodSvAnt = linha.Nova() ? -1 : m_antes.iCodSvAnt;
    if (!SqlLinhasOs::EmUnidade(m_p, [&] {
            if (!regras(l))
                return false;
            grava(l);
            aposAlterar();
            return true;
        }))
        return false;
    // Another service on the line: its commissions were the old service's.
    if (iCodSvAnt > 0 && l.iCodSv != iCodSvAnt && ZeraComissoes)
        ZeraComissoes(l.iCodSos, m_os.Codigo(), QStringLiteral("SERV"));
    bDescrSv = true;
    linha = Le(l.iCodSos);
    guardaAntes(linha);
    return true;
}

bool TSvcOs::PodeInserir(const TLinhaSvOs* atual)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    if (m_os.LinhasAlteradas())
        return false;
    return !(atual && atual->sDesSos.trimmed().isEmpty() && atual->dValTot == 0);
}

void TSvcOs::RecusaInsercaoTerceiro()
{
    if (SqlLinhasOs::PodeAlterar(m_p, m_os))
        m_p.Mensagens().Aviso(s("Para inserir serviços de terceiros utilize o campo: PESQUISAR"), QStringLiteral("Aviso"));
}

QString TSvcOs::DescricoesParaCopiar()
{
    QSqlQuery q = SqlLinhasOs::Consulta(
        m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_SOS FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_TER_CRO = 'N' ORDER BY CM_COD_SOS"),
        {m_os.Codigo()});
    QStringList descricoes;
    while (q.next())
        descricoes << q.value(0).toString();
    if (descricoes.isEmpty())
        m_p.Mensagens().Aviso(s("Nenhum serviço selecionado."), QStringLiteral("Aviso"));
    else if (descricoes.size() == 1)
        m_p.Mensagens().Informacao(s("A descrição do serviço foi enviada para área de transferência.[CTRL + C]."), s("Informação"));
    else
        m_p.Mensagens().Informacao(s("As descrições dos serviços foram enviadas para área de transferência.[CTRL + C]."), s("Informação"));
    return descricoes.join(QStringLiteral("\r\n"));
}

bool TSvcOs::EscolheServico(TLinhaSvOs& l, int iCodSv) const
{
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT S.CM_COD_SVS, S.CM_NOM_SV, S.CM_VAL_SV, T.CM_DES_TIP FROM TAB_CAD_SV S "
                                          "LEFT JOIN TAB_TIP_SV T ON T.CM_COD_TIP = S.CM_COD_TIP WHERE S.CM_COD_SV = ?"),
                           {iCodSv});
    if (!q.next())
        return false;
    if (l.vQtd.isNull() || l.vQtd.toString().trimmed().isEmpty())
        l.vQtd = 1;
    else if (l.vQtd.toInt() < 0)
        l.vQtd = -l.vQtd.toInt();
    // The grid's combo takes the fixed value, whatever the minute pricing says.
    l.dValSvs = q.value(2).toDouble();
    l.dValTot = Texto::Arredonda(l.vQtd.toInt() * l.dValSvs);
    l.sDesSos = q.value(1).toString();
    if (!q.value(3).isNull())
        l.sTipSv = q.value(3).toString();
    l.sCodSvs = q.value(0).toString();
    l.iCodSv = iCodSv;
    return true;
}

bool TSvcOs::EscolheDescricao(TLinhaSvOs& l, int iCodSv) const
{
    const QVariant nome =
        SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {iCodSv});
    if (!nome.isValid())
        return false;
    if (nome.toString() == l.sDesSos)
        return EscolheServico(l, iCodSv);
    l.dValSvs = 0;
    l.dValTot = 0;
    l.sCodSvs.clear();
    l.iCodSv = 0; // the post makes it -1
    return true;
}

QList<QPair<int, QString>> TSvcOs::servicosPor(const QString& coluna, const QString& sInicio) const
{
    QVariantList valores;
    const QString filtro = FiltroLike::Condicao(coluna, sInicio.toUpper() + QLatin1Char('%'), valores, true);
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT CM_COD_SV, ") + coluna +
                                            QStringLiteral(" FROM TAB_CAD_SV WHERE (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND ") +
                                            filtro + QStringLiteral(" ORDER BY ") + coluna,
                                        valores);
    QList<QPair<int, QString>> r;
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

QList<QPair<int, QString>> TSvcOs::ServicosPorCodigo(const QString& sInicio) const
{
    return servicosPor(QStringLiteral("CM_COD_SVS"), sInicio);
}

QList<QPair<int, QString>> TSvcOs::ServicosPorNome(const QString& sInicio) const
{
    return servicosPor(QStringLiteral("CM_NOM_SV"), sInicio);
}

bool TSvcOs::ExcluiLinha(int iCodSos)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os))
        return false;
    return SqlLinhasOs::EmUnidade(m_p, [&] {
        // The triggers take the line's automatic consumables and commission rows with it.
        SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = ? AND CM_COD_OS = ?"),
                              {iCodSos, m_os.Codigo()});
        aposAlterar();
        return true;
    });
}

int TSvcOs::RemoveVazias()
{
    int n = 0;
    SqlLinhasOs::EmUnidade(m_p, [&] {
        n = SqlLinhasOs::Primeiro(m_p.DBAUTO(),
                               QStringLiteral("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND "
                                              "(CM_DES_SOS IS NULL OR TRIM(CM_DES_SOS) = '') AND COALESCE(CM_VAL_TOT, 0) = 0"),
                               {m_os.Codigo()})
                          .toInt();
        if (n > 0) {
            SqlLinhasOs::Consulta(m_p.DBAUTO(),
                     QStringLiteral("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND (CM_DES_SOS IS NULL OR TRIM(CM_DES_SOS) = '') "
                                    "AND COALESCE(CM_VAL_TOT, 0) = 0"),
                     {m_os.Codigo()});
            aposAlterar();
        }
        return true;
    });
    return n;
}

void TSvcOs::RecalcLiqSv()
{
    SqlLinhasOs::EmUnidade(m_p, [&] {
        recalcLiq();
        return true;
    });
}

void TSvcOs::recalcLiq()
{
    QSqlQuery os = SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_SV, CM_VAL_SVS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"),
                            {m_os.Codigo()});
    if (!os.next())
        return;
    const TCentavos desconto = TCentavos::DeColuna(os.value(0));
    const TCentavos totalSvs = TCentavos::DeColuna(os.value(1));
    // Without a services total there is no share of a discount to take off.
    const double pct = totalSvs.Positivo() ? desconto.Reais() * 100.0 / totalSvs.Reais() : 0.0;
    QSqlQuery linhas = SqlLinhasOs::Consulta(
        m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_SOS, CM_VAL_TOT, CM_VAL_LIQ FROM TAB_SVC_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS"),
        {m_os.Codigo()});
    QList<QPair<int, TCentavos>> novos;
    while (linhas.next()) {
        const TCentavos total = TCentavos::DeColuna(linhas.value(1));
        const TCentavos liq = total.Positivo() ? TCentavos::DeReais(total.Reais() - total.Reais() * pct / 100.0) : TCentavos();
        // Only the lines whose net value moves are written: the others' triggers would find
        // nothing to do.
        const QVariant atual = linhas.value(2);
        if (atual.isNull() || TCentavos::DeColuna(atual) != liq)
            novos.append({linhas.value(0).toInt(), liq});
    }
    SqlLinhasOs::ExecutaLote(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_SVC_OS SET CM_VAL_LIQ = ? WHERE CM_COD_SOS = ?"), novos);
}

// ---- search and pick lists ------------------------------------------------------------------

TCentavos TSvcOs::ValorServico(int iCodSv, TCentavos dValFor) const
{
    if (dValFor.Positivo())
        return dValFor;
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(),
                           QStringLiteral("SELECT S.CM_VAL_MIN, S.CM_VAL_SV, S.CM_DUR_CAO, C.CM_VAL_MIN FROM TAB_CAD_SV S "
                                          "LEFT JOIN TAB_CAD_CLA C ON C.CM_COD_CLA = S.CM_COD_CLA WHERE S.CM_COD_SV = ?"),
                           {iCodSv});
    if (!q.next())
        return TCentavos();
    if (q.value(0).toString().trimmed() != QLatin1String("S"))
        return TCentavos::DeColuna(q.value(1));
    return TCentavos::DeReais(q.value(2).toDouble() * q.value(3).toDouble());
}

TSvcOs::TPesquisa TSvcOs::pesquisa(const QString& sTexto, bool bTerceiro)
{
    // A budget's search box asks first whether it was converted, then whether it is approved.
    if (m_os.EhOrcamento() && m_os.TemOS()) {
        if (m_os.OrcEfetivado(m_os.Codigo())) {
            m_os.OrcJaEfetivado();
            return TPesquisa::Parada;
        }
        if (m_os.RecusaNaoAprovado("Você não pode alterar um ORÇAMENTO marcado como \"NÃO APROVADO\", desmarque essa opção antes de "
                                   "alterar o ORÇAMENTO."))
            return TPesquisa::Parada;
    }
    QString sQtd, busca, padrao;
    const TPesquisa lida = SqlLinhasOs::LePesquisa(m_p, m_os, sTexto, sQtd, busca, padrao);
    if (lida != TPesquisa::Incluido)
        return lida;
    QVariantList valores;
    const QString porNome = FiltroLike::Condicao(QStringLiteral("S.CM_NOM_SV"), padrao, valores, true);
    const QString porCodigo = FiltroLike::Condicao(QStringLiteral("S.CM_COD_SVS"), padrao, valores, true);
    const QString filtro = QStringLiteral("(S.CM_STA_TUS IS NULL OR S.CM_STA_TUS <> 'IN') AND (") + porNome +
                           QStringLiteral(" OR ") + porCodigo + QStringLiteral(")");
    const QString sql = bTerceiro ? QStringLiteral("SELECT FIRST 2 S.CM_COD_SV, F.CM_VAL_SV, F.CM_COD_FOR FROM TAB_VAL_SV_FOR F "
                                                   "JOIN TAB_CAD_SV S ON S.CM_COD_SV = F.CM_COD_SV WHERE ") +
                                        filtro + QStringLiteral(" ORDER BY S.CM_NOM_SV")
                                  : QStringLiteral("SELECT FIRST 2 S.CM_COD_SV, 0.00, -1 FROM TAB_CAD_SV S WHERE ") + filtro +
                                        QStringLiteral(" ORDER BY S.CM_NOM_SV");
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(), sql, valores);
    QList<QVariantList> achados;
    while (q.next())
        achados.append({q.value(0), q.value(1), q.value(2)});
    if (achados.isEmpty()) {
        if (bTerceiro)
            m_p.Mensagens().Aviso(s("Nenhum serviço de terceiro cadastrado.\rPara cadastrar utilize a janela: OFICINA > CADASTRO DE SERVIÇO."),
                                  QStringLiteral("Aviso"));
        else
            m_p.Mensagens().Aviso(s("Nenhum item encontrado."), QStringLiteral("Aviso"));
        return TPesquisa::Nenhum;
    }
    if (achados.size() == 1) {
        const int cod = achados.first().at(0).toInt();
        const int forn = achados.first().at(2).toInt();
        IncluiSV(sQtd, cod, bTerceiro ? forn : -1, ValorServico(cod, TCentavos::DeColuna(achados.first().at(1))), bTerceiro);
        return TPesquisa::Incluido;
    }
    incluiDaPesquisa(busca, bTerceiro);
    return TPesquisa::Lista;
}

bool TSvcOs::incluiDaPesquisa(const QString& sPesq, bool bTerceiro)
{
    const QString svec =
        SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VEC FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {m_os.Codigo()}).toString();
    const Janelas::TResposta resposta =
        AbrePesquisa ? AbrePesquisa(svec, sPesq, bTerceiro)
                     : Janelas::AbreEscolha(QStringLiteral("TFrmPesqServGeral"), m_p, nullptr,
                                            {{"svec", svec}, {"sPesq", sPesq}, {"bTerceiros", bTerceiro}});
    return AddSvLista(resposta.Escolhidos<TServicoEscolhido>(), bTerceiro);
}

bool TSvcOs::incluiSv(int iQtd, int iCodEst, int iCodFor, TCentavos dValor, bool bTerceiro)
{
    const QString terc = bTerceiro ? QStringLiteral("S") : QStringLiteral("N");
    // An outsourced service bought from another supplier is a line of its own: merging it would
    // bill the first supplier's price under the wrong supplier.
    QString sql = QStringLiteral("SELECT FIRST 1 %1 FROM TAB_SVC_OS WHERE CM_COD_OS = ? AND CM_COD_SV = ? AND CM_TER_CRO = ?");
    QVariantList valores{m_os.Codigo(), iCodEst, terc};
    if (bTerceiro) {
        sql += QStringLiteral(" AND CM_COD_FOR = ?");
        valores << iCodFor;
    }
    const QSqlRecord existente = m_leituraLinha.Primeira(m_p.DBAUTO(), sql + QStringLiteral(" ORDER BY CM_COD_SOS"), valores);
    TLinhaSvOs l;
    if (!existente.isEmpty()) {
        l = deRegistro(existente);
        guardaAntes(l);
        l.vQtd = l.vQtd.toLongLong() + iQtd; // a sum past an INTEGER is refused, not wrapped
        l.dValTot = Texto::Arredonda(l.dValSvs * l.vQtd.toInt());
    } else {
        QSqlQuery sv = SqlLinhasOs::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT S.CM_COD_SVS, S.CM_NOM_SV, T.CM_DES_TIP FROM TAB_CAD_SV S "
                                               "LEFT JOIN TAB_TIP_SV T ON T.CM_COD_TIP = S.CM_COD_TIP WHERE S.CM_COD_SV = ?"),
                                {iCodEst});
        l = NovaLinha(bTerceiro);
        guardaAntes(l);
        if (sv.next()) {
            l.sCodSvs = sv.value(0).toString();
            l.sDesSos = sv.value(1).toString();
            if (!sv.value(2).isNull())
                l.sTipSv = sv.value(2).toString();
        }
        l.iCodSv = iCodEst;
        l.iCodFor = iCodFor;
        l.vQtd = iQtd;
        l.dValSvs = dValor.Reais();
        l.dValTot = Texto::Arredonda(l.dValSvs * iQtd);
        l.dPerCms = 0;
        l.iLmbRev = 0;
        l.sLmbAdo = QStringLiteral("N");
        l.iCodFun = -1;
    }
    if (!regras(l))
        return false;
    grava(l);
    return true;
}

bool TSvcOs::IncluiSV(const QString& sQtd, int iCodEst, int iCodFor, TCentavos dValor, bool bTerceiro)
{
    return incluiLista({{iCodEst, sQtd, dValor, iCodFor}}, bTerceiro);
}

bool TSvcOs::AddSvLista(const QList<TServicoEscolhido>& escolhas, bool bTerceiro)
{
    return escolhas.isEmpty() || incluiLista(escolhas, bTerceiro);
}

bool TSvcOs::incluiLista(const QList<TServicoEscolhido>& escolhas, bool bTerceiro)
{
    if (!m_os.TemOS() || !m_os.PodeMudar())
        return false;
    // Every quantity is checked before the first line is written, so a bad entry adds nothing.
    QList<int> qtds;
    for (const TServicoEscolhido& e : escolhas) {
        int iQtd = 0;
        if (!qtdInteira(e.sQtd, iQtd)) {
            m_p.Mensagens().Aviso(s("Quantidade inválida!"), QStringLiteral("Aviso"));
            return false;
        }
        qtds << iQtd;
    }
    return SqlLinhasOs::EmUnidade(m_p, [&] {
        for (qsizetype i = 0; i < escolhas.size(); ++i) {
            const TServicoEscolhido& e = escolhas.at(i);
            if (!incluiSv(qtds.at(i), e.iCodSv, bTerceiro ? e.iCodFor : -1, e.dValor, bTerceiro))
                return false;
        }
        aposAlterar();
        return true;
    });
}

// ---- what the service tabs read and ask -----------------------------------------------------

QList<TLinhaSvOs> TSvcOs::Linhas(bool bTerceiro) const
{
    QList<TLinhaSvOs> r;
    if (!m_os.TemOS())
        return r;
    QSqlQuery q = m_leituraGrade.Consulta(m_p.DBAUTO(),
                                          QStringLiteral("SELECT %1, F.CM_RAZ_SOC AS FORNEC FROM TAB_SVC_OS L "
                                                         "LEFT JOIN TAB_CAD_FOR F ON F.CM_COD_FOR = L.CM_COD_FOR "
                                                         "WHERE L.CM_COD_OS = ? AND L.CM_TER_CRO = ? ORDER BY L.CM_COD_SOS"),
                                          {m_os.Codigo(), bTerceiro ? QStringLiteral("S") : QStringLiteral("N")});
    while (q.next()) {
        const QSqlRecord linha = m_leituraGrade.Linha(q);
        TLinhaSvOs l = deRegistro(linha);
        if (bTerceiro)
            l.sFornec = linha.value(QStringLiteral("FORNEC")).toString().trimmed();
        r.append(l);
    }
    return r;
}

bool TSvcOs::EntraGrade()
{
    return SqlLinhasOs::EntraBloqueada(m_p, m_os);
}

QList<QPair<int, QString>> TSvcOs::Profissionais() const
{
    QList<QPair<int, QString>> r{{-1, QStringLiteral("      ")}};
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN, CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_DAT_DEM IS NULL "
                                                                     "AND CM_SV_OS = 'S' AND CM_APL_FUN IS NOT NULL ORDER BY CM_APL_FUN"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

bool TSvcOs::DefineProfissional(TLinhaSvOs& linha, const QString& sApelido) const
{
    const QString apelido = sApelido.trimmed();
    if (apelido.isEmpty()) {
        linha.sAplFun.clear();
        linha.iCodFun = -1;
        return true;
    }
    for (const auto& [cod, nome] : Profissionais())
        if (cod > 0 && nome == apelido) {
            linha.sAplFun = nome;
            linha.iCodFun = cod;
            return true;
        }
    m_p.Mensagens().Aviso(s("O programa só permite preencher o campo FUNCIONÁRIO, se este estiver cadastrado na janela: PROFISSIONAIS, e "
                            "estiver habilitado para aparecer na grade: SERVIÇOS"),
                          QStringLiteral("Aviso"));
    linha.sAplFun.clear();
    linha.iCodFun = -1;
    return false;
}

bool TSvcOs::DefineQuantidade(TLinhaSvOs& linha, const QString& sQtd) const
{
    if (sQtd.trimmed().isEmpty()) {
        linha.vQtd = QVariant();
        return true;
    }
    int iQtd = 0;
    if (!qtdInteira(sQtd, iQtd)) {
        // A whole number past what the column keeps is told so; a fraction or a text is invalid.
        double d = 0;
        const bool inteiro = Texto::LeNumero(sQtd, d) && std::isfinite(d) && d == std::round(d);
        if (!inteiro || Colunas::Avisa(m_p.Mensagens(), Colunas::Verifica(m_p.DBAUTO(), QStringLiteral("TAB_SVC_OS"),
                                                                          QStringLiteral("CM_QTD_SV"), d, QStringLiteral("Quantidade"))))
            m_p.Mensagens().Aviso(s("Quantidade inválida!"), QStringLiteral("Aviso"));
        return false;
    }
    linha.vQtd = iQtd;
    return true;
}

bool TSvcOs::AvisoSemProfissionais(const QList<QPair<int, QString>>& lista) const
{
    // The blank entry alone: nobody to choose.
    if (lista.size() > 1)
        return false;
    m_p.Mensagens().Informacao(s("O campo FUNCIONÁRIO é preenchido APENAS com funcionários que: Estão cadastrados, sem DATA DE DEMISSÃO e "
                                 "habilitado para aparecer na grade de SERVIÇOS. Para cadastrar um funcionário acesse a aba: PROFISSIONAIS "
                                 "e clique em: CADASTRO."),
                               s("Informação"));
    return true;
}

QStringList TSvcOs::TiposServico() const
{
    QStringList r;
    QSqlQuery q = SqlLinhasOs::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_TIP FROM TAB_TIP_SV ORDER BY CM_DES_TIP"));
    while (q.next())
        r << q.value(0).toString().trimmed();
    return r;
}

bool TSvcOs::AvisoCatalogoVazio() const
{
    const int menor = SqlLinhasOs::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT MIN(CM_COD_SV) FROM TAB_CAD_SV")).toInt();
    if (menor != 0)
        return false;
    m_p.Mensagens().Informacao(s("O preenchimento do campo CÓDIGO só aceitará serviços cadastrados. Para cadastrar um serviço acesse a aba: "
                                 "OFICINA e clique em: CADASTRO DE SERVIÇOS.\r\rOBS: OS DEMAIS CAMPOS DA GRADE PODEM SER PREENCHIDOS SEM A "
                                 "NECESSIDADE DE UTILIZAR UM SERVIÇO CADASTRADO!"),
                               s("Informação"));
    return true;
}

bool TSvcOs::PesquisaGeral(bool bTerceiro)
{
    if (!SqlLinhasOs::PodeAlterar(m_p, m_os)) {
        m_os.sCampoFoco = QStringLiteral("EdtNumOS");
        return false;
    }
    return incluiDaPesquisa(QString(), bTerceiro);
}
