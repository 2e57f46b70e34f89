#include "fiscal/nfse/comum/ConfigNFSeZv.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QVariantMap>

namespace {

QString cfgNFSeZvTexto(const QVariantMap& l, const char* coluna)
{
    return l.value(QString::fromLatin1(coluna)).toString().trimmed();
}

QString cfgNFSeZvTexto(const QVariantMap& l, const char* coluna, const QString& padrao)
{
    const QString v = cfgNFSeZvTexto(l, coluna);
    return v.isEmpty() ? padrao : v;
}

// A secret as stored: decrypted; one kept in clear is written back encrypted, only where it is
// still the same text (another station may have saved it meanwhile).
QString segredoCfgNFSeZv(const QSqlDatabase& db, const QVariantMap& l, const char* coluna)
{
    const QString guardado = l.value(QString::fromLatin1(coluna)).toString();
    if (guardado.isEmpty() || Instalacao::Cifrado(guardado))
        return Instalacao::Decifra(guardado);
    const QString cifrado = Instalacao::Cifra(guardado);
    if (!cifrado.isEmpty()) {
        TUnitOfWork u(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET %1 = ? WHERE CM_COD_CFG_ZV = ? AND %1 = ?").arg(QLatin1String(coluna)),
                       {cifrado, l.value(s("CM_COD_CFG_ZV")), guardado});
        u.Confirma();
    }
    return guardado;
}

// A national code this station kept in its installation file: moved into the row where the row
// has none (another station may have moved its own first: the row's stands), and out of the file;
// no longer than the code's digits.
QString codigoMovidoCfgNFSeZv(const QSqlDatabase& db, const QVariantMap& l, const char* coluna, const char* chave, int iDigitos)
{
    const QString guardado = cfgNFSeZvTexto(l, coluna);
    const QString daEstacao = Instalacao::Config(QLatin1String(chave)).toString().trimmed();
    if (daEstacao.isEmpty())
        return guardado;
    if (guardado.isEmpty()) {
        TUnitOfWork u(db);
        ExecutaComando(db, QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET %1 = ? WHERE CM_COD_CFG_ZV = ? AND COALESCE(TRIM(%1), '') = ''")
                               .arg(QLatin1String(coluna)),
                       {daEstacao.left(iDigitos), l.value(s("CM_COD_CFG_ZV"))});
        u.Confirma();
    }
    Instalacao::ApagaConfig(QLatin1String(chave));
    return Sql::Primeiro(db, QStringLiteral("SELECT %1 FROM TAB_CFG_NFSE_ZV WHERE CM_COD_CFG_ZV = ?").arg(QLatin1String(coluna)),
                        {l.value(s("CM_COD_CFG_ZV"))})
        .toString()
        .trimmed();
}

} // namespace

TConfigNFSeZv CarregaConfigNFSeZv(const QSqlDatabase& db)
{
    TConfigNFSeZv c;
    const QVariantMap l = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_CFG_NFSE_ZV ORDER BY CM_COD_CFG_ZV"));
    if (l.isEmpty())
        return c;
    c.bExiste = true;
    c.sUF = cfgNFSeZvTexto(l, "CM_UF");
    c.sCodMun = cfgNFSeZvTexto(l, "CM_COD_MUN");
    c.sCidade = cfgNFSeZvTexto(l, "CM_CID");
    c.sCnpj = cfgNFSeZvTexto(l, "CM_CNPJ");
    c.sIM = cfgNFSeZvTexto(l, "CM_IM");
    c.sTipoCert = cfgNFSeZvTexto(l, "CM_TIP_CERT");
    c.sThumbprint = cfgNFSeZvTexto(l, "CM_THU_PRT");
    c.sCertificadora = cfgNFSeZvTexto(l, "CM_CER_FIC");
    c.sCertSel = cfgNFSeZvTexto(l, "CM_CERT_SEL");
    c.sNumSerie = cfgNFSeZvTexto(l, "CM_NUM_SERIE");
    c.dtEmissao = l.value(s("CM_DAT_EMI")).toDate();
    c.dtVencimento = l.value(s("CM_DAT_VEN")).toDate();
    c.iNumRpsAtu = l.value(s("CM_NUM_RPS_ATU")).toInt();
    c.sSerie = cfgNFSeZvTexto(l, "CM_SER_IE");
    c.sTipoRps = cfgNFSeZvTexto(l, "CM_TIP_RPS");
    c.sNatOpe = cfgNFSeZvTexto(l, "CM_NAT_OPE");
    c.sRegEsp = cfgNFSeZvTexto(l, "CM_REG_ESP", s("2"));
    c.sRegTrib = cfgNFSeZvTexto(l, "CM_REG_TRIB");
    c.sOpcSimples = cfgNFSeZvTexto(l, "CM_OPC_SIMPLES", s("2"));
    c.sIncCultural = cfgNFSeZvTexto(l, "CM_INC_ENT_CULT", s("2"));
    c.sItemListaSv = cfgNFSeZvTexto(l, "CM_ITEM_LIST_SV");
    c.sCnae = cfgNFSeZvTexto(l, "CM_CNAE");
    c.sDiscrSv = cfgNFSeZvTexto(l, "CM_DISCR_SV");
    c.sIssRet = cfgNFSeZvTexto(l, "CM_ISS_RET");
    c.sCodTrib = cfgNFSeZvTexto(l, "CM_COD_TRIB");
    c.sExigIss = cfgNFSeZvTexto(l, "CM_EXIG_ISS", s("0"));
    c.sTributacao = cfgNFSeZvTexto(l, "CM_TRIB_UTA_CAO");
    c.sTipoDesconto = cfgNFSeZvTexto(l, "CM_TIP_DES_SV", s("I")).toUpper();
    c.bZeraValIss = cfgNFSeZvTexto(l, "CM_ZERA_VAL_ISS", s("N")).toUpper() != QLatin1String("N");
    c.dAlqPis = l.value(s("CM_ALQ_PIS")).toDouble();
    c.dAlqCofins = l.value(s("CM_ALQ_COFINS")).toDouble();
    c.dAlqInss = l.value(s("CM_ALQ_INSS")).toDouble();
    c.dAlqIr = l.value(s("CM_ALQ_IR")).toDouble();
    c.dAlqCsll = l.value(s("CM_ALQ_CSLL")).toDouble();
    c.dAlqIss = l.value(s("CM_ALQ_ISS")).toDouble();
    c.dPorCntTrib = l.value(s("CM_POR_CNT_TRIB")).toDouble();
    c.sFonteTrib = cfgNFSeZvTexto(l, "CM_FONTE_TRIB");
    c.bHomologacao = cfgNFSeZvTexto(l, "CM_AMB_ENT", s("T")).toUpper() != QLatin1String("P");
    c.sUsuario = cfgNFSeZvTexto(l, "CM_USUARIO");
    c.sUrlConsulta = cfgNFSeZvTexto(l, "CM_URL_CONS");
    c.bPadraoNacional = cfgNFSeZvTexto(l, "CM_PADRAO_NAC", s("N")).toUpper() == QLatin1String("S");
    c.sClassTribNac = codigoMovidoCfgNFSeZv(db, l, "CM_CLASS_TRIB_NAC", "NFSe/Nacional/cClassTrib", 6);
    c.sCstNac = codigoMovidoCfgNFSeZv(db, l, "CM_CST_NAC", "NFSe/Nacional/CST", 3);
    c.sIndOpNac = codigoMovidoCfgNFSeZv(db, l, "CM_IND_OP_NAC", "NFSe/Nacional/cIndOp", 6);
    c.sNbsNac = cfgNFSeZvTexto(l, "CM_NBS_NAC");
    c.sSenha = segredoCfgNFSeZv(db, l, "CM_SENHA");
    c.sFrase = segredoCfgNFSeZv(db, l, "CM_FRASE");
    c.sSenhaCert = segredoCfgNFSeZv(db, l, "CM_SENHA_CERT");
    return c;
}
