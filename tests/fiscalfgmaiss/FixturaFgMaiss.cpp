#include "FixturaFgMaiss.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "fiscal/nfse/FgMaissFrmCfg.h"
#include "fiscal/nfse/FgMaissPrep.h"
#include "support/EmpresaNFSeZv.h"
#include "support/FixturaNFe.h"

TFixturaFgMaiss::TFixturaFgMaiss()
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                             "VALUES (99001, ?, 'CIDADE FGMAISS', 'PR', 'N', 'FGMAISS')"),
              {QString::fromLatin1(kMunicipioFgMaiss)});
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'CIDADE FGMAISS', CM_UF = 'PR', "
                             "CM_CNPJ = '11.222.333/0001-81', CM_INS_MUN = '98765', CM_REG_TRI = 1"),
              {QString::fromLatin1(kMunicipioFgMaiss)});
    EmpresaNFSeZv::TomadorCompleto(dm, FixturaNFe::kClienteOrdem);
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LGR_DRO = 'RUA', CM_UF_CLI = 'SP', CM_MAIL_CLI = '  joao.silva-oficina_1@exemplo.com.br ', "
                             "CM_TEL1_CLI = '(11) 3333-4444', CM_IE_CLI = '', CM_CCM_CLI = '1234567-8' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    FixturaNFe::Ordem(dm, kOrdemFgMaiss);
    FixturaNFe::ServicoOrdem(dm, kOrdemFgMaiss * 10 + 1, kOrdemFgMaiss, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 1, 1000, 950);
    FixturaNFe::FechaOrdem(dm, kOrdemFgMaiss, 0);

    FgMaiss::CriaConfiguracao(dm);
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_CNPJ_PREFEITURA = '76000000000100', CM_USUARIO = '123456', "
                             "CM_SENHA = ?, CM_COD_ITEM_SV = '14.01', CM_ALQ_ITEM_SV = 2, CM_ALQ_PIS = 0.65, CM_ALQ_COFINS = 3"),
              {Instalacao::Cifra(QStringLiteral("s3nh@"))});
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Host"), servidor.Endereco());
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/HostEnvio"), servidor.Endereco());
    Responde("wsnfeenvia.php", RespostasFgMaiss::Resposta("EnvNfe", {"OK"}));
    Responde("wsnfeconsulta.php", RespostasFgMaiss::Resposta("ConsultaNfe", {"OK"}));
    Responde("wsnfecancela.php", RespostasFgMaiss::Resposta("CancelaNfe", {"OK"}));
}

void TFixturaFgMaiss::Responde(const char* servico, const QByteArray& corpo, int status)
{
    TServidorHttp::Resposta r;
    r.status = status;
    r.corpo = corpo;
    r.tipo = "text/xml; charset=ISO-8859-1";
    servidor.Responde(QByteArray("/issqn/wservice/") + servico, r);
}

QList<TServidorHttp::Pedido> TFixturaFgMaiss::Pedidos(const char* servico) const
{
    QList<TServidorHttp::Pedido> r;
    for (const TServidorHttp::Pedido& p : servidor.pedidos)
        if (p.caminho.endsWith(servico))
            r << p;
    return r;
}

int TFixturaFgMaiss::RpsSalvo(TPrepNFseFGMAISS& prep, int iCodOs)
{
    const QVariantMap os = banco.Linha(QStringLiteral("SELECT CM_COD_CLI, CM_VAL_SVS, CM_DES_SV FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iCodOs});
    prep.iCodOs = iCodOs;
    prep.iCodCli = os.value(QStringLiteral("CM_COD_CLI")).toInt();
    prep.iTotSv = qRound64(os.value(QStringLiteral("CM_VAL_SVS")).toDouble() * 100);
    prep.iTotDesc = qRound64(os.value(QStringLiteral("CM_DES_SV")).toDouble() * 100);
    prep.NovoRps();
    EXPECT_TRUE(prep.Salva());
    return prep.CodRps();
}

QVariantMap TFixturaFgMaiss::Rps(int iCodRps)
{
    return banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?"), {iCodRps});
}

QString TFixturaFgMaiss::Contador()
{
    return banco.Valor(QStringLiteral("SELECT CM_NUM_CTR FROM TAB_CFG_NFSE_FGMAISS")).toString().trimmed();
}

QStringList TFixturaFgMaiss::Textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

void TFixturaFgMaiss::Respostas(const QList<bool>& r) { banco.msg.respostas = r; }
