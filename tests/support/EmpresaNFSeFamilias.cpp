#include "support/EmpresaNFSeFamilias.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/Sql.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/AcessorPrep.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/IpmPrep.h"
#include "support/PkiFiscal.h"

namespace EmpresaNFSeFamilias {

void CidadeBetha(TDMPrincipal& dm, bool bGinfes, int iCodCli)
{
    QSqlDatabase db = dm.DBAUTO();
    const QString mun = QString::fromLatin1(bGinfes ? kMunicipioGinfes : kMunicipioBetha);
    ExecutaComando(db, QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, "
                                      "CM_SIS_TMA) VALUES (900, ?, 'CIDADE', 'SC', 'N', ?) MATCHING (CM_COD_MUN)"),
                   {mun, bGinfes ? QStringLiteral("GINFES") : QStringLiteral("BETHA")});
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Cidade', CM_UF = 'SC', CM_INS_MUN = '24680'"), {mun});
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA VERGUEIRO', "
                                      "CM_NUM_END = '100', CM_BAI_CLI = 'LIBERDADE', CM_CEP_CLI = '01504-001', CM_UF_CLI = 'SP', "
                                      "CM_COD_MUN = '3550308', CM_MAIL_CLI = 'cliente@exemplo.com.br', "
                                      "CM_RAZ_SOC = 'AÇÃO & FILHOS LTDA' WHERE CM_COD_CLI = ?"),
                   {iCodCli});
}

void ConfiguracaoBetha(TDMPrincipal& dm, const QString& sMunicipio)
{
    const TLinhaCertificado cert = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha);
    ExecutaComando(dm.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA, CM_UF, CM_COD_MUN, CM_CID, CM_NUM_RPS_ATU, CM_SER_IE, "
                                  "CM_TIP_RPS, CM_NAT_OPE, CM_TIP_CERT, CM_THU_PRT, CM_CER_FIC, CM_CERT_SEL, CM_REG_ESP, CM_OPC_SIMPLES, "
                                  "CM_INC_ENT_CULT, CM_ITEM_LIST_SV, CM_ISS_RET, CM_ALQ_PIS, CM_ALQ_ISS, CM_COD_TRIB, CM_AMB_ENT, CM_SENHA_CERT) "
                                  "VALUES (1, 'SC', ?, 'Cidade', 0, 'A1', '1', '1', 'A1', ?, 'AC TESTE', "
                                  "'AC TESTE - Vencimento: 01/01/2040', '2', '2', '2', '1401', '2', 0.65, 2, '', 'T', ?)"),
                   {sMunicipio, cert.thumb, Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
}

void ConfiguracaoSalvador(TDMPrincipal& dm)
{
    const TLinhaCertificado cert = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha);
    ExecutaComando(dm.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CFG_NFSE_SALVADOR (CM_COD_CFG_SALVADOR, CM_UF, CM_COD_MUN, CM_CID, CM_NUM_RPS_ATU, CM_SER_IE, "
                                  "CM_TIP_RPS, CM_NAT_OPE, CM_TIP_CERT, CM_THU_PRT, CM_NUM_SERIE, CM_CER_FIC, CM_CERT_SEL, CM_REG_ESP, "
                                  "CM_OPC_SIMPLES, CM_INC_ENT_CULT, CM_ITEM_LIST_SV, CM_ISS_RET, CM_EXIG_ISS, CM_ALQ_PIS, CM_ALQ_COFINS, "
                                  "CM_ALQ_ISS, CM_COD_TRIB, CM_AMB_ENT, CM_TIP_DES_SV, CM_SENHA_CERT) VALUES (1, 'BA', '2927408', 'Salvador', 0, "
                                  "'A1', '1', '1', 'A1', ?, ?, ?, ?, '2', '2', '2', '1401', '2', '1', 0.65, 3, 5, '', 'T', 'A', ?)"),
                   {cert.thumb, cert.NumSerie, cert.Nome, cert.Nome + QStringLiteral(" - Vencimento: ") + cert.Vencimento,
                    Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
}

void HostSalvador(const QString& sHost) { Instalacao::GravaConfig(QStringLiteral("NFSe/Salvador/HostHomologacao"), sHost); }

bool ConfiguracaoIpmAcessor(TDMPrincipal& dm, bool bIpm, IMensagens* msg)
{
    TCfgNFSeFamilia cfg(dm, bIpm ? FamiliaIpm::kCfg : FamiliaAcessor::kCfg, msg);
    cfg.Abre();
    cfg.Define(QStringLiteral("CM_CNPJ"), QStringLiteral("11222333000181"));
    cfg.Define(QStringLiteral("CM_SENHA"), QString::fromUtf8(kSenhaIpmAcessor));
    cfg.Define(QStringLiteral("CM_SER_IE"), QStringLiteral("A1"));
    cfg.Define(QStringLiteral("CM_TIP_RPS"), QStringLiteral("1"));
    cfg.Define(QStringLiteral("CM_NAT_OPE"), QStringLiteral("1"));
    cfg.Define(QStringLiteral("CM_ITEM_LIST_SV"), QStringLiteral("1401"));
    cfg.Define(QStringLiteral("CM_ISS_RET"), bIpm ? QStringLiteral("10") : QStringLiteral("N"));
    cfg.Define(QStringLiteral("CM_CAD_ECO"), QStringLiteral("777"));
    cfg.Define(QStringLiteral("CM_ALQ_PIS"), 0.65);
    cfg.Define(QStringLiteral("CM_ALQ_ISS"), 2.5);
    if (bIpm)
        cfg.Define(QStringLiteral("CM_TRIB_MUN_PREST"), QStringLiteral("1"));
    else
        cfg.Define(QStringLiteral("CM_COD_ATI_VID"), QStringLiteral("4520001"));
    return cfg.Posta();
}

void ConfiguracaoSaoPaulo(TDMPrincipal& dm)
{
    ExecutaComando(dm.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CFG_NFSE (CM_COD_CFG_NFSE, CM_UF, CM_COD_MUN, CM_CID, CM_SER_IE, CM_TIP_RPS, CM_TIP_TRIB, "
                                  "CM_COD_SV, CM_ALQ_SV, CM_ALQ_PIS, CM_NUM_RPS_ATU, CM_OPI_SIM_PLES, CM_TIP_CERT, CM_THU_PRT, CM_CERT_SEL, "
                                  "CM_SENHA_CERT, CM_POR_CNT_TRIB, CM_FONTE_TRIB) VALUES (1, 'SP', '3550308', 'São Paulo', 'A', 'RPS', 'T', "
                                  "'7099', 2, 0.65, 0, 0, 'A1', ?, 'AC TESTE', ?, 10, 'IBPT')"),
                   {CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha).thumb,
                    Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
}

void HostsBetha(const QString& sHost)
{
    Instalacao::GravaConfig(QStringLiteral("NFSe/Betha/Host"), sHost);
    Instalacao::GravaConfig(QStringLiteral("NFSe/Ginfes/HostHomologacao"), sHost);
}

void CidadeSigCorp(TDMPrincipal& dm, int iCodCli)
{
    QSqlDatabase db = dm.DBAUTO();
    const QString mun = QString::fromLatin1(kMunicipioLondrina);
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Londrina', CM_UF = 'PR', CM_INS_MUN = '24680'"),
                   {mun});
    ExecutaComando(db, QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA A', CM_NUM_END = '100', "
                                      "CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '86000000', CM_UF_CLI = 'PR', CM_COD_MUN = ?, CM_PES_SOA = 'J', "
                                      "CM_MAIL_SPED = 'sped@exemplo.com.br', CM_RAZ_SOC = 'OFICINA A&B \"X\"' WHERE CM_COD_CLI = ?"),
                   {mun, iCodCli});
}

void ConfiguracaoSigCorp(TDMPrincipal& dm)
{
    ExecutaComando(dm.DBAUTO(),
                   QStringLiteral("INSERT INTO TAB_CFG_NFSE_SIGCORP (CM_COD_CFG_SIGCORP, CM_SENHA, CM_CPF, CM_NUM_RPS_ATU, CM_ALQ_PIS, "
                                  "CM_ALQ_COFINS, CM_ALQ_SIMPLES, CM_COD_SV, CM_AMB_ENT) VALUES (1, ?, '11144477735', 0, 0.65, 3, 2, "
                                  "'1401', 'T')"),
                   {Instalacao::Cifra(QStringLiteral("senha-do-site"))});
}

} // namespace EmpresaNFSeFamilias
