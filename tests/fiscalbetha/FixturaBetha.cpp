#include "FixturaBetha.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace RespostasBetha {

QByteArray Envelope(const QByteArray& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
           + corpo + "</S:Body></S:Envelope>";
}

QByteArray LoteAceito(const char* protocolo)
{
    return QByteArray("<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><DataRecebimento>2026-12-30T10:00:00</DataRecebimento>"
                      "<Protocolo>")
           + protocolo + "</Protocolo></EnviarLoteRpsResposta>";
}

QByteArray LoteRecusado(const char* codigo, const char* mensagem)
{
    return QByteArray("<EnviarLoteRpsResposta>") + SoMensagens(codigo, mensagem) + "</EnviarLoteRpsResposta>";
}

QByteArray Situacao(const char* situacao)
{
    return QByteArray("<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>") + situacao
           + "</Situacao></ConsultarSituacaoLoteRpsResposta>";
}

QByteArray NotaEmitida(const char* numero, const char* url, bool bCancelada)
{
    QByteArray r = QByteArray("<ConsultarNfseRpsResposta><ComplNfse><Nfse><InfNfse><Numero>") + numero
                   + "</Numero><CodigoVerificacao>AB12</CodigoVerificacao><DataEmissao>2026-12-30T10:01:00</DataEmissao>"
                     "<OutrasInformacoes>"
                   + url + "</OutrasInformacoes></InfNfse></Nfse>";
    if (bCancelada)
        r += "<NfseCancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2026-12-30T11:00:00"
             "</DataHora></InfConfirmacaoCancelamento></Confirmacao></NfseCancelamento>";
    return r + "</ComplNfse><ListaMensagemRetorno/></ConsultarNfseRpsResposta>";
}

QByteArray SoMensagens(const char* codigo, const char* mensagem)
{
    return QByteArray("<ListaMensagemRetorno><MensagemRetorno><Codigo>") + codigo + "</Codigo><Mensagem>" + mensagem
           + "</Mensagem><Correcao>Verifique</Correcao></MensagemRetorno></ListaMensagemRetorno>";
}

QByteArray CancelamentoAceito()
{
    return "<CancelarNfseResposta><Cancelamento><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
           "<DataHora>2026-12-30T11:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao></Cancelamento>"
           "</CancelarNfseResposta>";
}

} // namespace RespostasBetha

namespace {

const char* const kOperacoesBetha[] = {"recepcionarLoteRps", "consultarSituacaoLoteRps", "consultarNfsePorRps", "cancelarNfse"};

// A Ginfes reply: the document escaped inside <return>.
TServidorSoap::Resposta ginfes(const QByteArray& op, const QByteArray& doc)
{
    QByteArray e = doc;
    e.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><ns2:"
                     + op + "Response xmlns:ns2=\"http://homologacao.ginfes.com.br\"><return>" + e + "</return></ns2:" + op
                     + "Response></S:Body></S:Envelope>"};
}

} // namespace

TFixturaBetha::TFixturaBetha(bool bGinfes)
    : m_bGinfes(bGinfes), servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
{
    if (bGinfes)
        servidor.Responde("/ServiceGinfesImpl", [this](const TServidorSoap::Pedido& p) { return responde(p); });
    else
        for (const char* op : kOperacoesBetha)
            servidor.Responde(QByteArray("/e-nota-contribuinte-test-ws/") + op,
                              [this](const TServidorSoap::Pedido& p) { return responde(p); });
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::BaseOrdem(dm);
    const QString mun = bGinfes ? s("2304400") : s("4205407");
    banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                "VALUES (900, ?, 'CIDADE', 'SC', 'N', ?) MATCHING (CM_COD_MUN)"),
              {mun, bGinfes ? s("GINFES") : s("BETHA")});
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Cidade', CM_UF = 'SC', CM_INS_MUN = '24680'"), {mun});
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA VERGUEIRO', CM_NUM_END = '100', "
                "CM_BAI_CLI = 'LIBERDADE', CM_CEP_CLI = '01504-001', CM_UF_CLI = 'SP', CM_COD_MUN = '3550308', "
                "CM_MAIL_CLI = 'cliente@exemplo.com.br', CM_RAZ_SOC = 'AÇÃO & FILHOS LTDA' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    for (int os : {kOrdemBetha, kOrdemBetha2}) {
        FixturaNFe::Ordem(dm, os);
        FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, s("ALN"), 1, 1000, 1000);
        FixturaNFe::FechaOrdem(dm, os, 0);
    }
    // The certificate as the NF-e settings keep its password, in the store's folder.
    FixturaEmissao::Prepara(dm, 1);
    const TLinhaCertificado cert = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha);
    banco.Sql(s("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA, CM_UF, CM_COD_MUN, CM_CID, CM_NUM_RPS_ATU, CM_SER_IE, CM_TIP_RPS, "
                "CM_NAT_OPE, CM_TIP_CERT, CM_THU_PRT, CM_CER_FIC, CM_CERT_SEL, CM_REG_ESP, CM_OPC_SIMPLES, CM_INC_ENT_CULT, "
                "CM_ITEM_LIST_SV, CM_ISS_RET, CM_ALQ_PIS, CM_ALQ_ISS, CM_COD_TRIB, CM_AMB_ENT) VALUES (1, 'SC', ?, 'Cidade', 0, 'A1', "
                "'1', '1', 'A1', ?, 'AC TESTE', 'AC TESTE - Vencimento: 01/01/2040', '2', '2', '2', '1401', '2', 0.65, 2, '', 'T')"),
              {mun, cert.thumb});
    const QString host = s("127.0.0.1:%1").arg(servidor.Porta());
    Instalacao::GravaConfig(s("NFSe/Betha/Host"), host);
    Instalacao::GravaConfig(s("NFSe/Ginfes/HostHomologacao"), host);
}

void TFixturaBetha::Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas)
{
    std::lock_guard<std::mutex> t(m_trava);
    QList<TServidorSoap::Resposta> r;
    for (const TServidorSoap::Resposta& x : respostas)
        r << (m_bGinfes && !x.segura && x.status == 200 ? ginfes(operacao, x.corpo) : x);
    m_filas[operacao] = r;
}

int TFixturaBetha::Pedidos(const QByteArray& operacao) const { return static_cast<int>(PedidosDe(operacao).size()); }

QList<TServidorSoap::Pedido> TFixturaBetha::PedidosDe(const QByteArray& operacao) const
{
    std::lock_guard<std::mutex> t(m_trava);
    QList<TServidorSoap::Pedido> r;
    for (const auto& [op, p] : m_pedidos)
        if (op == operacao)
            r << p;
    return r;
}

int TFixturaBetha::RpsSalvo(TPrepNFSeBetha& prep, int iCodOs)
{
    prep.iCodOs = iCodOs;
    prep.iCodCli = FixturaNFe::kClienteOrdem;
    prep.dTotSv = 1000;
    prep.Abre(-1);
    EXPECT_TRUE(prep.Salva());
    return prep.CodRps();
}

QVariantMap TFixturaBetha::Rps(int iCodRps)
{
    return banco.Linha(s("SELECT * FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = ?"), {iCodRps});
}

QStringList TFixturaBetha::Textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

TServidorSoap::Resposta TFixturaBetha::responde(const TServidorSoap::Pedido& p)
{
    QByteArray op;
    if (m_bGinfes) {
        static const QRegularExpression hom(s("<hom:([A-Za-z0-9]+)>"));
        op = hom.match(QString::fromUtf8(p.corpo)).captured(1).toUtf8();
    } else {
        QByteArray c = p.caminho;
        c = c.left(c.indexOf('?') < 0 ? c.size() : c.indexOf('?'));
        op = c.mid(c.lastIndexOf('/') + 1);
    }
    std::lock_guard<std::mutex> t(m_trava);
    m_pedidos << qMakePair(op, p);
    QList<TServidorSoap::Resposta>& fila = m_filas[op];
    if (fila.isEmpty())
        return {500, "<html><body>Sem resposta gravada para " + op + "</body></html>", "text/html"};
    return fila.size() > 1 ? fila.takeFirst() : fila.first();
}

namespace {

QString roda(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, args);
    if (!p.waitForFinished(60000))
        return s("sem resposta de ") + programa;
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAll());
}

} // namespace

QString ValidaXmllint(const QByteArray& xml, const QString& sSchema)
{
    QTemporaryDir d;
    QFile f(d.filePath(s("m.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return s("sem arquivo");
    f.write(xml);
    f.close();
    QStringList a{s("--noout")};
    if (!sSchema.isEmpty())
        a << s("--schema") << sSchema;
    return roda(s("xmllint"), a << f.fileName());
}

QString VerificaXmlsec(const QByteArray& xml, const QStringList& idsAttr)
{
    QTemporaryDir d;
    QFile f(d.filePath(s("m.xml")));
    if (!f.open(QIODevice::WriteOnly))
        return s("sem arquivo");
    f.write(xml);
    f.close();
    const int n = static_cast<int>(xml.count("<Signature "));
    QString erros;
    for (int i = 1; i <= n; ++i) {
        QStringList a{s("--verify"), s("--trusted-pem"), PkiFiscal().caPem, s("--node-xpath"),
                      s("(//*[local-name()='Signature'])[%1]").arg(i)};
        for (const QString& id : idsAttr)
            a << s("--id-attr:Id") << id;
        erros += roda(s("xmlsec1"), a << f.fileName());
    }
    return n == 0 ? s("sem assinatura") : erros;
}
