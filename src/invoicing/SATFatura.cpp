#include "invoicing/SATFatura.h"

#include "invoicing/NFCeFatura.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/GeraSAT.h"

#include <QDialog>

void TSATFatura::abre(int iCodSAT)
{
    if (bMostraJanela)
        Janelas::AbreModal(s("TFrmPrepDocSAT"), m_p, m_pai, {{"iCodSAT", iCodSAT}});
}

int TSATFatura::Prepara(int iCodFatura)
{
    IMensagens& msg = m_p.Mensagens();
    if (!TConfigSAT::Existe(m_p)) {
        msg.Informacao(s("Necessário configurar o SAT CF-e antes de utilizar essa função."), kAviso);
        if (bMostraJanela && TConfigSAT::PodeAbrir(m_p))
            Janelas::AbreModal(s("TFrmConfigSAT"), m_p, m_pai);
        if (!TConfigSAT::Existe(m_p))
            return 0;
    }
    QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap fatura = Sql::PrimeiraLinha(db, s("SELECT CM_COD_CLI, CM_TOT_DES, CM_TOT_ACR FROM TAB_FATURA WHERE CM_COD_FATURA = ?"),
                                                  {iCodFatura});
    if (const int k = GeraSAT::CFeDaFatura(m_p, iCodFatura); k > 0) {
        const QString sta = Sql::Primeiro(db, s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {k}).toString().trimmed();
        bool bCodigo = false;
        if (StrToSituacaoSat(bCodigo, sta) != TSituacaoSat::Cancelado || !bCodigo) {
            abre(k);
            return k;
        }
        if (msg.Pergunta(s("Esse SAT CF-e foi cancelado. Deseja criar um novo SAT CF-e para essa fatura?"), kPergunta)) {
            Sql::Consulta(db, s("UPDATE TAB_SAT_CFE SET CM_COD_FATURA = -1 WHERE CM_COD_FATURA = ? AND CM_STA_TUS = ?"),
                          {iCodFatura, Codigo(TSituacaoSat::Cancelado)});
            msg.Informacao(s("Clique em SAT novamente."), kInformacao);
        }
        return 0;
    }
    if (const QString recusa = TConfigSAT::RecusaNovoCFe(m_p); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return 0;
    }
    const bool bProd = msg.Pergunta(s("Deseja que sejam incluídos os PRODUTOS no SAT CF-e?"), kPergunta);
    const bool bServ = msg.Pergunta(s("Deseja que sejam incluídos os SERVIÇOS no SAT CF-e?"), kPergunta);
    const TNFCeFatura::TLista lista = TNFCeFatura::MontaLista(db, iCodFatura, bProd, bServ);
    if (lista.Vazia()) {
        msg.Aviso(s("Nenhum produto/serviço na marcação. Necessário no mínimo um produto ou serviço para gerar o SAT CF-e."), kAviso);
        return 0;
    }
    const int k = GeraSAT::Gera(m_p, lista.sLista, bProd, bServ, fatura.value(s("CM_COD_CLI")).toInt(), iCodFatura,
                                TCentavos::DeColuna(fatura.value(s("CM_TOT_DES"))), TCentavos::DeColuna(fatura.value(s("CM_TOT_ACR"))),
                                bMostraJanela ? m_pai : nullptr);
    if (k > 0)
        abre(k);
    return qMax(k, 0);
}
