// The SigCorp family (Londrina and Bauru): the addresses of TAB_SIGCORP_URL, the two variants'
// requests, the taker types, and the send of an RPS to "EM" against a loopback plain-http
// service (Londrina's test host), with the question before the password goes unencrypted; the
// list's consult, cancel and print, the settings and the preparation's guards, and the road from
// the launcher in each city (Bauru's service on https).
#include "FixturaBetha.h"

#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/CtrNFSeSigCorp.h"
#include "fiscal/nfse/FrmCtrNFSeSigCorp.h"
#include "fiscal/nfse/SigCorpCfg.h"
#include "fiscal/nfse/SigCorpFrmCfg.h"
#include "fiscal/nfse/SigCorpFrmPrep.h"
#include "fiscal/nfse/SigCorpNFSe.h"
#include "fiscal/nfse/SigCorpPrep.h"
#include "support/MensagensOutraEstacao.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/CaminhoNFSe.h"
#include "support/FixturaNFe.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/Janela.h"
#include "support/SenhasTeste.h"
#include "support/PkiFiscal.h"
#include "support/RelogioDoProcesso.h"
#include "support/ServidorHttp.h"
#include "support/ServidorSoap.h"
#include "ui/AcoesLancamento.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The loopback service on a thread of its own: the client blocks while it talks to it.
struct TServicoSigCorp {
    QThread thread;
    TServidorHttp* servidor = new TServidorHttp;
    explicit TServicoSigCorp(const QByteArray& resposta)
    {
        servidor->Responde("/ws/v1_03/sigiss_ws.php", {200, resposta});
        servidor->moveToThread(&thread);
        thread.start();
    }
    ~TServicoSigCorp()
    {
        para();
        delete servidor;
    }
    void para()
    {
        thread.quit();
        thread.wait();
    }
};

QStringList textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

class SigCorp : public ::testing::Test {
protected:
    SigCorp()
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        EmpresaNFSeFamilias::CidadeSigCorp(dm, FixturaNFe::kClienteOrdem);
        FixturaNFe::Ordem(dm, kOrdemBetha);
        FixturaNFe::ServicoOrdem(dm, 101, kOrdemBetha, FixturaNFe::kServicoOrdem, s("ALN"), 1, 1000, 1000);
        FixturaNFe::FechaOrdem(dm, kOrdemBetha, 0);
        EmpresaNFSeFamilias::ConfiguracaoSigCorp(dm);
    }
    QVariantMap rps(int k) { return banco.Linha(s("SELECT * FROM TAB_RPS_SIGCORP WHERE CM_COD_RPS_SIGCORP = ?"), {k}); }
    int novo(TPrepNFSeSigCorp& p)
    {
        p.iCodOs = kOrdemBetha;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.dTotSv = 1000;
        p.Abre(-1);
        EXPECT_TRUE(p.Salva());
        return p.CodRps();
    }
    TTesteBanco banco;
    TCaixasTeste caixas;
};

} // namespace

// The twelve rows: the city, the environment and the operation give the row and its action.
TEST_F(SigCorp, EnderecosPorCidadeAmbienteEOperacao)
{
    TFrmNFse_SigCorp c(*banco.dm, caixas, &banco.msg);
    const struct {
        const char* mun;
        bool teste;
        const char* tipo;
        int linha;
        const char* acao;
        const char* esquema;
    } casos[] = {{"4113700", true, "ENVIO", 1, "GerarNota", "http"},
                 {"4113700", false, "CONSULTA", 5, "ConsultarNfseServicoPrestado", "https"},
                 {"3506003", true, "CONSULTA", 8, "ConsultarNfseServicoPrestado", "https"},
                 {"3506003", false, "CANCELAR", 12, "CancelarNota", "https"}};
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/3506003P"), s("bauru.exemplo"));
    for (const auto& k : casos) {
        SCOPED_TRACE(k.linha);
        c.sCodMunIbge = s(k.mun);
        c.bTeste = k.teste;
        const auto e = c.Endereco(s(k.tipo));
        EXPECT_EQ(e.iLinha, k.linha);
        EXPECT_EQ(e.sAcao, s(k.acao));
        EXPECT_TRUE(e.sUrl.startsWith(s(k.esquema) + s("://")));
    }
    EXPECT_EQ(c.Endereco(s("CANCELAR")).sUrl, s("https://bauru.exemplo/bauru/ws/sigiss_ws.php"));
    c.sCodMunIbge = s("4205407");
    EXPECT_EQ(c.Endereco(s("ENVIO")).iLinha, 0);
}

// The two variants' send: values in reais and cents with the comma, zero taxes left out or
// written empty as each variant does, the exemption flag, an invalid e-mail sent empty, every
// value escaped.
TEST_F(SigCorp, DadosDoEnvioDasDuasVariantes)
{
    TFrmNFse_SigCorp c(*banco.dm, caixas, &banco.msg);
    c.sIMEmpresa = s("24680");
    c.sCNPJEmpresa = s("11222333000181");
    c.sSenha = s("x");
    c.sCPF = s("11144477735");
    TRpsSigCorp r;
    r.dValNF = 1234.56;
    r.dValBase = 1234.56;
    r.sSituacao = s("is");
    r.sEmailCli = s("sem-arroba");
    r.sRazSocCli = s("JOÃO <&> FILHOS");
    c.sCodMunIbge = s("4113700");
    const QString l = c.DadosEnvio(r, 5, 3, 2027);
    for (const char* t : {"<valor>1234,56</valor>", "<base>1234,56</base>", "<aliquota></aliquota>", "<retencao_iss/>", "<incentivo_fiscal>1</incentivo_fiscal>",
                          "<tomador_email/>", "<tomador_razao>JOAO &lt;&amp;&gt; FILHOS</tomador_razao>", "<cpf>11144477735</cpf>",
                          "<rps_num/>"})
        EXPECT_TRUE(l.contains(s(t))) << t;
    EXPECT_FALSE(l.contains(s("<ir>")));
    EXPECT_FALSE(l.contains(s("<pis>")));
    EXPECT_EQ(ValidaXmllint(l.toUtf8(), {}), QString());
    c.sCodMunIbge = s("3506003");
    r.dPis = 0.04;
    const QString b = c.DadosEnvio(r, 5, 3, 2027);
    for (const char* t : {"<aliquota_simples></aliquota_simples>", "<pis>0,04</pis>", "<valor>1234,56</valor>", "<outro_municipio></outro_municipio>",
                          "<dia_emissao>5</dia_emissao>", "<mes_emissao>3</mes_emissao>"})
        EXPECT_TRUE(b.contains(s(t))) << t;
    EXPECT_FALSE(b.contains(s("<cpf>")));
    EXPECT_FALSE(b.contains(s("incentivo_fiscal")));
    EXPECT_FALSE(b.contains(s("<retencao_iss")));
}

TEST(SigCorpTomador, TiposPelaPessoaEOMunicipio)
{
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("J"), s("3550308"), s("4113700")), s("4"));
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("J"), s("4113700"), s("4113700")), s("3"));
    EXPECT_EQ(TPrepNFSeSigCorp::TipoTomador(s("F"), s("3550308"), s("4113700")), s("2"));
}

// The federal withholdings only from a taker that withholds (a company in Brazil, never a person),
// and no PIS nor COFINS on an RPS of a day from their extinction, the settings' rates whatever.
TEST_F(SigCorp, RetencoesDoTomadorEDoDiaDoRps)
{
    banco.Sql(s("UPDATE TAB_CFG_NFSE_SIGCORP SET CM_ALQ_CSLL = 1, CM_ALQ_IRRF = 1.5"));
    banco.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (803, 'PESSOA', '12345678909', 'SP')"));
    banco.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (804, 'EMPRESA ALFA', '12ABC34501DE35', 'PR')"));
    const struct {
        const char* caso;
        int cli;
        QDate dia;
        double pis, cofins, irrf, csll;
    } casos[] = {
        {"empresa, 2026", FixturaNFe::kClienteOrdem, QDate(2026, 12, 31), 6.50, 30.00, 15.00, 10.00},
        {"empresa de CNPJ com letras, 2026", 804, QDate(2026, 12, 31), 6.50, 30.00, 15.00, 10.00},
        {"empresa, desde a extinção", FixturaNFe::kClienteOrdem, QDate(2027, 1, 1), 0, 0, 15.00, 10.00},
        {"pessoa", 803, QDate(2026, 12, 31), 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
        const int k = novo(prep);
        banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_COD_CLI = ?, CM_DAT_EMI = ? WHERE CM_COD_RPS_SIGCORP = ?"), {c.cli, c.dia, k});
        ASSERT_TRUE(prep.Carrega(k));
        prep.RecalcRPS();
        ASSERT_TRUE(prep.Salva());
        const QVariantMap r = rps(k);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_PIS")).toDouble(), c.pis);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_COFINS")).toDouble(), c.cofins);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_IRRF")).toDouble(), c.irrf);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_CSLL")).toDouble(), c.csll);
        EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_NF")).toDouble(), 1000.00);
    }
}

// An RPS that still withholds PIS (made before the extinction) does not go on a day from it.
TEST_F(SigCorp, RpsComPisNaoSaiDesdeAExtincao)
{
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_VAL_PIS = 6.5, CM_DAT_EMI = ? WHERE CM_COD_RPS_SIGCORP = ?"), {QDate(2027, 1, 4), k});
    ASSERT_TRUE(prep.Carrega(k));
    banco.msg.respostas = {true};
    EXPECT_FALSE(prep.Emitir());
    EXPECT_TRUE(rps(k).value(s("CM_NUM_RPS")).toString().isEmpty());
    EXPECT_TRUE(textos(banco.msg).join(s("|")).contains(s("Recalcular"))) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SIGCORP")).toInt(), 0);
}

// An order cancelled after its RPS was prepared: nothing is numbered nor sent, the order named.
TEST_F(SigCorp, OrdemCanceladaNaoSai)
{
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = "
                "(SELECT CM_COD_OS FROM TAB_RPS_SIGCORP WHERE CM_COD_RPS_SIGCORP = ?)"),
              {k});
    ASSERT_TRUE(prep.Carrega(k));
    banco.msg.respostas = {true};
    EXPECT_FALSE(prep.Emitir());
    EXPECT_TRUE(rps(k).value(s("CM_NUM_RPS")).toString().isEmpty());
    EXPECT_TRUE(textos(banco.msg).join(s("|")).contains(s("deste RPS está CANCELADA"))) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SIGCORP")).toInt(), 0);
}

// Londrina's test host: the question before the password goes in clear; on Yes the note comes
// back at once and the row is "EM" with its number, code and link; an issued RPS is not sent
// again. On No nothing is sent.
TEST_F(SigCorp, EmitirEmLondrinaAteEmitida)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TServicoSigCorp servico(RespostasSigCorp::Retorno("1", "5"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    EXPECT_DOUBLE_EQ(rps(k).value(s("CM_VAL_PIS")).toDouble(), 6.50);
    EXPECT_DOUBLE_EQ(rps(k).value(s("CM_VAL_COFINS")).toDouble(), 30.00);
    EXPECT_EQ(rps(k).value(s("CM_TIP_TOM")).toString(), s("3"));
    // A colon of the description leaves the words it parted apart.
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_DES_CRI = 'VEICULO: GOL PLACA:ABC1D23' WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    ASSERT_TRUE(prep.Carrega(k));
    banco.msg.respostas = {true, false}; // emit, then no to the password in clear
    prep.Emitir();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("PR"));
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, true, false}; // emit, the password in clear, no print
    prep.Emitir();
    servico.para();
    const QVariantMap r = rps(k);
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("EM")) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_HASH_NFSE")).toString(), s("ABC-123"));
    EXPECT_EQ(r.value(s("CM_URL_NFSE")).toString(), s("https://iss.exemplo.gov.br/nota?id=5&c=9"));
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), s("1"));
    ASSERT_EQ(servico.servidor->pedidos.size(), 1);
    const QByteArray pedido = servico.servidor->pedidos.first().corpo;
    EXPECT_TRUE(pedido.contains("<senha>senha-do-site</senha>"));
    EXPECT_TRUE(pedido.contains("<tomador_razao>OFICINA AB &quot;X&quot;</tomador_razao>"));
    EXPECT_TRUE(pedido.contains("<tomador_email>sped@exemplo.com.br</tomador_email>"));
    EXPECT_TRUE(pedido.contains("VEICULO GOL PLACA ABC1D23</descricaoNF>")) << pedido.toStdString();
    EXPECT_EQ(servico.servidor->pedidos.first().cabecalhos.value("soapaction"), "GerarNota");
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.last().paineis.first(), s("Descrição:Aviso de teste"));
    EXPECT_EQ(caixas.retornos.last().paineis.last(), s("NFS-e: EMITIDA"));
    EXPECT_EQ(ValidaXmllint(pedido, {}), QString());
    banco.msg.ditas.clear();
    prep.Emitir();
    EXPECT_EQ(servico.servidor->pedidos.size(), 1);
}

// An RPS another station numbered while this one asked whether to issue goes with that number,
// and the settings counter spends none for it (no gap in the RPS numbers).
TEST_F(SigCorp, NumeroDadoEmOutraEstacaoNaoGastaOutro)
{
    TServicoSigCorp servico(RespostasSigCorp::Retorno("1", "5"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TMensagensOutraEstacao msg;
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &msg);
    const int k = novo(prep);
    // While the question is open the other station takes number 7, the counter's last.
    msg.naPergunta = [&] {
        banco.Sql(s("UPDATE TAB_CFG_NFSE_SIGCORP SET CM_NUM_RPS_ATU = 7"));
        banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_NUM_RPS = '7' WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    };
    msg.respostas = {true, true, false};
    prep.Emitir();
    servico.para();
    EXPECT_EQ(rps(k).value(s("CM_NUM_RPS")).toString().trimmed(), s("7"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SIGCORP")).toInt(), 7);
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EM")) << textos(msg).join(s(" | ")).toStdString();
}

// A success whose number does not read still stores the note (a retry would issue a second one).
TEST_F(SigCorp, NumeroQueNaoConverteGuardaANota)
{
    TServicoSigCorp servico(RespostasSigCorp::Retorno("1", "X9"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.msg.respostas = {true, true, false};
    prep.Emitir();
    servico.para();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EM"));
    EXPECT_TRUE(rps(k).value(s("CM_NUM_NFSE")).isNull());
    EXPECT_EQ(rps(k).value(s("CM_HASH_NFSE")).toString(), s("ABC-123"));
    EXPECT_TRUE(textos(banco.msg).join(s("|")).contains(s("não pôde ser lido")));
}

namespace {

QByteArray consulta(const char* status)
{
    return QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<ns1:ConsultarNfseServicoPrestadoResponse><RetornoNota><Resultado>1</Resultado><Nota>5</Nota><StatusNFe>")
           + status + "</StatusNFe></RetornoNota></ns1:ConsultarNfseServicoPrestadoResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray cancelamento(const char* resultado)
{
    return QByteArray("<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<ns1:CancelarNotaResponse><RetornoNota><Resultado>")
           + resultado + "</Resultado><Nota>5</Nota></RetornoNota></ns1:CancelarNotaResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace

// The SigCorp list: the consult sets the row as the city says ("Cancelada", then "Ativa"), each
// committed; a row without a note number is not consulted; the cancel asks the reason (none:
// nothing sent) and sends the taker's address for the city's notice; the print of an issued
// note only, in the program or the browser.
TEST_F(SigCorp, ListaConsultaCancelaImprime)
{
    TServicoSigCorp servico(consulta("Cancelada"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/4113700T"), s("127.0.0.1:%1").arg(servico.servidor->Porta()));
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_STA_TUS = 'EM', CM_NUM_NFSE = 5, CM_URL_NFSE = 'https://iss.exemplo.gov.br/n?5', "
                "CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_SIGCORP = ?"),
              {k});
    const int semNumero = novo(prep);
    TCtrNFSe ctr(*banco.dm, kListaNFSeSigCorp);
    TCtrNFSeSigCorp lista(*banco.dm, ctr, caixas);
    QStringList paginas;
    lista.Cliente().MostraPagina = [&](const QString& u) {
        paginas << u;
        return true;
    };
    const QString path = s("/ws/v1_03/sigiss_ws.php");
    EXPECT_FALSE(lista.Consulta(semNumero));
    EXPECT_EQ(textos(banco.msg), QStringList{s("Essa NFS-e não consta como transmitida. Só é possível consultar uma NFS-e transmitida "
                                               "(com número).")});
    banco.msg.ditas.clear();
    banco.msg.respostas = {true}; // the password in clear
    EXPECT_TRUE(lista.Consulta(k));
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("CA"));
    EXPECT_TRUE(textos(banco.msg).contains(s("NFS-e - alterada para cancelada.")));
    servico.servidor->Responde(path.toUtf8(), {200, consulta("Ativa")});
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    lista.Consulta(k);
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EM"));
    EXPECT_TRUE(textos(banco.msg).contains(s("NFS-e - alterada para emitida.")));
    const int consultas = int(servico.servidor->pedidos.size());
    EXPECT_TRUE(servico.servidor->pedidos.last().corpo.contains("<numero_nfse xmlns=\"\">5</numero_nfse>"));

    // The cancel: no reason, nothing sent.
    ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
        t = s("  ");
        return true;
    };
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    lista.Cancela(k);
    EXPECT_EQ(textos(banco.msg), (QStringList{s("Deseja cancelar essa NFS-e?"), s("O motivo deve ser informado.")}));
    EXPECT_EQ(int(servico.servidor->pedidos.size()), consultas);
    // With the reason: the customer's SPED address goes, the row is "CA", committed.
    servico.servidor->Responde(path.toUtf8(), {200, cancelamento("1")});
    ctr.PedeTexto = [](const QString& titulo, const QString&, QString& t) {
        EXPECT_EQ(titulo, s("Informe o motivo"));
        t = s("Erro & valor");
        return true;
    };
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, true}; // cancel, the password in clear
    lista.Cancela(k);
    servico.para();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("CA"));
    EXPECT_TRUE(textos(banco.msg).contains(s("A NFS-e foi cancelada com sucesso."))) << textos(banco.msg).join(s("|")).toStdString();
    const QByteArray pedido = servico.servidor->pedidos.last().corpo;
    EXPECT_TRUE(pedido.contains("<motivo>Erro E valor</motivo>"));
    EXPECT_TRUE(pedido.contains("<email>sped@exemplo.com.br</email>"));
    EXPECT_EQ(servico.servidor->pedidos.last().cabecalhos.value("soapaction"), "CancelarNota");

    // The print: issued only; then the program (Yes) or the browser (No).
    banco.msg.ditas.clear();
    lista.Imprime(k);
    EXPECT_EQ(textos(banco.msg), QStringList{s("Só é possível imprimir uma NFS-e emitida.")});
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_STA_TUS = 'EM' WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    banco.msg.respostas = {true};
    lista.Imprime(k);
    EXPECT_EQ(paginas, QStringList{s("https://iss.exemplo.gov.br/n?5")});
    banco.msg.respostas = {false};
    lista.Imprime(k);
    EXPECT_EQ(paginas.size(), 1);
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_URL_NFSE = 'ab' WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    banco.msg.ditas.clear();
    lista.Imprime(k);
    EXPECT_EQ(textos(banco.msg), QStringList{s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!")});
}

// A cancel without a valid address of the customer: the offer to type one; a wrong one refused,
// nothing sent.
TEST_F(SigCorp, CancelaSemEmailDoCliente)
{
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_MAIL_SPED = 'sem-arroba', CM_MAIL_CLI = NULL WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_STA_TUS = 'EM', CM_NUM_NFSE = 5 WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    TCtrNFSe ctr(*banco.dm, kListaNFSeSigCorp);
    TCtrNFSeSigCorp lista(*banco.dm, ctr, caixas);
    QStringList digitados{s("motivo"), s("errado")};
    ctr.PedeTexto = [&](const QString&, const QString&, QString& t) {
        t = digitados.takeFirst();
        return true;
    };
    banco.msg.respostas = {true, true};
    EXPECT_FALSE(lista.Cancela(k));
    EXPECT_EQ(textos(banco.msg), (QStringList{s("Deseja cancelar essa NFS-e?"),
                                              s("Nenhum e-mail informado no cadastro do cliente. Necessário informar um e-mail para "
                                                "enviar a notificação de cancelamento."),
                                              s("Deseja informar um e-mail manualmente?"),
                                              s("O e-mail informado está incorreto. Tente novamente.")}));
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EM"));
}

// The settings: a new row from the company, the password kept encrypted and read back, the CPF
// in digits, the RPS counter another station raised never lowered by a save; Londrina's window
// asks the CPF and not the CRC.
TEST_F(SigCorp, ConfiguracoesNovaLinhaESenhaCifrada)
{
    banco.Sql(s("DELETE FROM TAB_CFG_NFSE_SIGCORP"));
    TCfgNFSeSigCorp c(*banco.dm, &banco.msg);
    c.Abre();
    EXPECT_TRUE(c.Inserindo());
    EXPECT_EQ(c.Texto(s("CM_COD_MUN")), s("4113700"));
    EXPECT_EQ(c.Texto(s("CM_AMB_ENT")), s("T"));
    c.Define(s("CM_SENHA"), s("minha senha"));
    c.Define(s("CM_CPF"), s("111.444.777-35"));
    ASSERT_TRUE(c.Posta());
    const QVariantMap linha = banco.Linha(s("SELECT * FROM TAB_CFG_NFSE_SIGCORP"));
    EXPECT_NE(linha.value(s("CM_SENHA")).toString(), s("minha senha"));
    EXPECT_TRUE(Instalacao::Cifrado(linha.value(s("CM_SENHA")).toString()));
    EXPECT_EQ(linha.value(s("CM_CPF")).toString(), s("11144477735"));
    EXPECT_EQ(linha.value(s("CM_NUM_RPS_ATU")).toInt(), 0);
    banco.Sql(s("UPDATE TAB_CFG_NFSE_SIGCORP SET CM_NUM_RPS_ATU = 7"));
    TCfgNFSeSigCorp d(*banco.dm, &banco.msg);
    d.Abre();
    EXPECT_EQ(d.Texto(s("CM_SENHA")), s("minha senha"));
    d.Define(s("CM_COD_SV"), s("1402"));
    ASSERT_TRUE(d.Posta());
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SIGCORP")).toInt(), 7);
    TFrmNFse_SigCorp cliente(*banco.dm, caixas, &banco.msg);
    cliente.CarregaConfiguracoes();
    EXPECT_EQ(cliente.sSenha, s("minha senha"));

    TFrmCfgNFSeSigCorp w(*banco.dm, nullptr);
    EXPECT_EQ(w.windowTitle(), s("CONFIGURAÇÕES - NFS-e SIGCORP"));
    EXPECT_EQ(w.EdtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.LblSimples->text(), s("% ISSQN"));
    EXPECT_EQ(w.LblIRRF->text(), s("IR"));
    w.show();
    EXPECT_TRUE(w.EdtCPF->isVisible());
    EXPECT_FALSE(w.EdtCRC->isVisible());
    // Closed without saving: the question; No leaves with Cancel and nothing stored.
    w.EdtCodSv->setText(s("9999"));
    banco.msg.respostas = {false};
    w.close();
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_EQ(banco.Valor(s("SELECT CM_COD_SV FROM TAB_CFG_NFSE_SIGCORP")).toString(), s("1402"));
}

// The preparation: an issued RPS is not edited nor recalculated; "Destinatário" of a customer
// elsewhere puts the service there ("S"), "Emitente" back ("N"); deleting an issued RPS asks twice.
TEST_F(SigCorp, PreparacaoGuardaMunicipioEExclusao)
{
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_COD_MUN = '3550308' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    EXPECT_EQ(rps(k).value(s("CM_TIP_TOM")).toString(), s("4"));
    prep.LocalDoServico(true);
    EXPECT_EQ(rps(k).value(s("CM_OUTRO_MUN")).toString(), s("S"));
    EXPECT_EQ(rps(k).value(s("CM_COD_OUTRO_MUN")).toString(), s("3550308"));
    prep.LocalDoServico(false);
    EXPECT_EQ(rps(k).value(s("CM_OUTRO_MUN")).toString(), s("N"));
    banco.Sql(s("UPDATE TAB_RPS_SIGCORP SET CM_STA_TUS = 'EM' WHERE CM_COD_RPS_SIGCORP = ?"), {k});
    prep.Carrega(k);
    banco.msg.ditas.clear();
    EXPECT_FALSE(prep.Altera(s("CM_VAL_NF"), 10.0));
    prep.RecalcRPS();
    EXPECT_FALSE(prep.Editando());
    EXPECT_EQ(textos(banco.msg), (QStringList{s("Não é possível alterar uma NFS-e emitida/cancelada."),
                                              s("Não é possível alterar uma NFS-e emitida/cancelada.")}));
    banco.msg.respostas = {true, false};
    EXPECT_FALSE(prep.ExcluirRPS());
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_RPS_SIGCORP WHERE CM_COD_RPS_SIGCORP = ?"), {k}).toInt(), 1);
    banco.msg.respostas = {true, true};
    EXPECT_TRUE(prep.ExcluirRPS());
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_RPS_SIGCORP WHERE CM_COD_RPS_SIGCORP = ?"), {k}).toInt(), 0);
}

// A SigCorp city of the walk: its test environment's service (Londrina's on plain http, Bauru's
// on https with the test authority's certificate), the settings it shows and the questions the
// password in clear adds.
struct TCidadeSigCorp {
    const char* nome;
    const char* municipio;
    const char* cidade;
    const char* uf;
    const char* caminho;
    bool bHttps;
    const char* campoEnviado; // what the settings typed send with the note
};

const TCidadeSigCorp kCidadesSigCorp[] = {
    {"Londrina", "4113700", "Londrina", "PR", "/ws/v1_03/sigiss_ws.php", false, "<cpf>11144477735</cpf>"},
    {"Bauru", "3506003", "Bauru", "SP", "/testebauru/ws/sigiss_ws.php", true, "<crc>SP-123456/O-7</crc>"},
};

// The city's loopback service: the same replies, over http or https.
class TServicoCidade {
public:
    TServicoCidade(const TCidadeSigCorp& c, const QByteArray& resposta) : m_caminho(c.caminho)
    {
        if (!c.bHttps) {
            m_http = std::make_unique<TServicoSigCorp>(resposta);
            m_http->servidor->Responde(m_caminho, {200, resposta});
            m_porta = m_http->servidor->Porta();
            return;
        }
        TServidorSoap::Opcoes o{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem};
        o.exigeCertificadoCliente = false;
        m_https = std::make_unique<TServidorSoap>(o);
        Responde(resposta);
        m_porta = m_https->Porta();
        // the installation trusts the test authority, as a shop's trusts the city's
        Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    }
    quint16 Porta() const { return m_porta; }
    void Responde(const QByteArray& corpo)
    {
        if (m_http)
            m_http->servidor->Responde(m_caminho, {200, corpo});
        else
            m_https->Responde(m_caminho, TServidorSoap::Resposta{200, corpo, "text/xml; charset=utf-8"});
    }
    QList<QPair<QByteArray, QByteArray>> Pedidos() const // body and SOAP action of each request
    {
        QList<QPair<QByteArray, QByteArray>> r;
        if (m_http)
            for (const auto& p : m_http->servidor->pedidos)
                r << qMakePair(p.corpo, p.cabecalhos.value("soapaction"));
        else
            for (const auto& p : m_https->Pedidos())
                r << qMakePair(p.corpo, p.cabecalhos.value("soapaction"));
        return r;
    }
    void Para()
    {
        if (m_http)
            m_http->para();
    }

private:
    QByteArray m_caminho;
    std::unique_ptr<TServicoSigCorp> m_http;
    std::unique_ptr<TServidorSoap> m_https;
    quint16 m_porta = 0;
};

class PercursoSigCorp : public SigCorp, public ::testing::WithParamInterface<TCidadeSigCorp> {};

// The road of a new shop in each SigCorp city from the launcher: the order, "Preparar NFS-e", the
// settings typed on first use ("CONFIGURAÇÕES - NFS-e SIGCORP"), "PREPARAR NFS-e SIGCORP",
// "Emitir" (on plain http the password in clear asked first) to "EM" and its print page; the
// launcher's "NFS-e", the list, "Consultar situação" and "Cancelar NFS-e" ("CA").
TEST_P(PercursoSigCorp, DoLancadorAoCancelamento)
{
    const TCidadeSigCorp& cidade = GetParam();
    // the password in clear is asked before each request on plain http
    const auto comSenha = [&cidade](QList<bool> r) {
        if (!cidade.bHttps)
            r.insert(1, true);
        return r;
    };
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = ?, CM_UF = ?"), {s(cidade.municipio), s(cidade.cidade), s(cidade.uf)});
    banco.Sql(s("DELETE FROM TAB_CFG_NFSE_SIGCORP"));
    banco.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
              {FixturaNFe::kClienteOrdem});
    TServicoCidade servico(cidade, RespostasSigCorp::Retorno("1", "5"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/") + s(cidade.municipio) + s("T"), s("127.0.0.1:%1").arg(servico.Porta()));
    Janelas::TRegistro prep(s("TFrmPrepNFSeSigCorp"),
                            [this](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmPrepNFSeSigCorp(p, pai, &caixas); });
    Janelas::TRegistro lista(s("TFrmCtrNFSeSigCorp"),
                             [this](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmCtrNFSeSigCorp(p, pai, &caixas); });
    TFrmBotoes botoes(*banco.dm);
    const auto lanca = [&](const char* botao) {
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(botao), l));
    };
    int ordem = -1;
    int resultadoCfg = -1;
    QStringList paginas, situacoes;
    QuandoAbrir<TFrmCfgNFSeSigCorp>([&](TFrmCfgNFSeSigCorp* w) {
        DigitaEm(w->EdtSenha, s("senha-do-site"));
        if (cidade.bHttps) {
            DigitaEm(w->EdtCRC, s("SP-123456/O-7"));
            DigitaEm(w->EdtCRCUF, s("SP"));
        } else {
            DigitaEm(w->EdtCPF, s("111.444.777-35"));
        }
        DigitaEm(w->EdtCodSv, s("1401"));
        DigitaEm(AchaControle<QLineEdit>(w, "Edt_CM_ALQ_PIS"), s("0,65"));
        w->BtnSalva->click();
        resultadoCfg = w->result();
    });
    QuandoAbrir<TFrmPrepNFSeSigCorp>([&](TFrmPrepNFSeSigCorp* w) {
        w->Prep().Cliente().MostraPagina = [&](const QString& u) {
            paginas << u;
            return true;
        };
        banco.msg.respostas = comSenha({true, true, true}); // emit, print, in the program
        w->BtnEmitir->click();
        if (w->isVisible())
            w->reject();
    });
    QuandoAbrir<TFrmoptionsOS>([&](TFrmoptionsOS* w) {
        w->BtnPrepNFSe->click();
        w->reject();
    });
    QuandoAbrir<TFrmOs>([&](TFrmOs* w) {
        ordem = w->Logica().Codigo();
        w->BtnImprimir->click();
        w->reject();
    });
    banco.dm->ClienteAtual.iCodCli = FixturaNFe::kClienteOrdem;
    banco.dm->ClienteAtual.iCodCtr = 77;
    lanca("BtnOS");
    ASSERT_GT(ordem, 0);
    EXPECT_EQ(resultadoCfg, int(QDialog::Accepted));
    const QVariantMap r = banco.Linha(s("SELECT * FROM TAB_RPS_SIGCORP WHERE CM_COD_OS = ?"), {ordem});
    ASSERT_FALSE(r.isEmpty()) << textos(banco.msg).join(s(" | ")).toStdString();
    const int k = r.value(s("CM_COD_RPS_SIGCORP")).toInt();
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("EM")) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 5);
    EXPECT_EQ(paginas, QStringList{s("https://iss.exemplo.gov.br/nota?id=5&c=9")});
    const auto pedidos = servico.Pedidos();
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_TRUE(pedidos.first().first.contains("<senha>senha-do-site</senha>"));
    EXPECT_TRUE(pedidos.first().first.contains(cidade.campoEnviado)) << pedidos.first().first.toStdString();

    QuandoAbrir<TFrmCtrNFSeSigCorp>([&](TFrmCtrNFSeSigCorp* w) {
        QCoreApplication::processEvents();
        EXPECT_EQ(w->CodRpsAtual(), k);
        servico.Responde(consulta("Ativa"));
        banco.msg.respostas = cidade.bHttps ? QList<bool>{} : QList<bool>{true}; // the password in clear
        w->BtnConsultar->click();
        situacoes << w->wwDBGrid1->Texto(0, 4);
        servico.Responde(cancelamento("1"));
        w->Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
            t = s("Emitida por engano");
            return true;
        };
        banco.msg.respostas = comSenha({true}); // cancel
        w->BtnCancelar->click();
        situacoes << w->wwDBGrid1->Texto(0, 4);
        w->accept();
    });
    lanca("BtnCtrNFSESP");
    servico.Para();
    EXPECT_EQ(situacoes, (QStringList{s("EMITIDO"), s("CANCELADO")})) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("CA"));
    EXPECT_EQ(servico.Pedidos().last().second.replace('"', ""), "CancelarNota"); // quoted or not, as each client sends it

    // Made again from the order: the question on the cancelled note answered Yes, a new RPS
    // issued with the provider's next note.
    TServicoCidade outra(cidade, RespostasSigCorp::Retorno("1", "6"));
    Instalacao::GravaConfig(s("NFSe/SigCorp/Host/") + s(cidade.municipio) + s("T"), s("127.0.0.1:%1").arg(outra.Porta()));
    QStringList perguntas;
    QuandoAbrir<TFrmPrepNFSeSigCorp>([&](TFrmPrepNFSeSigCorp* w) {
        w->Prep().Cliente().MostraPagina = [](const QString&) { return true; };
        perguntas = textos(banco.msg);
        banco.msg.respostas = comSenha({true, false}); // emit, no print
        w->BtnEmitir->click();
        if (w->isVisible())
            w->reject();
    });
    CaminhoNFSe::PreparaDaOrdem(banco.msg, {true}); // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
    lanca("BtnOS");
    outra.Para();
    EXPECT_TRUE(perguntas.value(0).startsWith(s("Essa NFS-e foi cancelada."))) << perguntas.join(s(" | ")).toStdString();
    const QVariantMap nova = banco.Linha(s("SELECT * FROM TAB_RPS_SIGCORP WHERE CM_COD_OS = ?"), {ordem});
    EXPECT_NE(nova.value(s("CM_COD_RPS_SIGCORP")).toInt(), k);
    EXPECT_EQ(nova.value(s("CM_STA_TUS")).toString(), s("EM")) << textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(nova.value(s("CM_NUM_NFSE")).toInt(), 6);
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("CA"));
    EXPECT_FALSE(outra.Pedidos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cidades, PercursoSigCorp, ::testing::ValuesIn(kCidadesSigCorp),
                         [](const ::testing::TestParamInfo<TCidadeSigCorp>& i) { return std::string(i.param.nome); });

// "Alterar situação" of the SigCorp list writes the state column CM_STA_TUS (never the tax
// situation), behind the support password, and logs the family's line.
TEST_F(SigCorp, AlteraSituacaoPeloMenu)
{
    TPrepNFSeSigCorp prep(*banco.dm, caixas, &banco.msg);
    const int k = novo(prep);
    const QString segredo = SenhasTeste::SenhaTexto("suporte");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    TCtrNFSe ctr(*banco.dm, kListaNFSeSigCorp);
    ASSERT_TRUE(ctr.AlteraStatusNFE(k, s("EV")));
    EXPECT_EQ(rps(k).value(s("CM_STA_TUS")).toString(), s("EV"));
    EXPECT_EQ(rps(k).value(s("CM_SITU_RPS")).toString(), s("tp"));
    banco.dm->ConectaLOG();
    QSqlQuery q(banco.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("MODO ADM ALTEROU STATUS NFSE SIGCORP PARA:EV CodPK:%1").arg(k));
}
