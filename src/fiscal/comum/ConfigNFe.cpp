#include "fiscal/comum/ConfigNFe.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"

#include <QVariantMap>

namespace {

bool configNFeFlag(const QVariantMap& l, const char* coluna, bool padrao)
{
    const QString v = l.value(QString::fromLatin1(coluna)).toString().trimmed().toUpper();
    return v.isEmpty() ? padrao : v == QLatin1String("S");
}

QString configNFeTexto(const QVariantMap& l, const char* coluna)
{
    return l.value(QString::fromLatin1(coluna)).toString().trimmed();
}

// One column of the row (a name of this file, never an outside value).
QVariantMap colunaConfigNFe(const QSqlDatabase& db, const char* coluna)
{
    return Sql::PrimeiraLinha(db, QStringLiteral("SELECT FIRST 1 %1 FROM TAB_NFE_CFG ORDER BY CM_COD_CFG").arg(QLatin1String(coluna)));
}

} // namespace

QString AmbienteConfigNFe(const QSqlDatabase& db)
{
    return configNFeTexto(colunaConfigNFe(db, "CM_TIP_AMB"), "CM_TIP_AMB");
}

QString AmbienteNFCeConfigNFe(const QSqlDatabase& db)
{
    return configNFeTexto(colunaConfigNFe(db, "CM_TIP_AMB_NFCE"), "CM_TIP_AMB_NFCE");
}

QString ImpressoraNFCeConfigNFe(const QSqlDatabase& db)
{
    return configNFeTexto(colunaConfigNFe(db, "CM_IMP_NFCE"), "CM_IMP_NFCE").toUpper();
}

bool PerguntaEmailNFCeConfigNFe(const QSqlDatabase& db)
{
    return configNFeFlag(colunaConfigNFe(db, "CM_PERG_EMAIL_NFCE"), "CM_PERG_EMAIL_NFCE", true);
}

TConfigNFe CarregaConfigNFe(const QSqlDatabase& db)
{
    TConfigNFe c;
    // The row is key 1; an older database may hold it under another key, and it is still the one.
    const QVariantMap l = Sql::PrimeiraLinha(db, s("SELECT FIRST 1 * FROM TAB_NFE_CFG ORDER BY CM_COD_CFG"));
    if (l.isEmpty())
        return c;
    c.bExiste = true;
    c.sNumSerie = configNFeTexto(l, "CM_NUM_SERIE");
    c.sThumbprint = configNFeTexto(l, "CM_THU_PRT");
    c.sCertSel = configNFeTexto(l, "CM_CERT_SEL");
    c.sCertificadora = configNFeTexto(l, "CM_CER_FIC");
    c.dtEmissao = l.value(s("CM_DAT_EMI")).toDate();
    c.dtVencimento = l.value(s("CM_DAT_VEN")).toDate();
    c.sTipoCert = configNFeTexto(l, "CM_TIP_CERT");
    c.sSenhaCert = Instalacao::Decifra(l.value(s("CM_SENHA_CERT")).toString());
    c.sUF = configNFeTexto(l, "CM_UF_EMI");
    c.sVersao = configNFeTexto(l, "CM_VER_NFE");
    c.sAmbiente = configNFeTexto(l, "CM_TIP_AMB");
    c.bEmiteSVC = configNFeFlag(l, "CM_EMI_SCAN", false);
    c.bEmailZipado = configNFeFlag(l, "CM_ENV_ZIP", true);
    c.bZeraNCM = configNFeFlag(l, "CM_ZERO_NCM", false);
    c.bNaoInfoAuto = configNFeFlag(l, "CM_NAO_INFO_AUTO", false);
    const int iRegime = l.value(s("CM_REG_TRI_ISSQN")).toInt();
    c.iRegTribISSQN = iRegime >= 0 && iRegime <= 6 ? iRegime : 0;
    const QVariant fator = l.value(s("CM_MULTI_NUM_ITEM"));
    c.iFatorNumItem = fator.isNull() || fator.toInt() <= 0 ? 1 : fator.toInt();
    c.sCnpjContabilidade = configNFeTexto(l, "CM_CNPJ_CONTABILIDADE");
    c.sSerieNFe = configNFeTexto(l, "CM_SERIE_NFE");
    c.sSerieDev = configNFeTexto(l, "CM_SERIE_DEV");
    c.sSerieEnt = configNFeTexto(l, "CM_SERIE_ENT");
    c.sNatOpeNFe = configNFeTexto(l, "CM_NAT_OPE_NFE");
    c.sNatOpeDev = configNFeTexto(l, "CM_NAT_OPE_DEV");
    c.sNatOpeEnt = configNFeTexto(l, "CM_NAT_OPE_ENT");
    const int iTempo = l.value(s("CM_TEM_RES")).toInt();
    c.iTempoResposta = iTempo > 0 ? iTempo : kTempoRespostaPadraoNFe;
    c.sVersaoNFCe = configNFeTexto(l, "CM_VER_NFCE");
    c.sAmbienteNFCe = configNFeTexto(l, "CM_TIP_AMB_NFCE");
    c.sIdCSC = configNFeTexto(l, "CM_ID_CSC");
    c.sCSC = Instalacao::Decifra(l.value(s("CM_CSC")).toString());
    c.sImpNFCe = configNFeTexto(l, "CM_IMP_NFCE").toUpper();
    c.sCaminhoImpBobina = configNFeTexto(l, "CM_CMH_IMP_BOB");
    c.bPerguntaEmailNFCe = configNFeFlag(l, "CM_PERG_EMAIL_NFCE", true);
    return c;
}

bool NFeConfigurada(const TConfigNFe& cfg)
{
    return cfg.bExiste && !cfg.sCertSel.isEmpty() && !cfg.sUF.isEmpty() && !cfg.sVersao.isEmpty();
}

bool NFeConfigurada(const QSqlDatabase& db)
{
    return NFeConfigurada(CarregaConfigNFe(db));
}

QString PendenciaNFCe(const TConfigNFe& cfg)
{
    const QString base = s("Necessário configurar a NF-e/NFC-e antes de utilizar essa função.");
    if (!NFeConfigurada(cfg))
        return base;
    if (cfg.sIdCSC.isEmpty())
        return base + s(" [Informar NFC-e: Id CSC]");
    if (cfg.sCSC.trimmed().isEmpty())
        return base + s(" [Informar NFC-e: CSC]");
    return {};
}

QString ProblemaTelefoneNFe(const QString& sTelefone)
{
    qsizetype n = 0;
    for (const QChar c : sTelefone)
        n += c.isDigit() ? 1 : 0;
    if (n == 0)
        return s("Telefone da NFE,");
    if (n < 6 || n > 14)
        return s("Telefone deve ter de 6 a 14 algarismos,");
    return {};
}
