#include "FixturaSalvador.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/SchemasPublicados.h"

TFixturaSalvador::TFixturaSalvador() : servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
{
    for (const QByteArray& c : {kEnvio, kSituacao, kLote, kNfseRps})
        servidor.Responde(c, [this, c](const TServidorSoap::Pedido& p) { return responde(c, p); });
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '2927408', CM_CID = 'Salvador', CM_UF = 'BA', CM_INS_MUN = '24680'"));
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA CHILE', CM_NUM_END = '100', "
                "CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '40020-000', CM_UF_CLI = 'BA', CM_COD_MUN = '2927408', "
                "CM_MAIL_CLI = 'cliente@exemplo.com.br', CM_RAZ_SOC = 'AÇÃO & FILHOS <LTDA>' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    for (int os : {kOrdemSalvador, kOrdemSalvador2}) {
        FixturaNFe::Ordem(dm, os);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, s("ALN"), 1, 100, 100);
        FixturaNFe::FechaOrdem(dm, os, 0);
    }
    FixturaEmissao::Prepara(dm, 1);
    EmpresaNFSeFamilias::ConfiguracaoSalvador(dm);
    EmpresaNFSeFamilias::HostSalvador(s("127.0.0.1:%1").arg(servidor.Porta()));
}

void TFixturaSalvador::Configura(const QString& sColuna, const QVariant& valor)
{
    banco.Sql(s("UPDATE TAB_CFG_NFSE_SALVADOR SET %1 = ?").arg(sColuna), {valor});
}

void TFixturaSalvador::Fila(const QByteArray& caminho, const QList<TServidorSoap::Resposta>& respostas)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_filas[caminho] = respostas;
}

void TFixturaSalvador::ProvedorEmite(const char* numero, const char* url)
{
    using namespace RespostasSalvador;
    Fila(kEnvio, {{200, Envelope("EnviarLoteRPS", LoteAceito())}});
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("4"))}});
    Fila(kLote, {{200, Envelope("ConsultarLoteRPS", LoteComNota(numero, url))}});
}

int TFixturaSalvador::Pedidos(const QByteArray& caminho) const { return static_cast<int>(PedidosDe(caminho).size()); }

QList<TServidorSoap::Pedido> TFixturaSalvador::PedidosDe(const QByteArray& caminho) const
{
    std::lock_guard<std::mutex> t(m_trava);
    QList<TServidorSoap::Pedido> r;
    for (const auto& [c, p] : m_pedidos)
        if (c == caminho)
            r << p;
    return r;
}

int TFixturaSalvador::RpsSalvo(TPrepNFSeSalvador& prep, int iCodOs)
{
    prep.iCodOs = iCodOs;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.vTotSv = TCentavos::DeCentavos(10000);
    prep.vTotDesc = TCentavos::DeCentavos(1000);
    prep.Abre(-1);
    EXPECT_TRUE(prep.Salva());
    return prep.CodRps();
}

QVariantMap TFixturaSalvador::Rps(int iCodRps)
{
    return banco.Linha(s("SELECT * FROM TAB_RPS_SALVADOR WHERE CM_COD_RPS_SALVADOR = ?"), {iCodRps});
}

QString TFixturaSalvador::Textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r.join(s(" | "));
}

QByteArray TFixturaSalvador::Mensagem(const TServidorSoap::Pedido& p)
{
    return RespostasSalvador::Mensagem(p.corpo);
}

QString TFixturaSalvador::Schema() { return SchemasNFSePublicados() + s("/SALVADOR_BA/nfse_salvador.xsd"); }

TServidorSoap::Resposta TFixturaSalvador::responde(const QByteArray& caminho, const TServidorSoap::Pedido& p)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_pedidos << qMakePair(caminho, p);
    QList<TServidorSoap::Resposta>& fila = m_filas[caminho];
    if (fila.isEmpty())
        return {500, "<html><body>Sem resposta gravada</body></html>", "text/html"};
    return fila.size() > 1 ? fila.takeFirst() : fila.first();
}
