#include "posting/RecebimentoDocumento.h"

#include "core/FormaPagamento.h"
#include "core/StatusLoteNFe.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"

#include <QDialog>
#include <QSqlQuery>

namespace RecebimentoDocumento {

QString ModoCaixa(TDMPrincipal& principal)
{
    principal.AbreCfgGer();
    return principal.QryCfgGer.Texto(QStringLiteral("CM_ENV_CAIXA")).trimmed().toUpper();
}

bool ModoParaReceber(TDMPrincipal& principal, QString& sModo, const Abre& abre, const QString& sClique, const QString& sTitulo)
{
    try {
        sModo = ModoCaixa(principal);
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (sModo != QLatin1String("SELECIONAR"))
        return true;
    abre(QStringLiteral("TFrmSelModoCaixa"), {});
    principal.Mensagens().Aviso(sClique, sTitulo);
    return false;
}

QString BotaoCaixa(TDMPrincipal& principal, const QString& sColuna)
{
    const QString botao = principal.QryCfgGer.Texto(sColuna).trimmed().toUpper();
    return botao.isEmpty() ? QStringLiteral("QUESTIONAR") : botao;
}

bool DiaCaixaAutomaticoOk(TDMPrincipal& principal, const QString& sAviso, const QString& sTitulo)
{
    int dia = 0;
    try {
        dia = principal.DiaMovimentoCaixaAutomatico();
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (dia > 0)
        return true;
    principal.Mensagens().Aviso(sAviso, sTitulo);
    return false;
}

void AbrePrevisto(TDMPrincipal& principal, int iCodFatura, const Abre& abre, const QString& sAvisoDia, const QString& sTitulo)
{
    double trocoAnt = 0;
    QString modo;
    try {
        trocoAnt = Sql::Primeiro(principal.DBAUTO(),
                                 QStringLiteral("SELECT FIRST 1 CM_VALOR FROM TAB_TROCO WHERE CM_COD_FATURA = ? "
                                                "ORDER BY CM_DATA DESC, CM_COD_TROCO DESC"),
                                 {iCodFatura})
                       .toDouble();
        modo = ModoCaixa(principal);
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (modo == QLatin1String("QUESTIONAR")) {
        abre(QStringLiteral("TFrmCaixa"), {{"iCodFatura", iCodFatura}, {"bRecebePrevisto", true}});
        return;
    }
    if (!DiaCaixaAutomaticoOk(principal, sAvisoDia, sTitulo))
        return;
    abre(QStringLiteral("TFrmPgtFatura"), {{"bCaixaAuto", true},
                                           {"iCodCxa", principal.iCodCxaAuto},
                                           {"iCodDiaCxa", principal.iCodMovCxaAuto},
                                           {"bPrevisto", true},
                                           {"dTrocoAnt", trocoAnt},
                                           {"icodFatura", iCodFatura}});
    if (principal.bSemCaixa)
        principal.iCodCxaAuto = -1;
}

bool VisualizaFatura(TDMPrincipal& principal, int iCodFatura, const QString& sStatus, const QStringList& lsStatusDaFatura,
                     const std::function<void()>& reabreSemFatura, const Abre& abre, const QString& sAvisoDia,
                     const QString& sTitulo)
{
    if (iCodFatura <= 0) {
        principal.Mensagens().Aviso(s("A FATURA não foi encontrada."), sTitulo);
        if (lsStatusDaFatura.contains(sStatus))
            reabreSemFatura();
        return false;
    }
    int previstos = 0;
    try {
        previstos = Sql::Primeiro(principal.DBAUTO(),
                                  QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_TIP_PGT = ?"),
                                  {iCodFatura, Codigo(TFormaPagamento::Previsto)})
                        .toInt();
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    if (previstos > 0)
        AbrePrevisto(principal, iCodFatura, abre, sAvisoDia, sTitulo);
    else
        abre(QStringLiteral("TFrmPgtFatura"), {{"icodFatura", iCodFatura}, {"bVisualizar", true}});
    return true;
}

TObservacao AlteraObservacao(TDMPrincipal& principal, int iCodPgt, const QString& sObs, int iCodFatura, const Escolhe& escolhe,
                             QString* sGravada)
{
    const QVariant escolha = escolhe(QStringLiteral("TFrmAltObsCtrPgt"), {{"sObs", sObs}});
    if (!escolha.isValid())
        return TObservacao::Cancelada;
    const QString sNova = escolha.toString().left(254);
    if (sGravada)
        *sGravada = sNova;
    try {
        TUnitOfWork u(principal.DBAUTO());
        TPagamentosVenda(principal).Altera(iCodPgt, {{QStringLiteral("CM_OBS"), sNova}});
        if (!principal.DM1)
            principal.DM1 = new TFrmQuerys1(principal, &principal);
        principal.DM1->LancaRecebimento(iCodPgt);
        principal.DM1->VerificaQuitados(iCodFatura);
        u.Confirma();
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return TObservacao::Falhou;
    }
    return TObservacao::Gravada;
}

bool TrocoTratado(TDMPrincipal& principal, int iCodFatura, const Abre& abre)
{
    if (Sql::Primeiro(principal.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"),
                      {iCodFatura})
            .toInt()
        == 0)
        return true;
    if (abre(QStringLiteral("TFrmTrataTroco"), {{"iCodFatura", iCodFatura}}) == QDialog::Accepted)
        return true;
    principal.Mensagens().Aviso(s("Usuário optou por CANCELAR o processo."), kAviso);
    return false;
}

bool ChequeRepassado(TDMPrincipal& principal, int iCodFatura)
{
    if (Sql::Primeiro(principal.DBAUTO(),
                      QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND CM_CHQ_PGT = ?"),
                      {iCodFatura, QStringLiteral("S")})
            .toInt()
        == 0)
        return false;
    principal.Mensagens().Aviso(s("Existem cheques lançados na fatura que foram utilizados para pagamento de fornecedor.\rPortanto a "
                                  "fatura não pode ser reaberta excluíndo todos os recebimentos."),
                                kAviso);
    return true;
}

bool NFCeNaAutoridade(TDMPrincipal& principal, int iCodFatura)
{
    QSqlDatabase db = principal.DBAUTO();
    if (iCodFatura <= 0 || !Sql::ExisteTabela(db, QStringLiteral("TAB_CTR_NFCE")))
        return false;
    const QStringList codigos = CodigosStatusLoteNFeNaAutoridade();
    QVariantList valores{iCodFatura};
    for (const QString& c : codigos)
        valores << c;
    QSqlQuery q = Sql::Consulta(
        db,
        QStringLiteral("SELECT FIRST 1 C.CM_NUM_NF, L.CM_STA_TUS FROM TAB_CTR_NFCE N JOIN TAB_CAB_DANFE C ON "
                       "C.CM_COD_DANFE = N.CM_COD_DANFE JOIN TAB_LOTE_DANFE L ON L.CM_COD_DANFE = C.CM_COD_DANFE "
                       "WHERE N.CM_COD_FATURA = ? AND L.CM_STA_TUS IN (%1) ORDER BY C.CM_COD_DANFE DESC")
            .arg(Sql::Marcadores(codigos.size())),
        valores);
    if (!q.next())
        return false;
    const QVariant numero = q.value(0);
    const QString sNum = numero.isNull() ? QString() : QString::number(numero.toLongLong());
    const bool bAutorizada = StatusLoteNFeAutorizado(q.value(1).toString().trimmed());
    q.finish();
    principal.Mensagens().Aviso(s("Essa fatura tem a NFC-e") + (sNum.isEmpty() || sNum == QLatin1String("0") ? QString() : s(" nº ") + sNum) +
                                    (bAutorizada ? s(" AUTORIZADA") : s(" ENVIADA à SEFAZ")) +
                                    s(".\rCancele a NFC-e pelo CONTROLE DE NFC-E antes de reabrir a fatura."),
                                kAviso);
    return true;
}

} // namespace RecebimentoDocumento
