#include "fiscal/nfse/SigCorpCfg.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace {

const char* const kColunasCfgSigCorp[] = {"CM_UF",       "CM_COD_MUN",   "CM_CID",      "CM_CNPJ",       "CM_IM",
                                          "CM_SENHA",    "CM_CRC",       "CM_CRC_UF",   "CM_SER_IE",     "CM_ALQ_PIS",
                                          "CM_ALQ_COFINS", "CM_ALQ_INSS", "CM_ALQ_IRRF", "CM_ALQ_CSLL",  "CM_ALQ_SIMPLES",
                                          "CM_COD_SV",   "CM_AMB_ENT",   "CM_CPF"};

} // namespace

TCfgNFSeSigCorp::TCfgNFSeSigCorp(TDMPrincipal& principal, IMensagens* mensagens)
    : m_p(principal), m_msg(mensagens ? *mensagens : principal.Mensagens())
{
}

void TCfgNFSeSigCorp::Abre()
{
    QSqlDatabase db = m_p.DBAUTO();
    m_linha.clear();
    const QVariantMap a = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 CM_COD_MUN, CM_CID, CM_UF FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    m_sMunEmpresa = a.value(s("CM_COD_MUN")).toString().trimmed();
    QSqlQuery q = Sql::Consulta(db, s("SELECT * FROM TAB_CFG_NFSE_SIGCORP WHERE CM_COD_CFG_SIGCORP = 1"));
    m_bNovo = !q.next();
    if (m_bNovo) {
        m_linha[s("CM_UF")] = a.value(s("CM_UF")).toString().trimmed();
        m_linha[s("CM_COD_MUN")] = m_sMunEmpresa;
        m_linha[s("CM_CID")] = a.value(s("CM_CID")).toString().trimmed();
        for (const char* c : {"CM_ALQ_PIS", "CM_ALQ_COFINS", "CM_ALQ_INSS", "CM_ALQ_IRRF", "CM_ALQ_CSLL", "CM_ALQ_SIMPLES"})
            m_linha[QString::fromLatin1(c)] = 0.0;
        m_linha[s("CM_AMB_ENT")] = s("T");
    } else {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m_linha[r.fieldName(i).toUpper()] = q.value(i);
        const QString guardada = Texto(s("CM_SENHA"));
        m_linha[s("CM_SENHA")] = Instalacao::Cifrado(guardada) ? Instalacao::Decifra(guardada) : guardada;
    }
    // The row opens in edit: closing asks to save even when nothing changed.
    m_bModificado = true;
}

void TCfgNFSeSigCorp::Define(const QString& c, const QVariant& v)
{
    if (m_linha.value(c) == v)
        return;
    m_linha[c] = v;
    m_bModificado = true;
}

bool TCfgNFSeSigCorp::Posta()
{
    QString cpf = Texto(s("CM_CPF"));
    cpf.remove(QRegularExpression(s("[^0-9]")));
    m_linha[s("CM_CPF")] = cpf.left(11);
    QVariantList v;
    QStringList cols, sets;
    for (const char* c : kColunasCfgSigCorp) {
        const QString col = QString::fromLatin1(c);
        cols << col;
        sets << col + s(" = ?");
        v << (col == QLatin1String("CM_SENHA") ? QVariant(Instalacao::Cifra(Texto(col))) : m_linha.value(col));
    }
    try {
        TUnitOfWork u(m_p.DBAUTO());
        if (m_bNovo)
            ExecutaComando(m_p.DBAUTO(),
                           s("INSERT INTO TAB_CFG_NFSE_SIGCORP (CM_COD_CFG_SIGCORP, CM_NUM_RPS_ATU, ") + cols.join(s(", "))
                               + s(") VALUES (1, 0") + QString(s(", ?")).repeated(int(cols.size())) + s(")"),
                           v);
        else
            ExecutaComando(m_p.DBAUTO(), s("UPDATE TAB_CFG_NFSE_SIGCORP SET ") + sets.join(s(", ")) + s(" WHERE CM_COD_CFG_SIGCORP = 1"), v);
        u.Confirma();
    } catch (const TErroBanco& e) {
        m_msg.Aviso(e.Mensagem(), kAviso);
        return false;
    }
    m_bNovo = false;
    m_bModificado = false;
    return true;
}
