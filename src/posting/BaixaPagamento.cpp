#include "posting/BaixaPagamento.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Utf8.h"

#include <QDate>
#include <QSqlQuery>

namespace {

TFrmQuerys1& postagemBaixaPagamento(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

// The payment's finance entry and its invoice's paid state as the row now stands.
void acertaBaixaPagamento(TDMPrincipal& p, int iCodPgt, int iFatura)
{
    TUnitOfWork u(p.DBAUTO());
    postagemBaixaPagamento(p).LancaRecebimento(iCodPgt);
    postagemBaixaPagamento(p).VerificaQuitados(iFatura);
    u.Confirma();
}

} // namespace

bool BaixaPagamento::Altera(TDMPrincipal& p, int iCodPgt, bool bBaixa, const Abre& abre, bool bPerguntaZerar)
{
    IMensagens& msg = p.Mensagens();
    try {
        QSqlQuery q = Sql::Consulta(
            p.DBAUTO(), QStringLiteral("SELECT CM_TIP_PGT, CM_BAX_PGT, CM_BOM_PAR, CM_COD_FATURA, CM_CHQ_PGT, CM_DES_TIN FROM TAB_PGT_VND "
                                                "WHERE CM_COD_PGT = ?"),
            {iCodPgt});
        if (!q.next())
            return false;
        const QString sTipo = q.value(0).toString().trimmed();
        const bool bAntes = q.value(1).toString().trimmed() == QLatin1String("S");
        const QVariant vBomPara = q.value(2);
        const QDate bomPara = vBomPara.toDate();
        const int iFatura = q.value(3).isNull() ? -1 : q.value(3).toInt();
        const bool bChqFornecedor = q.value(4).toString().trimmed() == QLatin1String("S");
        const bool bDestino = !q.value(5).toString().trimmed().isEmpty();
        q.finish();
        if (bAntes == bBaixa)
            return false;
        // Each refusal leaves the flag as stored and still brings the entry in line with it.
        const auto recusa = [&] {
            acertaBaixaPagamento(p, iCodPgt, iFatura);
            return false;
        };
        if (sTipo == Codigo(TFormaPagamento::Dinheiro) || sTipo == Codigo(TFormaPagamento::Vale) || sTipo == Codigo(TFormaPagamento::Previsto)) {
            msg.Aviso(s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO."), kAviso);
            return recusa();
        }
        const QDate hoje = p.DataServidor();
        bool bHojeBomPara = false;
        bool bZera = false;
        if (bBaixa) {
            if (bomPara != hoje)
                bHojeBomPara = msg.Pergunta(s("ATENÇÃO! A data: BOM PARA - é diferente de hoje. Deseja utilizar a data de hoje no "
                                              "campo: BOM PARA?"),
                                            kPergunta);
        } else {
            if (bChqFornecedor) {
                msg.Aviso(s("Você não pode alterar a BAIXA de um recebimento utilizado em um PAGAMENTO DE FORNECEDOR"), kAviso);
                return recusa();
            }
            if (bDestino
                && !msg.Pergunta(s("Para cancelar a BAIXA, o DESTINO deverá ser apagado. Deseja apagar o DESTINO desse cheque?"),
                                 kPergunta))
                return recusa();
            if (!msg.Pergunta(s("Deseja cancelar essa BAIXA?"), kPergunta))
                return recusa();
            if (!p.TemAutorizacao(kTelaCancelaBaixa)) {
                msg.Aviso(s("A BAIXA não foi cancelada."), kAviso);
                return recusa();
            }
            bZera = bPerguntaZerar && msg.Pergunta(s("Deseja zerar os valores: PAGO, DESCONTO e TARIFA?"), kPergunta);
        }
        {
            TUnitOfWork u(p.DBAUTO());
            const QString sAntes = bAntes ? QStringLiteral("S") : QStringLiteral("N");
            // Taken only while it still has the flag read: two stations never settle it twice.
            TPagamentosVenda pagamentos(p);
            const bool ok = bBaixa      ? pagamentos.Baixa(iCodPgt, hoje, bHojeBomPara ? QVariant(hoje) : vBomPara, sAntes) == 1
                            : bDestino ? DevolveCheque(p, iCodPgt)
                                       : pagamentos.DesfazBaixa(iCodPgt, sAntes) == 1;
            if (!ok) {
                msg.Aviso(s("Esse recebimento foi alterado em outra estação. Verifique e/ou tente novamente."), kAviso);
                return false;
            }
            if (bZera)
                pagamentos.ZeraValoresBaixa(iCodPgt);
            // A slip no longer settled takes back the fee, interest and discount booked for it.
            if (sTipo == Codigo(TFormaPagamento::Boleto) && !bBaixa && iCodPgt > 0)
                TRazao(p).ApagaDoPagamento(iCodPgt);
            acertaBaixaPagamento(p, iCodPgt, iFatura);
            u.Confirma();
        }
        if (sTipo == Codigo(TFormaPagamento::Boleto) && bBaixa && abre)
            abre(QStringLiteral("TFrmBaixaManualBlt"), {{"iCodPgt", iCodPgt}});
        return true;
    } catch (const TErroBanco& e) {
        msg.Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
}

bool BaixaPagamento::DevolveCheque(TDMPrincipal& p, int iCodPgt)
{
    TUnitOfWork::Exige(p.DBAUTO(), "BaixaPagamento::DevolveCheque");
    if (TPagamentosVenda(p).RetornaCheque(iCodPgt) != 1)
        return false;
    TRazao(p).ApagaDoCheque(iCodPgt);
    TLancamentosFinanceiros(p).ApagaDoCheque(iCodPgt);
    return true;
}
