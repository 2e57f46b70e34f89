#include "receivables/BaixaManualBlt.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "money/LancamentosFinanceiros.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariant>

TBaixaManualBlt::TBaixaManualBlt(TDMPrincipal& principal) : m_p(principal) {}

bool TBaixaManualBlt::Abre()
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_VAL_PGT, P.CM_BOM_PAR, P.CM_DAT_PGT, P.CM_NOS_NUM, P.CM_NUM_CHQ, "
                                               "P.CM_COD_BCO, P.CM_COD_CLI, B.CM_TAR_BLT FROM TAB_PGT_VND P "
                                               "LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = P.CM_COD_BCO WHERE P.CM_COD_PGT = ?"),
                                {iCodPgt});
    if (!q.next())
        return false;
    iValorBoleto = TCentavos::DeColuna(q.value(0));
    bomPara = q.value(1).toDate();
    data = q.value(2).toDate();
    sNumero = q.value(3).toString().trimmed();
    if (sNumero.isEmpty())
        sNumero = q.value(4).toString().trimmed();
    iCodBco = q.value(5).isNull() ? -1 : q.value(5).toInt();
    iCodCli = q.value(6).isNull() ? -1 : q.value(6).toInt();
    iTarifa = TCentavos::DeColuna(q.value(7));
    iCreditado = iValorBoleto - iTarifa;
    iDesconto = iJuros = iJurosInformado = iDescontoInformado = TCentavos();
    return true;
}

void TBaixaManualBlt::Recalcula()
{
    if (iJurosInformado.Positivo() || iDescontoInformado.Positivo()) {
        iJuros = iJurosInformado;
        iDesconto = iDescontoInformado;
        return;
    }
    const TCentavos iBruto = iCreditado + iTarifa;
    iJuros = iBruto > iValorBoleto ? iBruto - iValorBoleto : TCentavos();
    iDesconto = iBruto < iValorBoleto ? iValorBoleto - iBruto : TCentavos();
}

bool TBaixaManualBlt::Manual(bool bJuros)
{
    TNaoMostrar nm(m_p);
    if (!nm.MsgGeralNaoMostrar(bJuros ? 5 : 4, QStringLiteral("TFrmBaixaManualBlt"), true, QString(),
                               s("Utilize essa função apenas se discordar dos valores calculados automaticamente após ter "
                                 "preenchido o campo: VALOR CREDITADO.\rDeseja continuar?"),
                               kPergunta))
        return false;
    double dValor = 0;
    // Left with Esc: what was informed before stays (a typed 0 clears it).
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, 0, dValor))
        return false;
    const TCentavos iValor = TCentavos::DeReais(dValor);
    (bJuros ? iJurosInformado : iDescontoInformado) = iValor.Negativo() ? TCentavos() : iValor;
    Recalcula();
    return true;
}

void TBaixaManualBlt::posta(const QString& sEntrada, TCentavos iValor, int iPai)
{
    TFrmQuerys1 q(m_p);
    const bool bTarifa = sEntrada == QLatin1String("TARIFA"), bJuros = sEntrada == QLatin1String("JUROS");
    const QString sHist = s("Boleto Nº ") + sNumero;
    try {
        TRazao(m_p).Insere(
            {{QStringLiteral("CM_COD_BCO"), iCodBco},
             {QStringLiteral("CM_VAL_LAN"), iValor.ParaColuna()},
             {QStringLiteral("CM_VAL_REAL"), iValor.ParaColuna()},
             {QStringLiteral("CM_DAT_VEN"), bomPara},
             {QStringLiteral("CM_DAT_LAN"), bomPara},
             {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
             {QStringLiteral("CM_JUR_OS"), 0},
             {QStringLiteral("CM_DES_CNT"), 0},
             {QStringLiteral("CM_MOV_INT"), QStringLiteral("S")},
             {QStringLiteral("CM_OBS"), sHist},
             {QStringLiteral("CM_COD_PGT"), iCodPgt},
             {QStringLiteral("CM_DES_CRI"), bTarifa ? s("TARIFA BANCARIA") : bJuros ? s("JUROS") : s("DESCONTOS")},
             {QStringLiteral("CM_REF_REN"), bTarifa ? s("TARIFA DE COBRANÇA - BOLETO") : bJuros ? s("JUROS EM BOLETO") : s("DESCONTOS EM BOLETO")},
             {QStringLiteral("CM_TIP_CTA"), bJuros ? TRazao::kReceber : TRazao::kPagar}});
    } catch (const TErroBanco&) {
        // The ledger row is the settlement's companion as its entry below: a refused one has never
        // held the settlement back.
    }
    const int iTipo = bJuros ? 1 : 3;
    const int iCateg = bTarifa ? 1 : q.DevolveCodCateg(s("CLIENTES"), iTipo);
    const int iDescr = q.DevolveCodDescr(bTarifa ? s("BOLETO") : bJuros ? s("GANHO COM JUROS") : s("PERDAS COM DESCONTO"), iTipo, iCateg);
    try {
        TLancamentosFinanceiros(m_p).Insere(QVariantMap{{QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
         {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
         {QStringLiteral("CM_HISTORICO"), sHist},
         {QStringLiteral("CM_NUM_DOC"), sNumero},
         {QStringLiteral("CM_DAT_CAD"), bomPara},
         {QStringLiteral("CM_DAT_VENC"), bomPara},
         {QStringLiteral("CM_DAT_LANC"), bomPara},
         {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
         {QStringLiteral("CM_VALOR"), iValor.ParaColuna()},
         {QStringLiteral("CM_VALOR_LAN"), iValor.ParaColuna()},
         {QStringLiteral("CM_JUROS"), 0},
         {QStringLiteral("CM_DESCONTOS"), 0},
         {QStringLiteral("CM_COD_BCO_CTA"), iCodBco},
         {QStringLiteral("CM_COD_CONTA_PAI"), iPai},
         {QStringLiteral("CM_COD_RECORRENCIA"), -1},
         {QStringLiteral("CM_COD_PARCELAMENTO"), -1},
         {QStringLiteral("CM_COD_ORIG_DEST"), -1},
         {QStringLiteral("CM_COD_FOR"), -1},
         {QStringLiteral("CM_COD_FUN"), -1},
         {QStringLiteral("CM_COD_PGT"), -1},
         {QStringLiteral("CM_COD_CXA"), -1},
         {QStringLiteral("CM_TIP_ORIG_DEST"), bTarifa ? QStringLiteral("BANCO/CONTA") : QStringLiteral("CLIENTE")},
         {QStringLiteral("CM_COD_TIP_CTA"), iTipo},
         {QStringLiteral("CM_COD_CATEG_CTA"), iCateg},
         {QStringLiteral("CM_COD_DESCR_CTA"), iDescr},
         {QStringLiteral("CM_COD_MEIO_PGT"), bTarifa ? 9 : 10},
         {QStringLiteral("CM_COD_CLI"), bTarifa ? -1 : iCodCli},
         {QStringLiteral("CM_COD_BCO_ORIG_DEST"), bTarifa ? iCodBco : -1}});
    } catch (const TErroBanco&) {
        // The fee, interest or discount entry is the settlement's companion: a refused one has
        // never held the settlement back.
    }
}

bool TBaixaManualBlt::Conclui()
{
    IMensagens& msg = m_p.Mensagens();
    if (iTarifa.Negativo()) {
        msg.Aviso(s("A tarifa do BOLETO não pode ser menor que zero."), kAviso);
        return false;
    }
    if (iCreditado.Negativo()) {
        msg.Aviso(s("O valor creditado não pode ser menor que zero."), kAviso);
        return false;
    }
    Recalcula();
    TUnitOfWork u(m_p.DBAUTO());
    TPagamentosVenda(m_p).Altera(iCodPgt, {{QStringLiteral("CM_VAL_PGO"), (iCreditado + iTarifa).ParaColuna()},
                                           {QStringLiteral("CM_TAR_BLT"), iTarifa.ParaColuna()},
                                           {QStringLiteral("CM_DES_CNT"), iDesconto.ParaColuna()}});
    const QVariant pai =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {iCodPgt});
    const int iPai = pai.isValid() && !pai.isNull() ? pai.toInt() : 0;
    if (iTarifa.Positivo())
        posta(QStringLiteral("TARIFA"), iTarifa, iPai);
    if (iJuros.Positivo())
        posta(QStringLiteral("JUROS"), iJuros, iPai);
    if (iDesconto.Positivo())
        posta(QStringLiteral("DESCONTO"), iDesconto, iPai);
    u.Confirma();
    return true;
}
