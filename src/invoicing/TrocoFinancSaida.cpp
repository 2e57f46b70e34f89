#include "invoicing/TrocoFinancSaida.h"

#include "invoicing/DefTroco.h"
#include "invoicing/ItensAvulsos.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/LancamentosFinanceiros.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "money/TotaisFatura.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Account kind of the outflow: other outflows.
constexpr int kOutrasSaidasTrocoFinancSaida = 10;
} // namespace

const QList<QPair<int, QString>>& TTrocoFinancSaida::Meios()
{
    static const QList<QPair<int, QString>> meios{{1, s("DINHEIRO")},
                                                  {2, s("CHEQUE")},
                                                  {6, s("TRANSFERÊNCIA")},
                                                  {9, s("DEPÓSITO DOC. TED.")},
                                                  {10, s("OUTROS")}};
    return meios;
}

QList<QPair<int, QString>> TTrocoFinancSaida::Contas()
{
    QList<QPair<int, QString>> contas;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_BCO, CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_NOME_CTA"));
    while (q.next())
        contas.append({q.value(0).toInt(), q.value(1).toString()});
    return contas;
}

void TTrocoFinancSaida::Novo()
{
    dataLanc = m_p.DataServidor();
    iValor = dValor;
    iCodMeioPgt = -1;
    iCodBco = -1;
    sNumDoc.clear();
    sHistorico.clear();
    iCodTroco = iCodConta = -1;
}

TTrocoFinancSaida::TSalva TTrocoFinancSaida::Salva()
{
    IMensagens& msg = m_p.Mensagens();
    if (!iValor.Positivo()) {
        msg.Aviso(s("O valor deve ser maior que zero."), kAviso);
        return TSalva::FocaValor;
    }
    if (iCodBco <= 0) {
        msg.Aviso(s("Necessário definir o BANCO/CONTA a ser debitado."), kAviso);
        return TSalva::FocaConta;
    }
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    TotaisFatura::Prende(m_p, iCodFatura);
    const int iConta = TrocoFinancSaida::InsereSaida(
        m_p, iValor, dataLanc, iCodCli,
        {{QStringLiteral("CM_COD_MEIO_PGT"), iCodMeioPgt > 0 ? QVariant(iCodMeioPgt) : QVariant()},
         {QStringLiteral("CM_COD_BCO_CTA"), iCodBco},
         {QStringLiteral("CM_NUM_DOC"), sNumDoc.left(50)},
         {QStringLiteral("CM_HISTORICO"), sHistorico.left(500)}});
    const int iTroco = TDefTroco::GravaLinha(m_p, iCodFatura, TDefTroco::kFinanceiroSaida, iValor, iConta, -1, dataLanc);
    TLancamentosFinanceiros(m_p).Altera(iConta, {{QStringLiteral("CM_COD_TROCO_FATURA"), iTroco}});
    u.Confirma();
    iCodConta = iConta;
    iCodTroco = iTroco;
    return TSalva::Gravou;
}

bool TTrocoFinancSaida::Cancela()
{
    return m_p.Mensagens().Pergunta(s("Deseja cancelar o lançamento?"), kPergunta);
}

int TrocoFinancSaida::InsereSaida(TDMPrincipal& principal, TCentavos iCentavos, const QDate& data, int iCodCli,
                                  const QVariantMap& extras)
{
    return InsereSaidaPaga(principal, iCentavos, data, iCodCli, kOutrasSaidasTrocoFinancSaida, s("FATURA"), s("TROCO"),
                           extras);
}

int TrocoFinancSaida::InsereSaidaPaga(TDMPrincipal& principal, TCentavos iCentavos, const QDate& data, int iCodCli,
                                      int iCodTipCta, const QString& sCategoria, const QString& sDescricao,
                                      const QVariantMap& extras)
{
    if (!principal.DM1)
        principal.DM1 = new TFrmQuerys1(principal, &principal);
    const int iCodCateg = principal.DM1->DevolveCodCateg(sCategoria, iCodTipCta);
    const int iCodDescr = principal.DM1->DevolveCodDescr(sDescricao, iCodTipCta, iCodCateg);
    const QVariant valor = iCentavos.ParaColuna();
    QVariantMap linha{{QStringLiteral("CM_DAT_CAD"), principal.DataServidor()},
                      {QStringLiteral("CM_DAT_LANC"), data},
                      {QStringLiteral("CM_DAT_VENC"), data},
                      {QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago)},
                      {QStringLiteral("CM_VALOR"), valor},
                      {QStringLiteral("CM_VALOR_LAN"), valor},
                      {QStringLiteral("CM_JUROS"), 0},
                      {QStringLiteral("CM_DESCONTOS"), 0},
                      {QStringLiteral("CM_PARCELA"), QStringLiteral("1/1")},
                      {QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO")},
                      {QStringLiteral("CM_COD_TIP_CTA"), iCodTipCta},
                      {QStringLiteral("CM_COD_CATEG_CTA"), iCodCateg},
                      {QStringLiteral("CM_COD_DESCR_CTA"), iCodDescr},
                      {QStringLiteral("CM_COD_PGT"), -1},
                      {QStringLiteral("CM_COD_VALE"), -1},
                      {QStringLiteral("CM_COD_PGT_FUN"), -1},
                      {QStringLiteral("CM_COD_CXA"), -1},
                      {QStringLiteral("CM_COD_PGT_FOR"), -1},
                      {QStringLiteral("CM_COD_NF"), -1},
                      {QStringLiteral("CM_COD_FOR"), -1},
                      {QStringLiteral("CM_COD_FUN"), -1},
                      {QStringLiteral("CM_TIP_ORIG_DEST"), QStringLiteral("CLIENTE")},
                      {QStringLiteral("CM_COD_CLI"), iCodCli},
                      {QStringLiteral("CM_COD_TROCO_FATURA"), -1}};
    for (auto it = extras.cbegin(); it != extras.cend(); ++it)
        linha.insert(it.key(), it.value());
    return TLancamentosFinanceiros(principal).Insere(linha);
}
