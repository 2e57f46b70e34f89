#include "receivables/AltDadosPgt.h"

#include "invoicing/AltPgt.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"

TAltDadosPgt::TAltDadosPgt(TDMPrincipal& principal, int iCodPgt) : m_p(principal), m_iCodPgt(iCodPgt) {}

bool TAltDadosPgt::Carrega(TDadosPgt& d)
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT P.CM_BOM_PAR, P.CM_DAT_LMB, P.CM_TAR_IFA, P.CM_NUM_CHQ, B.CM_NOME_CTA, P.CM_OBS "
                                               "FROM TAB_PGT_VND P LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = P.CM_COD_BCO "
                                               "WHERE P.CM_COD_PGT = ?"),
                                {m_iCodPgt});
    if (!q.next())
        return false;
    d.bomPara = q.value(0).toDate();
    d.lembrete = q.value(1).toDate();
    d.dTarifa = q.value(2).toDouble();
    d.sNumChq = q.value(3).toString().trimmed();
    d.sConta = q.value(4).toString().trimmed();
    d.sObs = q.value(5).toString().trimmed();
    return true;
}

bool TAltDadosPgt::Salva(const TDadosPgt& d)
{
    IMensagens& msg = m_p.Mensagens();
    if (bTarifa && d.dTarifa < 0) {
        msg.Informacao(s("A tarifa não pode ser menor que zero."), kInformacao);
        return false;
    }
    // 100 % or more would leave nothing, or less than nothing, of the receipt.
    if (bTarifa && d.dTarifa >= 100) {
        msg.Informacao(s("A tarifa deve ser menor que 100%."), kInformacao);
        return false;
    }
    // A registered slip's due date is the bank's: a new one here would print a bar code the bank
    // does not know, and no remittance tells it.
    if (bBomPara && Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_CFG_BLT"))) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT FIRST 1 P.CM_BOM_PAR FROM TAB_PGT_VND P "
                                                   "JOIN TAB_BLT_EMI E ON E.CM_NOS_NUM = P.CM_NOS_NUM "
                                                   "JOIN TAB_CFG_BLT C ON C.CM_COD_CFG = E.CM_COD_CFG_BLT "
                                                   "WHERE P.CM_COD_PGT = ? AND C.CM_BLT_REG = 'S'"),
                                    {m_iCodPgt});
        if (q.next() && q.value(0).toDate() != d.bomPara) {
            msg.Aviso(s("Esse BOLETO é COM REGISTRO: a alteração da data BOM PARA não é informada ao BANCO (nenhuma remessa é "
                        "gerada), que manteria o vencimento registrado. A data não foi alterada."),
                      kAviso);
            return false;
        }
    }
    int iCodBco = -1;
    if (bBancoConta) {
        iCodBco = TAltBcoCtrPgt(m_p).Procura(d.sConta.trimmed());
        if (iCodBco < 1)
            return false;
    }
    TUnitOfWork u(m_p.DBAUTO());
    // Another station may have removed the receipt since it was opened: nothing to save.
    if (!Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ? WITH LOCK"), {m_iCodPgt})
             .isValid()) {
        msg.Aviso(s("Esse recebimento foi excluído em outra estação. Nada foi alterado."), kAviso);
        return false;
    }
    TLinhaDinheiro c;
    if (bBomPara)
        c.Define(QStringLiteral("CM_BOM_PAR"), d.bomPara);
    if (bLembrete)
        c.Define(QStringLiteral("CM_DAT_LMB"), d.lembrete);
    if (bNumChq)
        c.Define(QStringLiteral("CM_NUM_CHQ"), d.sNumChq);
    if (bObs)
        c.Define(QStringLiteral("CM_OBS"), d.sObs);
    if (bBancoConta)
        c.Define(QStringLiteral("CM_COD_BCO"), iCodBco);
    if (bTarifa) {
        const TCentavos valor = TCentavos::DeColuna(
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {m_iCodPgt}));
        c.Define(QStringLiteral("CM_TAR_IFA"), d.dTarifa);
        c.Valor(QStringLiteral("CM_VAL_CARD"), valor - valor.Percentual(d.dTarifa));
    }
    if (!c.Vazia())
        TPagamentosVenda(m_p).Altera(m_iCodPgt, c);
    // An issued slip falls due on the payment's good-for date.
    if (bBomPara && Sql::ExisteTabela(m_p.DBAUTO(), QStringLiteral("TAB_BLT_EMI")))
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("UPDATE TAB_BLT_EMI SET CM_DAT_VEN = ? WHERE CM_NOS_NUM = (SELECT CM_NOS_NUM FROM TAB_PGT_VND "
                                     "WHERE CM_COD_PGT = ? AND TRIM(COALESCE(CM_NOS_NUM, '')) <> '')"),
                      {d.bomPara, m_iCodPgt});
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    m_p.DM1->LancaRecebimento(m_iCodPgt);
    u.Confirma();
    return true;
}
