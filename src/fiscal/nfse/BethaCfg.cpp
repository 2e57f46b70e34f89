#include "fiscal/nfse/BethaCfg.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QSqlRecord>

namespace {

const char* const kColunas[] = {"CM_UF",         "CM_COD_MUN",    "CM_CID",       "CM_CNPJ",         "CM_IM",
                                "CM_NUM_RPS_ATU", "CM_SER_IE",     "CM_TIP_RPS",   "CM_NAT_OPE",      "CM_DAT_EMI",
                                "CM_DAT_VEN",    "CM_TIP_CERT",   "CM_THU_PRT",   "CM_CER_FIC",      "CM_CERT_SEL",
                                "CM_REG_ESP",    "CM_REG_TRIB",   "CM_OPC_SIMPLES", "CM_INC_ENT_CULT", "CM_ITEM_LIST_SV",
                                "CM_CNAE",       "CM_DISCR_SV",   "CM_ISS_RET",   "CM_ALQ_PIS",      "CM_ALQ_COFINS",
                                "CM_ALQ_INSS",   "CM_ALQ_IR",     "CM_ALQ_CSLL",  "CM_ALQ_ISS",      "CM_COD_TRIB",
                                "CM_AMB_ENT"};

} // namespace

TCfgNFSeBetha::TCfgNFSeBetha(TDMPrincipal& principal, bool bGinfes, IMensagens* mensagens)
    : m_p(principal), m_bGinfes(bGinfes), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

void TCfgNFSeBetha::Abre()
{
    QSqlDatabase db = m_p.DBAUTO();
    m_linha.clear();
    QSqlQuery a = Sql::Consulta(db, QStringLiteral("SELECT FIRST 1 CM_COD_MUN, CM_CID, CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    const bool temEmpresa = a.next();
    QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT * FROM TAB_CFG_NFSE_BETHA WHERE CM_COD_CFG_BETHA = 1"));
    m_bNovo = !q.next();
    if (m_bNovo) {
        m_iNumRpsAnt = 0;
        m_linha[QStringLiteral("CM_NUM_RPS_ATU")] = 0;
        for (const char* c : {"CM_ALQ_PIS", "CM_ALQ_COFINS", "CM_ALQ_IR", "CM_ALQ_INSS", "CM_ALQ_CSLL", "CM_ALQ_ISS"})
            m_linha[QString::fromLatin1(c)] = 0.0;
        m_linha[QStringLiteral("CM_AMB_ENT")] = QStringLiteral("T");
        if (m_bGinfes)
            for (const char* c : {"CM_INC_ENT_CULT", "CM_OPC_SIMPLES", "CM_REG_ESP"})
                m_linha[QString::fromLatin1(c)] = QStringLiteral("2");
    } else {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_linha[r.fieldName(i).toUpper()] = q.value(i);
        m_iNumRpsAnt = m_linha.value(QStringLiteral("CM_NUM_RPS_ATU")).toInt();
    }
    // The row follows the company's municipality; the change is stored with the next save.
    if (temEmpresa && (m_bNovo || Texto(QStringLiteral("CM_COD_MUN")).trimmed() != a.value(0).toString().trimmed())) {
        m_linha[QStringLiteral("CM_COD_MUN")] = a.value(0).toString().trimmed();
        m_linha[QStringLiteral("CM_CID")] = a.value(1).toString().trimmed();
        m_linha[QStringLiteral("CM_UF")] = a.value(2).toString().trimmed();
    }
    // An existing row opens in edit: closing asks to save even when nothing changed.
    m_bModificado = true;
}

void TCfgNFSeBetha::Define(const QString& c, const QVariant& v)
{
    if (m_linha.value(c) == v)
        return;
    m_linha[c] = v;
    m_bModificado = true;
}

void TCfgNFSeBetha::DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento,
                                      const QString& sCertificadora)
{
    Define(QStringLiteral("CM_THU_PRT"), sThumb.trimmed());
    Define(QStringLiteral("CM_DAT_EMI"), QDate::fromString(sEmissao, QStringLiteral("dd/MM/yyyy")));
    Define(QStringLiteral("CM_DAT_VEN"), QDate::fromString(sVencimento, QStringLiteral("dd/MM/yyyy")));
    Define(QStringLiteral("CM_CER_FIC"), sCertificadora.left(150));
    Define(QStringLiteral("CM_CERT_SEL"), (sCertificadora + QStringLiteral(" - Vencimento: ") + sVencimento).left(255));
}

bool TCfgNFSeBetha::Vencido(const QDate& dVencimento, const QDate& hoje) { return dVencimento.isValid() && hoje > dVencimento; }

bool TCfgNFSeBetha::Posta()
{
    auto vazio = [&](const char* c) { return Texto(QString::fromLatin1(c)).trimmed().isEmpty(); };
    if (vazio("CM_CERT_SEL")) {
        m_msg.Aviso(s("Necessário selecionar um certificado digital."), kAviso);
        return false;
    }
    if (vazio("CM_UF")) {
        m_msg.Aviso(s("Necessário selecionar uma UF."), kAviso);
        return false;
    }
    if (Vencido(Campo(QStringLiteral("CM_DAT_VEN")).toDate(), m_p.DataServidor())
        && !m_msg.Pergunta(s("Certificado selecionado encontra-se vencido. Continuar mesmo assim?"), kAviso))
        return false;
    if (vazio("CM_TIP_CERT")) {
        m_msg.Aviso(s("Selecione o tipo do certificado."), kAviso);
        return false;
    }
    if (vazio("CM_OPC_SIMPLES")) {
        m_msg.Aviso(s("Selecione a OPÇÃO DO SIMPLES."), kAviso);
        return false;
    }
    if (vazio("CM_SER_IE")) {
        m_msg.Aviso(s("Informe a série do RPS."), kAviso);
        return false;
    }
    if (vazio("CM_TIP_RPS")) {
        m_msg.Aviso(s("Informe o TIPO do RPS."), kAviso);
        return false;
    }
    if (Campo(QStringLiteral("CM_NUM_RPS_ATU")).toInt() < m_iNumRpsAnt
        && !m_msg.Pergunta(s("Você está voltando o número do RPS para um número anterior. Continuar mesmo assim?"), kAviso))
        return false;
    QSqlDatabase db = m_p.DBAUTO();
    try {
        TUnitOfWork u(db);
        QStringList nomes;
        QVariantList v;
        for (const char* c : kColunas) {
            nomes << QString::fromLatin1(c);
            v << m_linha.value(QString::fromLatin1(c));
        }
        CfgNFSe::Grava(db, QStringLiteral("TAB_CFG_NFSE_BETHA"), QStringLiteral("CM_COD_CFG_BETHA"), nomes, v, m_bNovo, m_iNumRpsAnt);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    m_bNovo = false;
    m_bModificado = false;
    m_iNumRpsAnt = Campo(QStringLiteral("CM_NUM_RPS_ATU")).toInt();
    return true;
}
