#include "receivables/BaixaManualBlt.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "context/NaoMostrar.h"
#include "posting/EncargosBoleto.h"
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

void TBaixaManualBlt::posta(TEncargosBoleto& encargos, TEncargosBoleto::TTipo tipo, TCentavos iValor, int iPai)
{
    const TEncargosBoleto::TBoleto boleto{iCodPgt, iCodBco, iCodCli, iPai, sNumero, bomPara};
    try {
        encargos.Lanca(tipo, iValor, boleto, s("Boleto Nº ") + sNumero);
    } catch (const TErroBanco&) {
        // The fee, interest or discount is the settlement's companion: a refused one has never
        // held the settlement back.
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
    TEncargosBoleto encargos(m_p);
    posta(encargos, TEncargosBoleto::TTipo::Tarifa, iTarifa, iPai);
    posta(encargos, TEncargosBoleto::TTipo::Juros, iJuros, iPai);
    posta(encargos, TEncargosBoleto::TTipo::Desconto, iDesconto, iPai);
    u.Confirma();
    return true;
}
