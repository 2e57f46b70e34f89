#include "FixturaSalvador.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"

namespace RespostasSalvador {

QByteArray Envelope(const char* operacao, const QByteArray& documento)
{
    QByteArray e = documento;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                      "<s:Body><")
           + operacao + "Response xmlns=\"http://tempuri.org/\"><" + operacao + "Result>" + e + "</" + operacao + "Result></"
           + operacao + "Response></s:Body></s:Envelope>";
}

QByteArray LoteAceito(const char* protocolo)
{
    return QByteArray("<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><NumeroLote>101271</NumeroLote>"
                      "<DataRecebimento>2027-01-01T10:00:00</DataRecebimento><Protocolo>")
           + protocolo + "</Protocolo></EnviarLoteRpsResposta>";
}

QByteArray Mensagens(const char* raiz, const char* codigo, const char* mensagem)
{
    return QByteArray("<") + raiz + "><ListaMensagemRetorno><MensagemRetorno><Codigo>" + codigo + "</Codigo><Mensagem>" + mensagem
           + "</Mensagem><Correcao>Verifique o campo</Correcao></MensagemRetorno></ListaMensagemRetorno></" + raiz + ">";
}

QByteArray Situacao(const char* situacao)
{
    return QByteArray("<ConsultarSituacaoLoteRpsResposta><NumeroLote>101271</NumeroLote><Situacao>") + situacao
           + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
}

namespace {
QByteArray comp(const char* numero, const char* url, bool bCancelada)
{
    QByteArray r = QByteArray("<CompNfse><Nfse><InfNfse id=\"N") + numero + "\"><Numero>" + numero
                   + "</Numero><CodigoVerificacao>AB12CD</CodigoVerificacao><DataEmissao>2027-01-01T10:01:00</DataEmissao>";
    if (*url)
        r += QByteArray("<OutrasInformacoes>") + url + "</OutrasInformacoes>";
    r += "</InfNfse></Nfse>";
    if (bCancelada)
        r += "<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><CodigoCancelamento>2</CodigoCancelamento>"
             "</InfPedidoCancelamento></Pedido><DataHoraCancelamento>2027-01-02T09:00:00</DataHoraCancelamento></Confirmacao>"
             "</NfseCancelamento>";
    return r + "</CompNfse>";
}
} // namespace

QByteArray LoteComNota(const char* numero, const char* url, bool bCancelada)
{
    return "<ConsultarLoteRpsResposta><ListaNfse>" + comp(numero, url, bCancelada) + "</ListaNfse></ConsultarLoteRpsResposta>";
}

QByteArray NotaPorRps(const char* numero, const char* url, bool bCancelada)
{
    return "<ConsultarNfseRpsResposta>" + comp(numero, url, bCancelada) + "</ConsultarNfseRpsResposta>";
}

} // namespace RespostasSalvador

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
    const TLinhaCertificado cert = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha);
    banco.Sql(s("INSERT INTO TAB_CFG_NFSE_SALVADOR (CM_COD_CFG_SALVADOR, CM_UF, CM_COD_MUN, CM_CID, CM_NUM_RPS_ATU, CM_SER_IE, "
                "CM_TIP_RPS, CM_NAT_OPE, CM_TIP_CERT, CM_THU_PRT, CM_NUM_SERIE, CM_CER_FIC, CM_CERT_SEL, CM_REG_ESP, CM_OPC_SIMPLES, "
                "CM_INC_ENT_CULT, CM_ITEM_LIST_SV, CM_ISS_RET, CM_EXIG_ISS, CM_ALQ_PIS, CM_ALQ_COFINS, CM_ALQ_ISS, CM_COD_TRIB, "
                "CM_AMB_ENT, CM_TIP_DES_SV) VALUES (1, 'BA', '2927408', 'Salvador', 0, 'A1', '1', '1', 'A1', ?, ?, ?, ?, '2', '2', "
                "'2', '1401', '2', '1', 0.65, 3, 5, '', 'T', 'A')"),
              {cert.thumb, cert.NumSerie, cert.Nome, cert.Nome + s(" - Vencimento: ") + cert.Vencimento});
    Instalacao::GravaConfig(s("NFSe/Salvador/HostHomologacao"), s("127.0.0.1:%1").arg(servidor.Porta()));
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
    const QByteArray m = TServidorSoap::Elemento(p.corpo, "loteXML");
    return FamiliaBetha::Desescapa(QString::fromUtf8(m)).toUtf8();
}

QString TFixturaSalvador::Schema() { return s(QUELLOX_SOURCE_DIR "/src/dfe/nfse/schemas/SALVADOR_BA/nfse_salvador.xsd"); }

TServidorSoap::Resposta TFixturaSalvador::responde(const QByteArray& caminho, const TServidorSoap::Pedido& p)
{
    std::lock_guard<std::mutex> t(m_trava);
    m_pedidos << qMakePair(caminho, p);
    QList<TServidorSoap::Resposta>& fila = m_filas[caminho];
    if (fila.isEmpty())
        return {500, "<html><body>Sem resposta gravada</body></html>", "text/html"};
    return fila.size() > 1 ? fila.takeFirst() : fila.first();
}
