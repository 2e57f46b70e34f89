#include "FixturaNFSeZv.h"

#include "support/EmpresaNFSeZv.h"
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
    EmpresaNFSeZv::PreparaBanco(dm);
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_UF = 'CE'"));
    EmpresaNFSeZv::TomadorCompleto(dm, FixturaNFe::kClienteOrdem);
    for (int os : {kOrdem, kOrdem2}) {
        FixturaNFe::Ordem(dm, os);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 2, os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
        FixturaNFe::FechaOrdem(dm, os, 0);
    }
    // The certificate, the CA and the city's provider file with its addresses on the loopback
    // server, in the installation's NFSE folder.
    EmpresaNFSeZv::PreparaInstalacao(dm, servidor.Endereco(kCaminho));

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
