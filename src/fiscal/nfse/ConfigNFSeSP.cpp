#include "fiscal/nfse/ConfigNFSeSP.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/ErroBanco.h"
#include "fiscal/nfse/NFse_SP.h"
#include "fiscal/nfse/comum/CfgNFSeFamilia.h"

#include <QDate>

namespace FamiliaSaoPaulo {

const TCfgFamiliaNFSe kCfg = {
    "TAB_CFG_NFSE",
    {QStringLiteral("CM_UF"),          QStringLiteral("CM_COD_MUN"),     QStringLiteral("CM_CID"),         QStringLiteral("CM_SER_IE"),
     QStringLiteral("CM_TIP_RPS"),     QStringLiteral("CM_TIP_TRIB"),    QStringLiteral("CM_COD_SV"),      QStringLiteral("CM_ALQ_SV"),
     QStringLiteral("CM_ALQ_PIS"),     QStringLiteral("CM_ALQ_COFINS"),  QStringLiteral("CM_ALQ_IR"),      QStringLiteral("CM_ALQ_INSS"),
     QStringLiteral("CM_ALQ_CSLL"),    QStringLiteral("CM_NUM_RPS_ATU"), QStringLiteral("CM_OPI_SIM_PLES"), QStringLiteral("CM_DAT_EMI"),
     QStringLiteral("CM_DAT_VEN"),     QStringLiteral("CM_TIP_CERT"),    QStringLiteral("CM_THU_PRT"),     QStringLiteral("CM_CER_FIC"),
     QStringLiteral("CM_CERT_SEL"),    QStringLiteral("CM_POR_CNT_TRIB"), QStringLiteral("CM_FONTE_TRIB"), QStringLiteral("CM_SENHA_CERT")},
    {{QStringLiteral("CM_UF"), QStringLiteral("SP")},
     {QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")},
     {QStringLiteral("CM_CID"), QStringLiteral("São Paulo")},
     {QStringLiteral("CM_ALQ_SV"), 0.0},
     {QStringLiteral("CM_POR_CNT_TRIB"), 0.0}},
    "CM_COD_CFG_NFSE",
    false,
    false,
    true,
    {QStringLiteral("RPS"), QStringLiteral("RPS-M"), QStringLiteral("RPS-C")},
};

} // namespace FamiliaSaoPaulo

TConfigNFSeSP::TConfigNFSeSP(TDMPrincipal& principal, IMensagens* mensagens) : TCfgNFSeFamilia(principal, FamiliaSaoPaulo::kCfg, mensagens) {}

void TConfigNFSeSP::DefineCertificado(const QString& sThumb, const QString& sEmissao, const QString& sVencimento, const QString& sCert)
{
    Define(s("CM_THU_PRT"), sThumb.trimmed());
    Define(s("CM_DAT_EMI"), QDate::fromString(sEmissao.trimmed(), s("dd/MM/yyyy")));
    Define(s("CM_DAT_VEN"), QDate::fromString(sVencimento.trimmed(), s("dd/MM/yyyy")));
    Define(s("CM_CER_FIC"), sCert.left(150));
    Define(s("CM_CERT_SEL"), (sCert + s(" - Vencimento: ") + sVencimento.trimmed()).left(255));
}

bool TConfigNFSeSP::confere()
{
    return confereComCertificado({{"CM_TIP_CERT", "Selecione o tipo do certificado."},
                                  {"CM_OPI_SIM_PLES", "Selecione a OPÇÃO DO SIMPLES."},
                                  {"CM_SER_IE", "Informe a série do RPS."},
                                  {"CM_TIP_RPS", "Informe o TIPO do RPS."},
                                  {"CM_TIP_TRIB", "Selecione o tipo de tributação padrão."},
                                  {"CM_COD_SV", "O código do serviço deve ser informado."}});
}

void TConfigNFSeSP::falta(const QString& sAviso) { m_msg.Informacao(sAviso, kAviso); }

QVariant TConfigNFSeSP::valorGravado(const QString& c) const
{
    if (c == QLatin1String("CM_SENHA_CERT"))
        return SenhaCert().isEmpty() ? QVariant() : QVariant(Instalacao::Cifra(SenhaCert()));
    // A blank text is stored as none.
    const QVariant v = Campo(c);
    return v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty() ? QVariant() : v;
}

void TConfigNFSeSP::recusou(const TErroBanco& e) { m_msg.Erro(e.Mensagem()); }

TRpsSP TConfigNFSeSP::AmostraTeste() const
{
    TRpsSP r;
    r.sSerie = texto("CM_SER_IE");
    r.sNumRPS = s("1");
    r.sTipoRPS = texto("CM_TIP_RPS");
    r.sStatusRPS = s("N");
    r.sTipoTribRPS = s("T");
    r.sValorSV = s("100");
    for (QString* x : {&r.sValorDedu, &r.sValorPIS, &r.sValorCOFINS, &r.sValorINSS, &r.sValorIR, &r.sValorCSLL, &r.sValorAproxTrib,
                       &r.sPorcTrib})
        *x = s("0");
    r.sFontTrib = s("IBPT");
    r.sCodSV = texto("CM_COD_SV");
    r.sAlqSV = TFrmNFse_SP::AliquotaServicos(Campo(s("CM_ALQ_SV")).toDouble());
    r.sISSRet = s("false");
    r.sDiscrim = s("Instalacao de software - Quellox");
    r.bConsumidor = false;
    return r;
}

bool TConfigNFSeSP::TestaEnvio(IJanelasNFSeZv& janelas, const EmitenteNFSe::PedeTexto& pede)
{
    if (!EmitenteNFSe::Confere(m_p, pede, EmitenteNFSe::TTexto::Preparacao))
        return false;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT FIRST 1 CM_CNPJ, CM_INS_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    q.next();
    TFrmNFse_SP cliente(m_p, janelas, &m_msg);
    cliente.sCNPJEmpresa = Texto::LimpaString(q.value(0).toString()).trimmed();
    cliente.sIMEmpresa = Texto::LimpaString(q.value(1).toString()).trimmed();
    cliente.bCertA3 = texto("CM_TIP_CERT") != QLatin1String("A1");
    cliente.sThumbPrint = texto("CM_THU_PRT");
    cliente.senhaCertificado = SenhaCert().toUtf8();
    const bool ok = cliente.TesteEnvioLote(AmostraTeste());
    m_msg.Aviso(ok ? s("Teste de envio de lote de RPS realizado com sucesso!")
                   : s("O Teste de envio de lote de RPS falhou verifique as configurações e tente novamente."),
                kAviso);
    return ok;
}
