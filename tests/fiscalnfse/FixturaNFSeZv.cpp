#include "FixturaNFSeZv.h"

#include "core/Instalacao.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/RespostasGinfes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace RespostasGinfes;

void TJanelasTeste::Espera(int ms)
{
    EXPECT_EQ(ms, 1000);
    ++esperas;
    if (aoEsperar)
        aoEsperar(esperas);
}

TFixturaNFSeZv::TFixturaNFSeZv() : servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
{
    servidor.Responde(kCaminho, [this](const TServidorSoap::Pedido& p) { return responde(p); });
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '2304400', CM_CID = 'Fortaleza', CM_UF = 'CE', "
                             "CM_INS_MUN = '24680'"));
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA VERGUEIRO', "
                             "CM_NUM_END = '100', CM_BAI_CLI = 'LIBERDADE', CM_CEP_CLI = '01504001', "
                             "CM_COD_MUN = '3550308', CM_CID_CLI = 'São Paulo' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    for (int os : {kOrdem, kOrdem2}) {
        FixturaNFe::Ordem(dm, os);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 2, os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
        FixturaNFe::FechaOrdem(dm, os, 0);
    }
    // The settings: the company's certificate, series A1, ISS 5 %, homologation.
    banco.Sql(QStringLiteral("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV, CM_NUM_SERIE, CM_SENHA_CERT, CM_AMB_ENT, CM_SER_IE, "
                             "CM_TIP_RPS, CM_NAT_OPE, CM_REG_ESP, CM_REG_TRIB, CM_OPC_SIMPLES, CM_INC_ENT_CULT, "
                             "CM_ITEM_LIST_SV, CM_ISS_RET, CM_ALQ_ISS, CM_ALQ_PIS, CM_TIP_DES_SV, CM_ZERA_VAL_ISS, "
                             "CM_COD_MUN, CM_NUM_RPS_ATU) VALUES (1, ?, ?, 'T', 'A1', '1', '1', '2', '0', '2', '2', '1401', "
                             "'2', 5, 0.65, 'I', 'N', '2304400', 0)"),
              {FixturaEmissao::SerieCertificado(), Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
    const QString cert = QDir(CertificadosNFe::PastaCertificados()).filePath(QStringLiteral("empresa.pfx"));
    QDir().mkpath(QFileInfo(cert).absolutePath());
    QFile f(cert);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(PkiFiscal().clienteEmpresaPfx);
    f.close();
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    // The city's provider file with its addresses on the loopback server, in the
    // installation's NFSE folder.
    QFile origem(QStringLiteral(":/nfse/ISSFortaleza.ini"));
    EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
    QString ini = QString::fromLatin1(origem.readAll());
    ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS=)[^\r\n]*")),
                QStringLiteral("\\1") + servidor.Endereco(kCaminho));
    banco.inst.Escreve(QStringLiteral("NFSE/ISSFortaleza.ini"), ini.toLatin1());

    Fila("RecepcionarLoteRpsV3", {Ginfes("RecepcionarLoteRpsV3", EnvioAceito())});
    Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida("89", "A1", "1")))});
}

void TFixturaNFSeZv::Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_filas[operacao] = respostas;
}

int TFixturaNFSeZv::Pedidos(const QByteArray& operacao)
{
    int n = 0;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos())
        n += OperacaoDe(p.corpo) == operacao ? 1 : 0;
    return n;
}

QByteArray TFixturaNFSeZv::DadosDoEnvio(int i)
{
    int n = 0;
    for (const TServidorSoap::Pedido& p : servidor.Pedidos())
        if (OperacaoDe(p.corpo) == "RecepcionarLoteRpsV3" && n++ == i)
            return DadosDe(p.corpo);
    return {};
}

QVariantMap TFixturaNFSeZv::Rps(int os)
{
    return banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_ZV WHERE CM_COD_OS = ?"), {os});
}

int TFixturaNFSeZv::NumRpsAtu() { return banco.Valor(QStringLiteral("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_ZV")).toInt(); }

QStringList TFixturaNFSeZv::Textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

TServidorSoap::Resposta TFixturaNFSeZv::responde(const TServidorSoap::Pedido& p)
{
    std::lock_guard<std::mutex> t(m_trava);
    const QByteArray op = OperacaoDe(p.corpo);
    QList<TServidorSoap::Resposta>& fila = m_filas[op];
    if (fila.isEmpty())
        return {500, "<html><body>Sem resposta gravada para " + op + "</body></html>", "text/html"};
    return fila.size() > 1 ? fila.takeFirst() : fila.first();
}
