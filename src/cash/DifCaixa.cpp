#include "cash/DifCaixa.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/MovimentosCaixa.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QTime>
#include <QVariantMap>

namespace {
constexpr int kTelaFechamentoDif = 4;

int insereDifCaixa(TDMPrincipal& p, const QString& sTabela, const QString& sCampo, const QVariantMap& valores)
{
    QString erro;
    const int iCod = p.InsereLinhaIncrementa(sTabela, sCampo, valores, &erro);
    if (iCod <= 0)
        throw TErroBanco(erro);
    return iCod;
}

// The kinds of the portfolio rows.
const QString kSqlCarteiraDifCaixa = QStringLiteral("CM_TIP_PGT IN ('OS', 'VND')");
} // namespace

TDifCaixa::TDifCaixa(TDMPrincipal& principal, int iCodCxa, int iCodDiaCxa, const QString& sDesCxa)
    : m_p(principal), m_iCodCxa(iCodCxa), m_iCodDiaCxa(iCodDiaCxa), m_sDesCxa(sDesCxa)
{
}

QString TDifCaixa::DescricaoCaixa(TDMPrincipal& principal, int iCodCxa)
{
    return Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa})
        .toString()
        .trimmed()
        .toUpper();
}

QList<TLinhaDif> TDifCaixa::Linhas(const QString& sTipo)
{
    const bool bCarteira = sTipo == QLatin1String("OS") || sTipo == QLatin1String("VND");
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT CM_COD_CTR_PGT_DIF, CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PARA, CM_SOL_CAO, "
                       "CM_STA_TUS FROM TAB_CTR_PGT_DIF WHERE CM_COD_DIA_CAIXA = ? AND ")
            + (bCarteira ? kSqlCarteiraDifCaixa : QStringLiteral("CM_TIP_PGT = ? AND CM_STA_TUS = 'PD'"))
            + QStringLiteral(" ORDER BY CM_COD_CTR_PGT_DIF"),
        bCarteira ? QVariantList{m_iCodDiaCxa} : QVariantList{m_iCodDiaCxa, sTipo});
    QList<TLinhaDif> r;
    while (q.next()) {
        TLinhaDif l;
        l.iCodCtrPgtDif = q.value(0).toInt();
        l.iCodPgt = q.value(1).toInt();
        l.sTipo = q.value(2).toString().trimmed();
        l.iValor = TCentavos::DeColuna(q.value(3));
        l.data = q.value(4).toDate();
        l.bomPara = q.value(5).toDate();
        l.sSolucao = q.value(6).toString();
        l.sStatus = q.value(7).toString().trimmed();
        r << l;
    }
    return r;
}

TCentavos TDifCaixa::TotalGrade(const QString& sTipo)
{
    const bool bCarteira = sTipo == QLatin1String("OS") || sTipo == QLatin1String("VND");
    return TCentavos::DeColuna(Sql::Primeiro(
        m_p.DBAUTO(),
        QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_CTR_PGT_DIF WHERE CM_COD_DIA_CAIXA = ? AND ")
            + (bCarteira ? kSqlCarteiraDifCaixa : QStringLiteral("CM_TIP_PGT = ?")),
        bCarteira ? QVariantList{m_iCodDiaCxa} : QVariantList{m_iCodDiaCxa, sTipo}));
}

void TDifCaixa::lancaPerda(const QString& sRefRen, TCentavos iValor, const QString& sObs)
{
    const QDate hoje = m_p.DataServidor();
    const QString H = (QStringLiteral("Caixa:") + m_sDesCxa + QStringLiteral(" Data:") + Texto::DateToStr(hoje)
                       + QLatin1Char(' ') + sObs)
                          .left(255);
    TLinhaDinheiro pagar = TRazao::LinhaCaixa(hoje, sRefRen, H, TRazao::kPagar, iValor, 1);
    pagar.Valor(QStringLiteral("CM_VAL_REAL"), iValor);
    TRazao(m_p).Insere(pagar);
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    const int iCateg = q1.DevolveCodCateg(QStringLiteral("CAIXA"), 3);
    const int iDescr = q1.DevolveCodDescr(QStringLiteral("PERDAS DO CAIXA"), 3, iCateg);
    TLancamentosFinanceiros(m_p).Insere({{QStringLiteral("CM_COD_RECORRENCIA"), -1},
                    {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                    {QStringLiteral("CM_HISTORICO"), H},
                    {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("CAIXA")},
                    {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                    {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
                    {QStringLiteral("CM_COD_CATEG_CTA"), iCateg},
                    {QStringLiteral("CM_COD_DESCR_CTA"), iDescr},
                    {QStringLiteral("CM_DAT_CAD"), hoje},
                    {QStringLiteral("CM_DAT_VENC"), hoje},
                    {QStringLiteral("CM_DAT_LANC"), hoje},
                    {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
                    {QStringLiteral("CM_VALOR_LAN"), iValor.ParaColuna()},
                    {QStringLiteral("CM_VALOR"), iValor.ParaColuna()},
                    {QStringLiteral("CM_JUROS"), 0},
                    {QStringLiteral("CM_DESCONTOS"), 0},
                    {QStringLiteral("CM_COD_BCO_CTA"), 1},
                    {QStringLiteral("CM_COD_TIP_CTA"), 3},
                    {QStringLiteral("CM_NUM_DOC"), QString(QLatin1String(""))},
                    {QStringLiteral("CM_COD_MEIO_PGT"), 1},
                    {QStringLiteral("CM_COD_ORIG_DEST"), -1},
                    {QStringLiteral("CM_COD_CLI"), -1},
                    {QStringLiteral("CM_COD_FOR"), -1},
                    {QStringLiteral("CM_COD_FUN"), -1},
                    {QStringLiteral("CM_COD_BCO_ORIG_DEST"), -1},
                    {QStringLiteral("CM_COD_PGT"), -1},
                    {QStringLiteral("CM_COD_CXA"), m_iCodCxa}});
}

bool TDifCaixa::AjustaDinheiro(TCentavos iDiferenca, const QString& sObs)
{
    IMensagens& msg = m_p.Mensagens();
    if (!iDiferenca.Positivo())
        return false;
    // A loss is booked only when confirmed and allowed.
    if (!msg.Pergunta(s("Confirma lançamento do ajuste?"), kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaFechamentoDif))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    const QDate hoje = m_p.DataServidor();
    insereDifCaixa(m_p, QStringLiteral("TAB_CTR_PGT_DIF"), QStringLiteral("CM_COD_CTR_PGT_DIF"),
                   {{QStringLiteral("CM_COD_PGT"), -1},
                    {QStringLiteral("CM_COD_DIA_CAIXA"), m_iCodDiaCxa},
                    {QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Dinheiro)},
                    {QStringLiteral("CM_VAL_PGT"), iDiferenca.ParaColuna()},
                    {QStringLiteral("CM_DAT_PGT"), hoje},
                    {QStringLiteral("CM_BOM_PARA"), hoje},
                    {QStringLiteral("CM_SOL_CAO"), QString(QLatin1String(""))},
                    {QStringLiteral("CM_STA_TUS"), QStringLiteral("OK")}});
    lancaPerda(s("PERDAS DO CAIXA (DINHEIRO)"), iDiferenca, sObs);
    u.Confirma();
    return true;
}

bool TDifCaixa::jaRelacionado(const QString& sTipo, int iCodPgt)
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CTR_PGT_DIF WHERE CM_TIP_PGT = ? AND CM_COD_PGT = ?"),
                         {sTipo, iCodPgt})
               .toInt()
           > 0;
}

int TDifCaixa::AdicionaPagamentos(const QString& sTipo, const QString& sCodigos)
{
    TUnitOfWork u(m_p.DBAUTO());
    int n = 0;
    for (const QString& parte : sCodigos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int iCodPgt = parte.trimmed().toInt(&ok);
        if (!ok || iCodPgt <= 0 || jaRelacionado(sTipo, iCodPgt))
            continue;
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_VAL_PGT, CM_DAT_PGT, CM_BOM_PAR FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                                    {iCodPgt});
        if (!q.next())
            continue;
        const QVariant valor = q.value(0);
        const QDate data = q.value(1).toDate();
        const QDate bomPara = q.value(2).toDate();
        q.finish();
        insereDifCaixa(m_p, QStringLiteral("TAB_CTR_PGT_DIF"), QStringLiteral("CM_COD_CTR_PGT_DIF"),
                       {{QStringLiteral("CM_COD_PGT"), iCodPgt},
                        {QStringLiteral("CM_COD_DIA_CAIXA"), m_iCodDiaCxa},
                        {QStringLiteral("CM_TIP_PGT"), sTipo},
                        {QStringLiteral("CM_VAL_PGT"), valor},
                        {QStringLiteral("CM_DAT_PGT"), data},
                        {QStringLiteral("CM_BOM_PARA"), bomPara},
                        {QStringLiteral("CM_SOL_CAO"), sTipo == Codigo(TFormaPagamento::Cartao) ? QStringLiteral("Perdido") : QStringLiteral("'")},
                        {QStringLiteral("CM_STA_TUS"), QStringLiteral("PD")}});
        ++n;
    }
    u.Confirma();
    return n;
}

void TDifCaixa::MarcaSolucao(int iCodCtrPgtDif, const QString& sSolucao)
{
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_CTR_PGT_DIF SET CM_SOL_CAO = ? WHERE CM_COD_CTR_PGT_DIF = ? AND CM_STA_TUS = 'PD'"),
                  {sSolucao, iCodCtrPgtDif});
}

void TDifCaixa::Remove(int iCodCtrPgtDif)
{
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_CTR_PGT_DIF WHERE CM_COD_CTR_PGT_DIF = ?"), {iCodCtrPgtDif});
}

void TDifCaixa::ApagaPendentes(const QString& sTipo)
{
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("DELETE FROM TAB_CTR_PGT_DIF WHERE CM_COD_DIA_CAIXA = ? AND CM_TIP_PGT = ? AND CM_STA_TUS = 'PD'"),
                  {m_iCodDiaCxa, sTipo});
}

bool TDifCaixa::Ajusta(const QString& sTipo, TCentavos iDiferenca, const QString& sObs)
{
    IMensagens& msg = m_p.Mensagens();
    if (TotalGrade(sTipo) < iDiferenca) {
        msg.Aviso(s("O total de recebimentos selecionados é inferior ao valor da diferença. O ajuste não foi efetuado."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Confirma lançamento do ajuste?"), kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaFechamentoDif))
        return false;
    const bool bCartao = sTipo == Codigo(TFormaPagamento::Cartao);
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    // What another station did meanwhile is told after the adjustment, row by row.
    QStringList passados;
    const auto descreve = [](const TLinhaDif& l) {
        return s("Recebimento de ") + l.iValor.Texto() + s(" de ") + l.data.toString(QStringLiteral("dd/MM/yyyy"));
    };
    for (const TLinhaDif& l : Linhas(sTipo)) {
        // A payment deleted after it was picked stays pending and goes with the dialog.
        if (Sql::Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {l.iCodPgt}).toInt() < 1) {
            passados << descreve(l) + s(": foi apagado em outro computador e não foi ajustado.");
            continue;
        }
        // Settled once: a row another station settled meanwhile is not booked twice.
        if (Sql::Consulta(db,
                          QStringLiteral("UPDATE TAB_CTR_PGT_DIF SET CM_STA_TUS = 'OK' WHERE CM_COD_CTR_PGT_DIF = ? AND "
                                         "CM_STA_TUS = 'PD'"),
                          {l.iCodCtrPgtDif})
                .numRowsAffected()
            != 1) {
            passados << descreve(l) + s(": já foi ajustado em outro computador e não foi lançado de novo.");
            continue;
        }
        if (bCartao && l.sSolucao.trimmed() != QLatin1String("Perdido"))
            continue;
        TPagamentosVenda(m_p).TornaDinheiro(l.iCodPgt, sTipo, m_p.DataServidor());
        // Its finance entry follows: cash paid into the internal cash, no receivable left open.
        TFrmQuerys1::De(m_p).LancaRecebimento(l.iCodPgt);
        lancaPerda(bCartao ? s("PERDAS DO CAIXA (CARTÃO)") : s("PERDAS DO CAIXA (CHEQUE)"), l.iValor, sObs);
    }
    u.Confirma();
    if (!passados.isEmpty())
        msg.Aviso(s("O ajuste foi lançado, mas alguns recebimentos da relação mudaram em outro computador:\r") +
                      passados.join(QLatin1Char('\r')),
                  kAviso);
    return true;
}

QList<TPgtDia> TDifCaixa::Pagamentos(const QString& sTipo)
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT P.CM_COD_PGT, P.CM_VAL_PGT, P.CM_PAR_CEL, P.CM_DAT_PGT, P.CM_BOM_PAR, P.CM_COD_FATURA, "
                       "P.CM_CHQ_PGT, C.CM_BND_CARD, P.CM_TIP_CARD, P.CM_NUM_APR, P.CM_NOM_BCO, P.CM_NUM_AGC, P.CM_NUM_CHQ, "
                       "P.CM_NOS_NUM FROM TAB_PGT_VND P LEFT JOIN TAB_CAD_CARD C ON C.CM_COD_CARD = P.CM_COD_CARD "
                       "WHERE P.CM_COD_DIA_CAIXA = ? AND P.CM_TIP_PGT = ? ORDER BY P.CM_VAL_PGT, P.CM_COD_PGT"),
        {m_iCodDiaCxa, sTipo});
    QList<TPgtDia> r;
    while (q.next()) {
        TPgtDia p;
        p.iCodPgt = q.value(0).toInt();
        p.iValor = TCentavos::DeColuna(q.value(1));
        p.sParcela = q.value(2).toString();
        p.data = q.value(3).toDate();
        p.bomPara = q.value(4).toDate();
        p.iCodFatura = q.value(5).isNull() ? -1 : q.value(5).toInt();
        p.bUsado = q.value(6).toString().trimmed() == QLatin1String("S");
        if (sTipo == Codigo(TFormaPagamento::Cartao))
            p.sInformacoes = q.value(7).toString() + QStringLiteral(" - ") + q.value(8).toString() + QStringLiteral(" -  Nr. Aprov: ")
                             + q.value(9).toString();
        else if (sTipo == Codigo(TFormaPagamento::Cheque))
            p.sInformacoes = q.value(10).toString() + QStringLiteral(" - Ag: ") + q.value(11).toString() + QStringLiteral(" - Nr.: ")
                             + q.value(12).toString();
        else if (sTipo == Codigo(TFormaPagamento::Boleto))
            p.sInformacoes = QStringLiteral("Nr.: ")
                             + (q.value(13).toString().trimmed().isEmpty() ? q.value(12).toString() : q.value(13).toString());
        r << p;
    }
    return r;
}

QString TDifCaixa::SelecionaPagamentos(const QString& sTipo, const QList<TPgtDia>& marcados)
{
    IMensagens& msg = m_p.Mensagens();
    if (marcados.isEmpty()) {
        msg.Aviso(s("Nenhum recebimento marcado para ser adicionado."), kAviso);
        return QString();
    }
    QString r;
    for (const TPgtDia& p : marcados) {
        if (jaRelacionado(sTipo, p.iCodPgt))
            msg.Aviso(s("O recebimento ") + p.sInformacoes + s(" - já existe na relação de ajustes e não foi adicionado."), kAviso);
        else
            r += QString::number(p.iCodPgt) + QLatin1Char(';');
    }
    return r;
}

QList<TEnvioDif> TDifCaixa::Envios()
{
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT 'OS', CM_COD_OS, CAST(CM_NUM_OS AS VARCHAR(30)), CAST(") + SqlValorCarteiraOs()
            + QStringLiteral(" AS NUMERIC(18,2)), CM_NOM_CLI, "
                       "COALESCE(CM_VEC, '') || ' ' || COALESCE(CM_PLC_VEC, '') FROM TAB_CAD_OS WHERE CM_STA_TUS = ? "
                       "AND CM_CAIXA_CARTEIRA = ? AND CM_COD_CLI > 1 "
                       "UNION ALL SELECT 'VENDA', CM_COD_VND, CAST(CM_NUM_ORC AS VARCHAR(30)), CM_VAL_TOT, CM_NOM_CLI, "
                       "'CPF:' || COALESCE(CM_CPF_CLI, '') FROM TAB_VND_BAL WHERE CM_STA_TUS = ? "
                       "AND CM_CAIXA_CARTEIRA = ? AND CM_COD_CLI > 1"),
        {Codigo(TStatusDocumento::Carteira), m_iCodCxa, Codigo(TStatusDocumento::Carteira), m_iCodCxa});
    QList<TEnvioDif> r;
    while (q.next()) {
        TEnvioDif e;
        e.sOrigem = q.value(0).toString().trimmed();
        e.iCodPK = q.value(1).toInt();
        e.sNumero = q.value(2).toString().trimmed();
        e.iTotal = TCentavos::DeColuna(q.value(3));
        e.sCliente = q.value(4).toString();
        e.sInfo = q.value(5).toString();
        r << e;
    }
    return r;
}

int TDifCaixa::AdicionaEnvios(const QList<TEnvioDif>& marcados)
{
    IMensagens& msg = m_p.Mensagens();
    if (marcados.isEmpty()) {
        msg.Aviso(s("Nenhum envio marcado para ser adicionado."), kAviso);
        return -1;
    }
    TUnitOfWork u(m_p.DBAUTO());
    const QDate hoje = m_p.DataServidor();
    int n = 0;
    for (const TEnvioDif& e : marcados) {
        const bool bOs = e.sOrigem == QLatin1String("OS");
        const QString K = bOs ? QStringLiteral("OS") : QStringLiteral("VND");
        if (jaRelacionado(K, e.iCodPK)) {
            msg.Aviso((bOs ? s("A OS Nr. ") : s("A Venda Nr. ")) + e.sNumero
                          + s(", já existe na relação e não será adicionada novamente."),
                      kAviso);
            continue;
        }
        insereDifCaixa(m_p, QStringLiteral("TAB_CTR_PGT_DIF"), QStringLiteral("CM_COD_CTR_PGT_DIF"),
                       {{QStringLiteral("CM_COD_PGT"), e.iCodPK},
                        {QStringLiteral("CM_COD_DIA_CAIXA"), m_iCodDiaCxa},
                        {QStringLiteral("CM_TIP_PGT"), K},
                        {QStringLiteral("CM_VAL_PGT"), e.iTotal.ParaColuna()},
                        {QStringLiteral("CM_DAT_PGT"), hoje},
                        {QStringLiteral("CM_BOM_PARA"), hoje},
                        {QStringLiteral("CM_SOL_CAO"), ((bOs ? QStringLiteral("OS Nr.: ") : QStringLiteral("Venda Nr.: ")) + e.sNumero).left(30)},
                        {QStringLiteral("CM_STA_TUS"), QStringLiteral("OK")}});
        ++n;
    }
    u.Confirma();
    return n;
}

bool TDifCaixa::AlteraValor(const QString& sTipo, int iCodPgt)
{
    IMensagens& msg = m_p.Mensagens();
    QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery q = Sql::Consulta(db,
                                QStringLiteral("SELECT CM_CHQ_PGT, CM_VAL_PGT, CM_TAR_IFA, CM_COD_FATURA, CM_COD_CLI FROM TAB_PGT_VND "
                                               "WHERE CM_COD_PGT = ? AND CM_TIP_PGT = ?"),
                                {iCodPgt, sTipo});
    if (iCodPgt <= 0 || !q.next()) {
        msg.Aviso(s("Nenhum recebimento selecionado na grade"), kAviso);
        return false;
    }
    const bool bUsado = q.value(0).toString().trimmed() == QLatin1String("S");
    const qint64 A = Dinheiro::Centavos(q.value(1));
    const double dTarifa = q.value(2).toDouble();
    const int iCodFatura = q.value(3).isNull() ? -1 : q.value(3).toInt();
    const int iCodCli = q.value(4).isNull() ? -1 : q.value(4).toInt();
    q.finish();
    if (bUsado) {
        msg.Aviso(s("O recebimento selecionado foi utilizado em um pagamento. Portanto não pode ser alterado.\rRemova esse "
                    "recebimento do pagamento antes de utilizar essa função."),
                  kAviso);
        return false;
    }
    // A cancelled prompt stops here: it is no value of 0.
    double dNovo = 0;
    if (!msg.InformeValorCancelavel(m_p, 0, dNovo))
        return false;
    const qint64 N = Dinheiro::Centavos(Texto::RoundTo2(dNovo, -2));
    if (N >= A) {
        msg.Aviso(s("Só é possível alterar o valor do recebimento para um valor menor que o atual."), kAviso);
        return false;
    }
    if (N <= 0) {
        msg.Aviso(s("O novo valor do recebimento deve ser maior que zero."), kAviso);
        return false;
    }
    if (!msg.Pergunta(s("Ao alterar o valor do RECEBIMENTO, será lançado um recebimento em DINHEIRO na mesma fatura no valor da "
                        "diferença. Deseja continuar?"),
                      kPergunta))
        return false;
    if (!m_p.TemAutorizacao(kTelaFechamentoDif))
        return false;

    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    {
        TUnitOfWork u(db);
        // The receipt is lowered only from the value the cashier saw.
        const double dNovoReais = Dinheiro::Reais(N);
        const int n = TPagamentosVenda(m_p).ReduzValor(iCodPgt, TCentavos::DeCentavos(A), TCentavos::DeCentavos(N),
                                                       dNovoReais - dNovoReais * dTarifa / 100.0);
        if (n != 1) {
            msg.Aviso(s("O recebimento foi alterado em outro computador. Nada foi lançado; confira-o e tente novamente."), kAviso);
            return false;
        }
        TMovimentosCaixa(m_p).AlteraValorDoPagamento(iCodPgt, TCentavos::DeCentavos(N));
        TPagamentosVenda pagamentos(m_p);
        const int iNovo = pagamentos.NovaChave(s("Não foi possível gerar o código do recebimento em dinheiro."));
        const QDateTime agora = m_p.DataHoraServidor();
        pagamentos.Insere({{QStringLiteral("CM_COD_PGT"), iNovo},
                           {QStringLiteral("CM_TIP_PGT"), ::Codigo(TFormaPagamento::Dinheiro)},
                           {QStringLiteral("CM_VAL_PGT"), TCentavos::DeCentavos(A - N).ParaColuna()},
                           {QStringLiteral("CM_COD_FATURA"), iCodFatura},
                           {QStringLiteral("CM_COD_CLI"), iCodCli},
                           {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                           {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")},
                           {QStringLiteral("CM_BAX_PGT"), QStringLiteral("S")},
                           {QStringLiteral("CM_DAT_BXA"), agora.date()},
                           {QStringLiteral("CM_DAT_PGT"), QDateTime(agora.date(), QTime(0, 0))},
                           {QStringLiteral("CM_COD_CXA"), m_iCodCxa},
                           {QStringLiteral("CM_COD_BCO"), -1},
                           {QStringLiteral("CM_COD_DIA_CAIXA"), m_iCodDiaCxa},
                           {QStringLiteral("CM_PRO_CES"), QStringLiteral("S")}});
        q1.GravaMovCaixaDia(m_iCodCxa, m_iCodDiaCxa, ::Codigo(TFormaPagamento::Dinheiro), s("DINHEIRO - AJUSTE DE CARTÃO"), iCodFatura, iNovo,
                            TCentavos::DeCentavos(A - N));
        // Both payments keep their finance entries in step.
        q1.LancaRecebimento(iCodPgt);
        q1.LancaRecebimento(iNovo);
        u.Confirma();
    }
    m_p.RegistraLOG(QStringLiteral("ALTEROU VALOR RECEBIMENTO"),
                    QStringLiteral("Tipo pagto:") + sTipo + QStringLiteral(";iCodPgt:") + QString::number(iCodPgt)
                        + QStringLiteral(";De:") + TCentavos::DeCentavos(A).TextoSimples()
                        + QStringLiteral(" para:") + TCentavos::DeCentavos(N).TextoSimples()
                        + QStringLiteral(";"));
    msg.Aviso(s("O RECEBIMENTO foi alterado com sucesso."), kAviso);
    return true;
}
