#include "receivables/CtrRecebimentos.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "posting/BaixaPagamento.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QDateTime>

TCtrRecebimentos::TCtrRecebimentos(TDMPrincipal& principal, const QString& sTipo) : m_p(principal), m_sTipo(sTipo) {}

QString TCtrRecebimentos::AlteradoEmOutraEstacao()
{
    return s("Esse recebimento foi alterado em outra estação. Verifique e/ou tente novamente.");
}

bool TCtrRecebimentos::Normaliza(TFiltroRecebimentos& f, IMensagens& msg)
{
    if (!f.bBaixados && !f.bPendentes && !f.bVencidos) {
        msg.Informacao(s("É necessário selecionar alguma opção de FILTRO."), kAviso);
        f.bTodos = f.bBaixados = f.bPendentes = f.bVencidos = true;
        return true;
    }
    if (f.bBaixados && f.bPendentes && f.bVencidos) {
        const bool mudou = !f.bTodos;
        f.bTodos = true;
        return mudou;
    }
    if (f.bTodos) {
        f.bBaixados = f.bPendentes = f.bVencidos = true;
        return true;
    }
    return false;
}

TConsultaRecebimentos TCtrRecebimentos::lista(const TFiltroRecebimentos& f, const QString& sColunas, const QString& sJuntas,
                                              const QStringList& onde, const QVariantList& valores,
                                              const QStringList& ordens) const
{
    TConsultaRecebimentos c;
    // The invoice's number as text, or the numbers of the orders and sales it groups.
    const QString numero = f.bNumeros ? QStringLiteral("(SELECT FIRST 1 N.NUMEROS FROM NUMEROS_OS_VENDA(P.CM_COD_FATURA) N)")
                                      : QStringLiteral("CAST(F.CM_NUM_ERO AS VARCHAR(1000))");
    QString sql = QStringLiteral("SELECT P.*, ") + numero
                  + QStringLiteral(" NUMERO, B.CM_NOME_CTA BCOCONTA, F.CM_TOT_TAL VALOR_FATURA, F.CM_NUM_ERO NUM_FATURA, C.CM_RAZ_SOC CLIENTE")
                  + sColunas
                  + QStringLiteral(" FROM TAB_PGT_VND P JOIN TAB_FATURA F ON F.CM_COD_FATURA = P.CM_COD_FATURA "
                                   "LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = P.CM_COD_BCO "
                                   "LEFT JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = P.CM_COD_CLI")
                  + sJuntas + QStringLiteral(" WHERE P.CM_TIP_PGT = ?");
    if (m_bSoComConta)
        sql += QStringLiteral(" AND P.CM_COD_BCO > 0");
    c.valores << m_sTipo;
    if (f.iCodCli > 0) {
        sql += QStringLiteral(" AND P.CM_COD_CLI = ?");
        c.valores << f.iCodCli;
    }
    if (!f.bTodos) {
        QStringList estados;
        if (f.bBaixados)
            estados << QStringLiteral("P.CM_BAX_PGT = 'S'");
        if (f.bPendentes && f.bVencidos)
            estados << QStringLiteral("P.CM_BAX_PGT = 'N'");
        else if (f.bPendentes)
            estados << QStringLiteral("(P.CM_BAX_PGT = 'N' AND P.CM_BOM_PAR >= CURRENT_DATE)");
        else if (f.bVencidos)
            estados << QStringLiteral("(P.CM_BAX_PGT = 'N' AND P.CM_BOM_PAR < CURRENT_DATE)");
        if (!estados.isEmpty())
            sql += QStringLiteral(" AND (") + estados.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    if (!f.bSemPeriodo) {
        // Whole days; the moment received as a range of timestamps, so that its index serves.
        if (f.bPorBomPara) {
            sql += QStringLiteral(" AND P.CM_BOM_PAR BETWEEN ? AND ?");
            c.valores << f.dIni << f.dFim;
        } else {
            sql += QStringLiteral(" AND P.CM_DAT_PGT >= ? AND P.CM_DAT_PGT < ?");
            c.valores << QDateTime(f.dIni, QTime(0, 0)) << QDateTime(f.dFim.addDays(1), QTime(0, 0));
        }
    }
    for (const QString& o : onde)
        sql += QStringLiteral(" AND ") + o;
    c.valores += valores;
    const QString ordem = ordens.contains(f.sOrdem) ? f.sOrdem : QStringLiteral("CM_DAT_PGT");
    sql += QStringLiteral(" ORDER BY P.") + ordem + QStringLiteral(", P.CM_COD_PGT");
    c.sSql = sql;
    return c;
}

void TCtrRecebimentos::filtraConta(const QString& sBcoConta, QStringList& onde, QVariantList& valores) const
{
    if (sBcoConta.isEmpty())
        return;
    const QVariant conta = Sql::Primeiro(
        m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ") + FiltroLike::kParametro, {sBcoConta});
    if (conta.isValid()) {
        onde << QStringLiteral("P.CM_COD_BCO = ?");
        valores << conta.toInt();
    }
}

QList<TCentavos> TCtrRecebimentos::somas(const TConsultaRecebimentos& c, const QStringList& colunas) const
{
    QStringList s;
    for (const QString& col : colunas)
        s << QStringLiteral("COALESCE(SUM(L.%1), 0)").arg(col);
    // The list's own statement, its order left to it: the sums are over exactly its rows.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT ") + s.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                                                  + c.sSql + QStringLiteral(") L"),
                                c.valores);
    QList<TCentavos> r;
    const bool linha = q.next();
    for (int i = 0; i < colunas.size(); ++i)
        r << (linha ? TCentavos::DeColuna(q.value(i)) : TCentavos());
    return r;
}

TCtrRecebimentos::TLido TCtrRecebimentos::le(int iCodPgt) const
{
    TLido l;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_BAX_PGT, P.CM_CHQ_PGT, P.CM_DES_TIN, P.CM_BOM_PAR, P.CM_COD_BCO, "
                                               "B.CM_NOME_CTA, P.CM_VAL_PGT FROM TAB_PGT_VND P "
                                               "LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = P.CM_COD_BCO WHERE P.CM_COD_PGT = ?"),
                                {iCodPgt});
    if (!q.next())
        return l;
    l.bExiste = true;
    l.vBaixa = q.value(0);
    l.bChqPgt = q.value(1).toString().trimmed() == QLatin1String("S");
    l.sDestino = q.value(2).toString().trimmed();
    l.bomPara = q.value(3).toDate();
    l.iCodBco = q.value(4).toInt();
    l.sBcoConta = q.value(5).toString().trimmed();
    l.valor = TCentavos::DeColuna(q.value(6));
    return l;
}

void TCtrRecebimentos::lanca(int iCodPgt)
{
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    m_p.DM1->LancaRecebimento(iCodPgt);
    if (m_bVerificaQuitados) {
        const QVariant fatura =
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FATURA FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt});
        if (fatura.isValid() && fatura.toInt() > 0)
            m_p.DM1->VerificaQuitados(fatura.toInt());
    }
}

bool TCtrRecebimentos::apagaDestino(int iCodPgt)
{
    return BaixaPagamento::DevolveCheque(m_p, iCodPgt);
}

bool TCtrRecebimentos::DaBaixa(int iCodPgt, bool bHojeBomPara, bool bSoN)
{
    TUnitOfWork u(m_p.DBAUTO());
    const TLido l = le(iCodPgt);
    if (!l.bExiste)
        return false;
    const QString sAntes = l.vBaixa.isNull() ? QStringLiteral("N") : l.vBaixa.toString();
    if (sAntes.trimmed() == QLatin1String("S") || (bSoN && sAntes != QLatin1String("N")))
        return false;
    const QDate hoje = m_p.DataHoraServidor().date();
    // Taken only while its flag is still the one read: settled once, whoever asks.
    if (TPagamentosVenda(m_p).Baixa(iCodPgt, hoje, bHojeBomPara ? QVariant(hoje) : QVariant(l.bomPara), sAntes) != 1)
        return false;
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

void TCtrRecebimentos::MarcaFluxo(int iCodPgt)
{
    TUnitOfWork u(m_p.DBAUTO());
    TPagamentosVenda(m_p).Altera(iCodPgt, {{QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")}});
    lanca(iCodPgt);
    u.Confirma();
}

bool TCtrRecebimentos::AlteraFluxo(int iCodPgt, bool bFluxo)
{
    TUnitOfWork u(m_p.DBAUTO());
    const int linhas = TPagamentosVenda(m_p).Altera(iCodPgt, {{QStringLiteral("CM_LAN_FLX"), bFluxo ? QStringLiteral("S") : QStringLiteral("N")}});
    if (linhas != 1)
        return false;
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

bool TCtrRecebimentos::AlteraBaixa(int iCodPgt, bool bBaixa)
{
    IMensagens& msg = m_p.Mensagens();
    const TLido l = le(iCodPgt);
    if (!l.bExiste)
        return false;
    const bool bAntes = l.vBaixa.toString().trimmed() == QLatin1String("S");
    if (bAntes == bBaixa)
        return false;
    if (l.bChqPgt) {
        msg.Informacao(s("Você não pode alterar a BAIXA de um recebimento utilizado em um PAGAMENTO DE FORNECEDOR"), kAviso);
        return false;
    }
    const QDate hoje = m_p.DataServidor();
    if (bBaixa) {
        const bool bHoje = l.bomPara != hoje
                           && msg.Pergunta(s("ATENÇÃO! A data: BOM PARA - é diferente de hoje. Deseja utilizar a data de hoje "
                                             "no campo: BOM PARA?"),
                                           kPergunta);
        if (!DaBaixa(iCodPgt, bHoje)) {
            msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
            return false;
        }
        return true;
    }
    const bool bDestino = !l.sDestino.isEmpty();
    if (bDestino && !msg.Pergunta(s("Para cancelar a BAIXA, o DESTINO deverá ser apagado. Deseja apagar o DESTINO desse cheque?"),
                                  kPergunta))
        return false;
    if (!msg.Pergunta(s("Deseja cancelar essa BAIXA?"), kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaCancelaBaixa)) {
        msg.Informacao(s("A BAIXA não foi cancelada."), kAviso);
        return false;
    }
    TUnitOfWork u(m_p.DBAUTO());
    // A cheque passed on comes back whole: no destination and no expense left paid for it.
    const bool ok = bDestino ? apagaDestino(iCodPgt) : TPagamentosVenda(m_p).DesfazBaixa(iCodPgt, QStringLiteral("S")) == 1;
    if (!ok) {
        msg.Informacao(AlteradoEmOutraEstacao(), kAviso);
        return false;
    }
    lanca(iCodPgt);
    u.Confirma();
    return true;
}

void TCtrRecebimentos::comAguarde(const std::function<void()>& lote)
{
    IMensagens& msg = m_p.Mensagens();
    msg.Aguarde();
    try {
        lote();
    } catch (...) {
        msg.FimAguarde();
        throw;
    }
    msg.FimAguarde();
}

void TCtrRecebimentos::MarcaBaixaTodos(int iLinhas, const QList<int>& codigos, const QString& sNenhum)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(sNenhum, kAviso);
        return;
    }
    if (!msg.Pergunta(s("Essa função vai marcar o campo: BAIXA - em todos os recebimentos selecionados na grade que não estiverem com "
                        "o campo: BAIXA - marcado.\rDeseja continuar?"),
                      kPergunta))
        return;
    const bool bHoje = msg.Pergunta(s("Utilizar a data de hoje no campo: BOM PARA?"), kPergunta);
    comAguarde([&] {
        for (int c : codigos)
            DaBaixa(c, bHoje, true);
    });
    msg.Informacao(s("Processo concluído."), kAviso);
}

void TCtrRecebimentos::MarcaFluxoTodos(int iLinhas, const QList<int>& codigos, const QString& sNenhum)
{
    IMensagens& msg = m_p.Mensagens();
    if (iLinhas < 1) {
        msg.Informacao(sNenhum, kAviso);
        return;
    }
    if (!msg.Pergunta(s("Essa função vai marcar o campo: FLUXO - em todos os recebimentos selecionados na grade que não estiverem com "
                        "o campo: FLUXO - marcado.\rDeseja continuar?"),
                      kPergunta))
        return;
    comAguarde([&] {
        for (int c : codigos)
            MarcaFluxo(c);
    });
    msg.Informacao(s("Processo concluído."), kAviso);
}
