// The Siappa family: the envelope and its values, the pre-note file, the description fills, the
// emission, consult and cancel against a loopback Siappa service (plain http on 127.0.0.1, its
// question answered), the pre-note life (never two RPS on one, across stations too), and the walk
// from the order's "Preparar NFS-e" to the control list.
#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "core/Dinheiro.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "fiscal/nfse/SiappaFrm.h"
#include "orders/PrepNFSeOs.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/ServidorHttp.h"
#include "ui/AcoesLancamento.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSqlQuery>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

constexpr int kOrdem = 10, kOrdem2 = 11;
const char* const kMun = "2914802"; // Itabuna: "ITABUNA" in the municipality table

class TCaixasSiappa : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    QList<QUrl> abertos;
    void Progresso(const QString& t) override { progresso << t; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int) override {}
    bool AbreNavegador(const QUrl& u) override
    {
        abertos << u;
        return true;
    }
};

QByteArray envelopeResposta(const QByteArray& op, const QByteArray& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<SOAP-ENV:Body><ws_" + op + "_nfse_x_pnfse.ExecuteResponse xmlns=\"issqnwebev3v2\"><Sdt_out>" + corpo
           + "</Sdt_out></ws_" + op + "_nfse_x_pnfse.ExecuteResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

QByteArray geraEmitida(const char* especie = "1", const char* codigo = "RET0000001")
{
    return envelopeResposta("gera", QByteArray("<ws_001_out_status_retorno>S</ws_001_out_status_retorno><ws_001_out_codigo_retorno>0"
                                               "</ws_001_out_codigo_retorno><ws_001_out_msg_retorno>OK</ws_001_out_msg_retorno>"
                                               "<ws_001_out_nfse_numero>4321</ws_001_out_nfse_numero><ws_001_out_nfse_codigo_especie>")
                                        + especie + "</ws_001_out_nfse_codigo_especie><ws_001_out_nfse_codigo_validacao>" + codigo
                                        + "</ws_001_out_nfse_codigo_validacao><ws_001_out_nfse_codigo_atividade>105"
                                          "</ws_001_out_nfse_codigo_atividade><ws_001_out_nfse_mes_p_a>12</ws_001_out_nfse_mes_p_a>"
                                          "<ws_001_out_nfse_ano_p_a>2026</ws_001_out_nfse_ano_p_a><ws_001_out_nfse_tipo_cobranca>N"
                                          "</ws_001_out_nfse_tipo_cobranca><ws_001_out_nfse_url_emissao>https://iss.exemplo.gov.br/nfse?"
                                          "c=RET&amp;n=4321</ws_001_out_nfse_url_emissao><ws_001_out_nfse_data_hora>30/12/2026 10:00"
                                          "</ws_001_out_nfse_data_hora>");
}

QByteArray geraRecusada()
{
    return envelopeResposta("gera", "<ws_001_out_status_retorno>N</ws_001_out_status_retorno><ws_001_out_codigo_retorno>E12"
                                    "</ws_001_out_codigo_retorno><ws_001_out_msg_retorno>Pre-nota invalida</ws_001_out_msg_retorno>");
}

// The loopback service on a thread of its own: the client blocks while it talks to it.
struct TServicoSiappa {
    QThread thread;
    TServidorHttp* servidor = new TServidorHttp;
    explicit TServicoSiappa(const QList<QPair<QByteArray, QByteArray>>& respostas)
    {
        for (const auto& [op, corpo] : respostas)
            servidor->Responde("/issqn_itabuna/servlet/com.issqnwebev3v2.aws_" + op + "_nfse_x_pnfse", {200, corpo});
        Instalacao::GravaConfig(s("NFSe/Siappa/Endereco"), servidor->Endereco());
        servidor->moveToThread(&thread);
        thread.start();
    }
    ~TServicoSiappa()
    {
        para();
        delete servidor;
    }
    void para()
    {
        thread.quit();
        thread.wait();
    }
    QList<TServidorHttp::Pedido> Pedidos()
    {
        para();
        return servidor->pedidos;
    }
};

QString arquivo(const QTemporaryDir& d, const char* nome, const QByteArray& conteudo)
{
    const QString c = d.filePath(QString::fromLatin1(nome));
    QFile f(c);
    f.open(QIODevice::WriteOnly);
    f.write(conteudo);
    return c;
}

QByteArray detalhe(int seq, const char* cod)
{
    return "<Reg_Detalhe><Pre_NFS_E_Det_Seq>" + QByteArray::number(seq) + "</Pre_NFS_E_Det_Seq><Pre_NFS_E_Det_Cod_Validacao>" + cod
           + "</Pre_NFS_E_Det_Cod_Validacao><Pre_NFS_E_Det_IP_Cadastro>10.0.0.1</Pre_NFS_E_Det_IP_Cadastro>"
             "<Pre_NFS_E_Det_IP_Cancelamento></Pre_NFS_E_Det_IP_Cancelamento><Pre_NFS_E_Det_NFS_E_Numero>0</Pre_NFS_E_Det_NFS_E_Numero>"
             "<Pre_NFS_E_Det_NFS_E_Especie>0</Pre_NFS_E_Det_NFS_E_Especie><Pre_NFS_E_Det_NFS_E_Atividade>0"
             "</Pre_NFS_E_Det_NFS_E_Atividade><Pre_NFS_E_Det_NFS_E_Mes_PA>0</Pre_NFS_E_Det_NFS_E_Mes_PA>"
             "<Pre_NFS_E_Det_NFS_E_Ano_PA>0</Pre_NFS_E_Det_NFS_E_Ano_PA></Reg_Detalhe>\r\n";
}

QByteArray arquivoPreNotas(const QList<QPair<int, const char*>>& detalhes)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Bloco xmlns=\"urn:siappa\"><cabecalho><Cab_CNPJ> 45678901000175 "
                   "</Cab_CNPJ><Cab_Bloco_Pre_NFS_e>77</Cab_Bloco_Pre_NFS_e><Cab_Versao>1.0</Cab_Versao><Cab_Data>01/12/2026</Cab_Data>"
                   "</cabecalho>\r\n";
    for (const auto& [seq, cod] : detalhes)
        x += detalhe(seq, cod);
    return x + "<Resumo><Resumo_Quantidade_Detalhes>" + QByteArray::number(detalhes.size())
           + "</Resumo_Quantidade_Detalhes></Resumo></Bloco>";
}

bool bemFormado(const QString& xml)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

class Siappa : public ::testing::Test {
protected:
    Siappa()
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        banco.Sql(s("UPDATE OR INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                    "VALUES (900, ?, 'ITABUNA', 'BA', 'N', 'SIAPPA') MATCHING (CM_COD_MUN)"),
                  {s(kMun)});
        banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?, CM_CID = 'Itabuna', CM_UF = 'BA', CM_INS_MUN = '24680', "
                    "CM_CNPJ = '60701190000104'"),
                  {s(kMun)});
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_TIP_END = 'R', CM_END_CLI = 'RUA A', CM_NUM_END = '100', "
                    "CM_BAI_CLI = 'CENTRO', CM_CEP_CLI = '45600000', CM_UF_CLI = 'BA', CM_COD_MUN = ?, CM_PES_SOA = 'J', "
                    "CM_MAIL_CLI = 'cliente@exemplo.com.br', CM_RAZ_SOC = 'AÇÃO & FILHOS \"X\" <Y>' WHERE CM_COD_CLI = ?"),
                  {s(kMun), FixturaNFe::kClienteOrdem});
        for (int os : {kOrdem, kOrdem2}) {
            FixturaNFe::Ordem(dm, os);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, s("ALN"), 1, 150, 150);
            FixturaNFe::FechaOrdem(dm, os, 0);
        }
        banco.Sql(s("UPDATE TAB_SVC_OS SET CM_DES_SOS = 'ALINHAMENT' WHERE CM_COD_OS IN (?, ?)"), {kOrdem, kOrdem2});
    }
    // The settings a shop saves through its window.
    void configura(double dPorTrib = 0)
    {
        TCfgNFSeSiappa c(*banco.dm, &banco.msg);
        c.Abre();
        c.Define(s("CM_USUARIO"), s("60701190000104"));
        c.DefineSenha(s("s3nh@"));
        c.Define(s("CM_COD_ATIVIDADE"), 105);
        c.Define(s("CM_INSC_SEQ"), 778);
        c.Define(s("CM_POR_CNT_TRIB"), dPorTrib);
        c.Define(s("CM_FONTE_TRIB"), s("IBPT"));
        ASSERT_TRUE(c.Posta());
    }
    void carrega(const QList<QPair<int, const char*>>& d)
    {
        const auto r = PreNotasSiappa::Carrega(*banco.dm, QString::fromLatin1(arquivoPreNotas(d)));
        ASSERT_TRUE(r.sErro.isEmpty()) << r.sErro.toStdString();
    }
    int rps(TPrepNFSeSiappa& p, int os)
    {
        p.iCodOs = os;
        p.iCodCli = FixturaNFe::kClienteOrdem;
        p.iTotSv = 15000;
        p.Abre(-1);
        EXPECT_TRUE(p.Salva());
        return p.CodRps();
    }
    QVariantMap linha(int k) { return banco.Linha(s("SELECT * FROM TAB_RPS_SIAPPA WHERE CM_COD_RPS_SIAPPA = ?"), {k}); }
    QStringList textos()
    {
        QStringList r;
        for (const auto& d : banco.msg.ditas)
            r << d.texto;
        return r;
    }

    TTesteBanco banco;
    TCaixasSiappa caixas;
    QTemporaryDir pasta;
};

} // namespace

TEST(SiappaFormatos, ValoresCaminhosENos)
{
    using namespace FamiliaSiappa;
    const struct {
        qint64 centavos;
        const char* texto;
    } valores[] = {{15000, "150"}, {15050, "150,5"}, {5, "0,05"}, {123456, "1234,56"}, {0, "0"}};
    for (const auto& v : valores)
        EXPECT_EQ(Valor(TCentavos::DeCentavos(v.centavos)), s(v.texto));
    EXPECT_EQ(Caminho(s("gera"), s("itabuna")), s("/issqn_itabuna/servlet/com.issqnwebev3v2.aws_gera_nfse_x_pnfse"));
    EXPECT_EQ(Caminho(s("cancela"), s("sao paulo")), s("/issqn_sao paulo/servlet/com.issqnwebev3v2.aws_cancela_nfse_x_pnfse"));
    // The value is taken exactly, up to the next "</"; a missing tag gives the empty text.
    EXPECT_EQ(ValorNode(s("a"), s("<r><a> x </a><a>y</a></r>")), s(" x "));
    EXPECT_EQ(ValorNode(s("b"), s("<r><a>1</a></r>")), QString());
    EXPECT_EQ(ValorNode(s("cabecalho"), s("Cab_CNPJ"), s("<Cab_CNPJ>fora</Cab_CNPJ><cabecalho><Cab_CNPJ>dentro</Cab_CNPJ></cabecalho>")),
              s("dentro"));
    EXPECT_EQ(NomeSeguro(s("../AB-1_2\\x:")), s("AB-1_2x"));
    EXPECT_EQ(LimpaResumo(s("LINHA 1: A&B\r\nLINHA 2 nº")), s("LINHA 1 AB, LINHA 2 n"));
    EXPECT_EQ(LimpaDescricao(s("A: ó;\r\nB & ª")), s("A ó\rB  "));
    // A colon between a label and its value leaves them two words.
    EXPECT_EQ(LimpaDescricao(s("PLACA:ABC1D23 KM : 5000")), s("PLACA ABC1D23 KM 5000"));
    EXPECT_EQ(LimpaResumo(s("PLACA:ABC1D23\rKM:5000")), s("PLACA ABC1D23, KM 5000"));
}

TEST(SiappaFormatos, EnvelopeUmaLinhaComValoresEscapadosUmaVez)
{
    const QString e = FamiliaSiappa::Envelope(s("ws_gera_nfse_x_pnfse"), s("Sdt_ws_001_in_gera_nfse_x_pnfse"),
                                              {{s("ws_001_in_tom_nome_rso"), s("JOÃO \"X\" <Y> & Z")},
                                               {s("ws_001_in_nfse_desc_detalhada"), s("linha ó\rdois\n")}});
    EXPECT_EQ(e, s("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:iss=\"issqnwebev3v2\">"
                   "<soapenv:Header/> <soapenv:Body>    <iss:ws_gera_nfse_x_pnfse.Execute>       <iss:Sdt_ws_001_in_gera_nfse_x_pnfse>"
                   "          <iss:ws_001_in_tom_nome_rso>JOAO &quot;X&quot; &lt;Y&gt; &amp; Z</iss:ws_001_in_tom_nome_rso>"
                   "          <iss:ws_001_in_nfse_desc_detalhada>linha odois</iss:ws_001_in_nfse_desc_detalhada>"
                   "       </iss:Sdt_ws_001_in_gera_nfse_x_pnfse>    </iss:ws_gera_nfse_x_pnfse.Execute> </soapenv:Body>"
                   "</soapenv:Envelope>\r\n"));
    EXPECT_TRUE(bemFormado(e));
}

// Three details, the second's code already loaded: 0 and 2 imported, 1 not; again: none.
TEST_F(Siappa, ArquivoDePreNotasTresDetalhesUmConhecido)
{
    carrega({{5, "BBBB"}});
    const QString texto = QString::fromLatin1(arquivoPreNotas({{1, "AAAA"}, {2, "BBBB"}, {3, "CCCC"}}));
    auto r = PreNotasSiappa::Carrega(*banco.dm, texto);
    EXPECT_EQ(r.iTotal, 3);
    EXPECT_EQ(r.iImportados, 2);
    EXPECT_EQ(r.iIgnorados, 1);
    EXPECT_EQ(r.relatorio.value(0), s("0 | 1 | AAAA"));
    EXPECT_EQ(r.relatorio.value(1), s("1 | 2 | BBBB <- Não importado por que ja existe uma pré-nota com este codigo de validação"));
    EXPECT_EQ(r.relatorio.value(2), s("2 | 3 | CCCC"));
    EXPECT_EQ(r.relatorio.mid(3), (QStringList{s(" "), s(" "), s("Pré-Notas:"), s("Total - 3"), s("Foi importado - 2"),
                                               s("Não importado - 1")}));
    const QVariantMap a = banco.Linha(s("SELECT * FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = 'AAAA'"));
    EXPECT_EQ(a.value(s("CM_CAB_CNPJ")).toString(), s(" 45678901000175 ")); // kept with its blanks
    EXPECT_EQ(a.value(s("CM_CAB_BLOCO")).toString(), s("77"));
    EXPECT_EQ(a.value(s("CM_RES_QTD_DET")).toInt(), 3);
    EXPECT_EQ(a.value(s("CM_UTI_LIZA_DA")).toString(), s("N"));
    r = PreNotasSiappa::Carrega(*banco.dm, texto);
    EXPECT_EQ(r.iImportados, 0);
    EXPECT_EQ(r.iIgnorados, 3);
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA")).toInt(), 3);
}

TEST_F(Siappa, ArquivosDePreNotasDeBordas)
{
    const struct {
        const char* nome;
        QByteArray texto;
        bool vazio;
        int total, importados;
        bool erro;
    } casos[] = {
        {"so brancos", "  \r\n \t\r\n", true, 0, 0, false},
        {"sem detalhes", "<x><cabecalho><Cab_CNPJ>1</Cab_CNPJ></cabecalho><Resumo><Resumo_Quantidade_Detalhes>0"
                         "</Resumo_Quantidade_Detalhes></Resumo></x>", false, 0, 0, false},
        // A detail's start tag with an attribute is no detail: the load stops before it.
        {"atributo", arquivoPreNotas({{1, "D1"}}).replace("</Reg_Detalhe>\r\n<Resumo>", "</Reg_Detalhe><Reg_Detalhe a=\"1\">"
                                                                                       "<Pre_NFS_E_Det_Seq>2</Pre_NFS_E_Det_Seq>"
                                                                                       "</Reg_Detalhe><Resumo>"),
         false, 1, 1, false},
        {"numero ruim", arquivoPreNotas({{1, "E1"}}).replace("<Pre_NFS_E_Det_Seq>1<", "<Pre_NFS_E_Det_Seq>um<"), false, 0, 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto r = PreNotasSiappa::Carrega(*banco.dm, QString::fromLatin1(c.texto));
        EXPECT_EQ(r.bVazio, c.vazio);
        EXPECT_EQ(r.iTotal, c.total);
        EXPECT_EQ(r.iImportados, c.importados);
        EXPECT_EQ(!r.sErro.isEmpty(), c.erro);
        if (c.vazio)
            EXPECT_TRUE(r.relatorio.isEmpty());
    }
    // A byte-order mark picks UTF-16; without one the 8-bit page is read.
    QByteArray u16;
    const QString t = s("<cabecalho><Cab_Versao>Ação</Cab_Versao></cabecalho>");
    u16.append("\xFF\xFE", 2);
    u16.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    EXPECT_EQ(PreNotasSiappa::LeArquivo(arquivo(pasta, "u16.xml", u16)), t);
    EXPECT_EQ(PreNotasSiappa::LeArquivo(arquivo(pasta, "ansi.xml", "<a>A\xE7\xE3o</a>")), s("<a>Ação</a>"));
}

TEST_F(Siappa, ConfiguracoesConferidasESenhaCifrada)
{
    TCfgNFSeSiappa c(*banco.dm, &banco.msg);
    c.Abre();
    EXPECT_TRUE(c.Inserindo());
    EXPECT_EQ(c.Texto(s("CM_AMB_ENT")), s("T"));
    EXPECT_EQ(c.Campo(s("CM_COD_MUN")).toInt(), 2914802);
    EXPECT_FALSE(c.Posta());
    c.Define(s("CM_COD_ATIVIDADE"), 105);
    c.Define(s("CM_USUARIO"), s("60701190000104"));
    c.DefineSenha(s("   "));
    EXPECT_FALSE(c.Posta());
    c.DefineSenha(s("segredo"));
    EXPECT_TRUE(c.Posta());
    EXPECT_EQ(textos(), (QStringList{s("Informe o item da lista de serviço."), s("Informe senha.")}));
    const QString guardada = banco.Valor(s("SELECT CM_SENHA FROM TAB_CFG_NFSE_SIAPPA")).toString();
    EXPECT_FALSE(guardada.contains(s("segredo")));
    EXPECT_EQ(Instalacao::Decifra(guardada), s("segredo"));
    // Saved again without typing it: the password stays.
    TCfgNFSeSiappa d(*banco.dm, &banco.msg);
    d.Abre();
    d.Define(s("CM_NUM_RPS_ATU"), -1);
    banco.msg.respostas = {false};
    EXPECT_FALSE(d.Posta()); // a lowered counter asks, No keeps it unsaved
    d.Define(s("CM_NUM_RPS_ATU"), 0);
    EXPECT_TRUE(d.Posta());
    EXPECT_EQ(banco.Valor(s("SELECT CM_SENHA FROM TAB_CFG_NFSE_SIAPPA")).toString(), guardada);
}

// The registration and the service item typed with a point or a letter are refused naming the
// field, nothing stored (the row kept none of them and the provider got 0); digits are stored.
TEST_F(Siappa, NumerosDaConfiguracaoSoComAlgarismos)
{
    const struct {
        const char* inscricao;
        const char* item;
        const char* aviso; // null: stored
    } casos[] = {
        {"12.345", "105", "O campo \"Inscrição Sequencial\" aceita somente algarismos (informado: \"12.345\")."},
        {"778", "1O5", "O campo \"Item da lista de Serviço\" aceita somente algarismos (informado: \"1O5\")."},
        {"-778", "105", "O campo \"Inscrição Sequencial\" aceita somente algarismos (informado: \"-778\")."},
        {"778", "105", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.inscricao) + " / " + c.item);
        banco.Sql(s("DELETE FROM TAB_CFG_NFSE_SIAPPA"));
        TFrmCfgNFSeSiappa w(*banco.dm, nullptr);
        DigitaEm(w.EdtUsuario, s("60701190000104"));
        DigitaEm(w.EdtSenha, s("s3nh@"));
        DigitaEm(w.EdtInscSeq, s(c.inscricao));
        DigitaEm(w.EdtCodAtividade, s(c.item));
        banco.msg.ditas.clear();
        w.BtnSalva->click();
        const int linhas = banco.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_SIAPPA")).toInt();
        if (c.aviso) {
            EXPECT_EQ(textos(), QStringList{s(c.aviso)});
            EXPECT_EQ(linhas, 0);
        } else {
            EXPECT_EQ(textos(), QStringList{});
            EXPECT_EQ(banco.Valor(s("SELECT CM_INSC_SEQ FROM TAB_CFG_NFSE_SIAPPA")).toInt(), 778);
            EXPECT_EQ(banco.Valor(s("SELECT CM_COD_ATIVIDADE FROM TAB_CFG_NFSE_SIAPPA")).toInt(), 105);
        }
        banco.msg.respostas = {false}; // closing: do not save
        w.close();
    }
}

// "Com Preço": a description of 10 characters at 150 gives 81 characters; the tax line with 15 %.
TEST_F(Siappa, DescricaoComESemPreco)
{
    configura(15);
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    rps(p, kOrdem);
    EXPECT_DOUBLE_EQ(p.Campo(s("CM_VALOR_TRIB")).toDouble(), 22.5);
    ASSERT_TRUE(p.ComPreco());
    const QStringList linhas = p.Texto(s("CM_DESC_DET")).split(QLatin1Char('\r'));
    EXPECT_EQ(linhas.value(0), s("ALINHAMENT ") + QString(61, QLatin1Char('.')) + s("R$ 150,00"));
    EXPECT_EQ(linhas.value(0).size(), 81);
    EXPECT_EQ(linhas.value(3), s("- Valor aprox. de tributos R$ 22,50 (15,00% fonte IBPT)"));
    EXPECT_TRUE(linhas.value(4).startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ")));
    ASSERT_TRUE(p.SemPreco());
    EXPECT_TRUE(p.Texto(s("CM_DESC_DET")).startsWith(s("OS N- ")));
    EXPECT_TRUE(p.Texto(s("CM_DESC_DET")).endsWith(s("\rALINHAMENT")));
    const struct {
        const char* texto;
        int largura;
        const char* r;
    } casos[] = {{"AB", 5, "...AB"}, {"ABCDEF", 4, "ABCD"}, {"AB", 0, ""}, {"AB", -3, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TPrepNFSeSiappa::AlinhaDireita(s("."), s(c.texto), c.largura), s(c.r));
}

// An order without a vehicle: neither description has an empty vehicle line.
TEST_F(Siappa, DescricaoDeOrdemSemVeiculo)
{
    configura(15);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_VEC = '', CM_PLC_VEC = '' WHERE CM_COD_OS = ?"), {kOrdem});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    rps(p, kOrdem);
    const QString d = p.Texto(s("CM_DESC_DET"));
    EXPECT_TRUE(d.startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: "))) << d.toStdString();
    EXPECT_FALSE(d.contains(s("VEICULO:")) || d.contains(s("PLACA:"))) << d.toStdString();
    ASSERT_TRUE(p.ComPreco());
    const QString comPreco = p.Texto(s("CM_DESC_DET"));
    EXPECT_TRUE(comPreco.contains(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: "))) << comPreco.toStdString();
    EXPECT_FALSE(comPreco.contains(s("VEICULO:")) || comPreco.contains(s("PLACA:"))) << comPreco.toStdString();
}

TEST_F(Siappa, EmitidaConsomeAPreNotaEGuardaAOrdem)
{
    configura();
    carrega({{1, "AAAA"}, {2, "BBBB"}});
    TServicoSiappa servico({{"gera", geraEmitida()}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    banco.msg.respostas = {true, true, false}; // emit, the plain-http password, no print
    p.Emitir();
    const auto pedidos = servico.Pedidos();
    ASSERT_EQ(pedidos.size(), 1);
    const QByteArray pedido = pedidos[0].corpo;
    EXPECT_EQ(pedidos[0].cabecalhos.value("soapaction"), "issqnwebev3v2action/AWS_GERA_NFSE_X_PNFSE.Execute");
    EXPECT_TRUE(pedido.contains("<iss:ws_001_in_pnfse_senha>s3nh@</iss:ws_001_in_pnfse_senha>"));
    EXPECT_TRUE(pedido.contains("<iss:ws_001_in_pnfse_det_cod_val>AAAA</iss:ws_001_in_pnfse_det_cod_val>"));
    EXPECT_TRUE(pedido.contains("<iss:ws_001_in_tom_nome_rso>ACAO  FILHOS &quot;X&quot; &lt;Y&gt;</iss:ws_001_in_tom_nome_rso>"));
    EXPECT_TRUE(pedido.contains("<iss:ws_001_in_nfse_valor_bruto>150</iss:ws_001_in_nfse_valor_bruto>"));
    EXPECT_TRUE(pedido.contains("<iss:ws_001_in_tom_end_cidade>Itabuna</iss:ws_001_in_tom_end_cidade>"));
    EXPECT_TRUE(bemFormado(QString::fromUtf8(pedido)));
    const QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r.value(s("CM_RET_NUMERO")).toLongLong(), 4321);
    EXPECT_EQ(r.value(s("CM_RET_COD_VALIDACAO")).toString(), s("RET0000001"));
    EXPECT_EQ(r.value(s("CM_URL_NFSE")).toString(), s("https://iss.exemplo.gov.br/nfse?c=RET&n=4321"));
    EXPECT_EQ(r.value(s("CM_NFSE_DET_COD_VAL")).toString(), s("AAAA"));
    EXPECT_TRUE(r.value(s("CM_XML")).toByteArray().contains("<iss:ws_001_in_pnfse_senha></iss:ws_001_in_pnfse_senha>"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_UTI_LIZA_DA FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = 'AAAA'")).toString(), s("S"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_PRE_DET_NUMERO FROM TAB_PRE_NOTA_SIAPPA WHERE CM_PRE_DET_COD_VALIDACAO = 'AAAA'")).toInt(), 4321);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), s("4321"));
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.last().paineis.value(0), s("Número da NFS-e: 4321"));
    // Issued: never sent again, never edited.
    EXPECT_FALSE(p.Altera(s("CM_DESC_DET"), s("outra")));
}

// A refused RPS keeps its pre-note; the next RPS passes it over; a used one is chosen again.
TEST_F(Siappa, PreNotaReservadaNaoServeDoisRps)
{
    configura();
    carrega({{1, "AAAA"}, {2, "BBBB"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int a = rps(p, kOrdem);
    TPrepNFSeSiappa q(*banco.dm, caixas, &banco.msg);
    const int b = rps(q, kOrdem2);
    {
        TServicoSiappa servico({{"gera", geraRecusada()}});
        banco.msg.respostas = {true, true};
        p.Emitir();
        servico.para();
    }
    EXPECT_EQ(linha(a).value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_EQ(linha(a).value(s("CM_NFSE_DET_COD_VAL")).toString(), s("AAAA"));
    EXPECT_EQ(caixas.retornos.last().paineis.value(0), s("Situação: FALHA NO ENVIO"));
    EXPECT_EQ(caixas.retornos.last().paineis.value(3), s("Mensagem de Erro: E12 - Pre-nota invalida"));
    EXPECT_TRUE(textos().contains(s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.")));
    EXPECT_EQ(q.Cliente().PreNotaPara(b).value(s("CODVALIDACAO")).toString(), s("BBBB"));
    EXPECT_EQ(p.Cliente().PreNotaPara(a).value(s("CODVALIDACAO")).toString(), s("AAAA"));
    // Used meanwhile (another installation of the block): the RPS chooses again.
    banco.Sql(s("UPDATE TAB_PRE_NOTA_SIAPPA SET CM_UTI_LIZA_DA = 'S' WHERE CM_PRE_DET_COD_VALIDACAO = 'AAAA'"));
    EXPECT_EQ(p.Cliente().PreNotaPara(a).value(s("CODVALIDACAO")).toString(), s("BBBB"));
    // The engine refuses a second RPS holding the same code.
    EXPECT_THROW(banco.Sql(s("UPDATE TAB_RPS_SIAPPA SET CM_NFSE_DET_COD_VAL = 'AAAA' WHERE CM_COD_RPS_SIAPPA = ?"), {b}), std::exception);
}

// Two stations emitting at once get two pre-notes.
TEST_F(Siappa, DuasEstacoesDuasPreNotas)
{
    configura();
    carrega({{1, "AAAA"}, {2, "BBBB"}, {3, "CCCC"}});
    int k[2];
    for (int i = 0; i < 2; ++i) {
        TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
        k[i] = rps(p, i == 0 ? kOrdem : kOrdem2);
    }
    TServicoSiappa servico({{"gera", geraRecusada()}});
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasSiappa cx;
        TFrmNFSeSiappa c(dm, cx, &msg);
        c.CarregarConfiguracoes();
        c.EnviodeRPS(k[e]);
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    const QString a = linha(k[0]).value(s("CM_NFSE_DET_COD_VAL")).toString(), b = linha(k[1]).value(s("CM_NFSE_DET_COD_VAL")).toString();
    EXPECT_FALSE(a.isEmpty());
    EXPECT_FALSE(b.isEmpty());
    EXPECT_NE(a, b);
}

// One RPS sent from two stations at once: one request reaches the provider, one NFS-e is stored,
// and the other station is told.
TEST_F(Siappa, DuasEstacoesOMesmoRpsUmEnvio)
{
    configura();
    carrega({{1, "AAAA"}, {2, "BBBB"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    TServicoSiappa servico({{"gera", geraEmitida()}});
    QStringList ditas[2];
    bool enviou[2] = {false, false};
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasSiappa cx;
        TFrmNFSeSiappa c(dm, cx, &msg);
        c.CarregarConfiguracoes();
        enviou[e] = c.EnviodeRPS(k);
        for (const auto& d : msg.ditas)
            ditas[e] << d.texto;
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(servico.Pedidos().size(), 1);
    ASSERT_NE(enviou[0], enviou[1]);
    const QStringList perdedora = ditas[enviou[0] ? 1 : 0];
    // Refused at the take, or (the other station already done) at the issued row.
    EXPECT_TRUE(perdedora.contains(s("Esse RPS já foi enviado por outra estação. Consulte a situação antes de enviá-lo novamente."))
                || perdedora.contains(s("Essa NFS-e já foi emitida, portanto, não pode ser enviada novamente.")))
        << perdedora.join(s(" | ")).toStdString();
    const QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r.value(s("CM_NFSE_DET_COD_VAL")).toString(), s("AAAA"));
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA WHERE CM_UTI_LIZA_DA = 'S'")).toInt(), 1);
}

// The row in another station's hands (taken, its reply not in yet): this one sends nothing, keeps
// the row as it is, and says why; the window's save leaves it alone too.
TEST_F(Siappa, RpsTomadoPorOutraEstacaoNadaEnviado)
{
    configura();
    carrega({{1, "AAAA"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    // The other station's take, committed.
    ASSERT_TRUE(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), TabelasRpsNFSe::kSiappa, k, {{s("PR")}, s("EV")}));
    ASSERT_FALSE(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), TabelasRpsNFSe::kSiappa, k, {{s("PR")}, s("EV")}));
    TServicoSiappa servico({{"gera", geraEmitida()}});
    banco.msg.respostas = {true, true};
    p.Emitir();
    EXPECT_TRUE(servico.Pedidos().isEmpty());
    EXPECT_TRUE(textos().contains(s("Esse RPS já foi enviado por outra estação. Consulte a situação antes de enviá-lo novamente.")));
    QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EV"));
    EXPECT_TRUE(r.value(s("CM_NFSE_DET_COD_VAL")).toString().trimmed().isEmpty());
    EXPECT_TRUE(r.value(s("CM_XML")).isNull());
    ASSERT_TRUE(p.Altera(s("CM_DESC_RESUMIDA"), s("OUTRO RESUMO")));
    EXPECT_FALSE(p.Salva());
    EXPECT_NE(linha(k).value(s("CM_DESC_RESUMIDA")).toString(), s("OUTRO RESUMO"));
}

// An order cancelled after its RPS was prepared: nothing is sent and no pre-note is taken.
TEST_F(Siappa, OrdemCanceladaNadaEnviado)
{
    configura();
    carrega({{1, "AAAA"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = ?"), {kOrdem});
    TServicoSiappa servico({{"gera", geraEmitida()}});
    banco.msg.respostas = {true, true};
    p.Emitir();
    EXPECT_TRUE(servico.Pedidos().isEmpty());
    EXPECT_TRUE(textos().join(s("\n")).contains(s("deste RPS está CANCELADA"))) << textos().join(s("\n")).toStdString();
    const QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_TRUE(r.value(s("CM_NFSE_DET_COD_VAL")).toString().trimmed().isEmpty());
}

TEST_F(Siappa, NumeroQueNaoConverteGuardaOResto)
{
    configura();
    carrega({{1, "AAAA"}});
    TServicoSiappa servico({{"gera", geraEmitida("")}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    banco.msg.respostas = {true, true, false};
    p.Emitir();
    const QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r.value(s("CM_RET_COD_VALIDACAO")).toString(), s("RET0000001"));
    EXPECT_TRUE(r.value(s("CM_RET_COD_ESPECIE")).isNull());
    EXPECT_EQ(r.value(s("CM_RET_NUMERO")).toLongLong(), 4321);
    EXPECT_TRUE(textos().filter(s("não pôde ser lido")).size() == 1);
}

TEST_F(Siappa, ConsultaECancelamento)
{
    configura();
    carrega({{1, "AAAA"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    // The reply of the send was lost: the consult finds the NFS-e by the reserved pre-note.
    banco.Sql(s("UPDATE TAB_RPS_SIAPPA SET CM_NFSE_DET_COD_VAL = 'AAAA', CM_NFSE_BLOCO_SEQ = 77, CM_NFSE_DET_SEQ = 1 WHERE CM_COD_RPS_SIAPPA = ?"),
              {k});
    const QByteArray emitida = envelopeResposta("consulta", "<ws_003_out_status_retorno>S</ws_003_out_status_retorno>"
                                                            "<ws_003_out_nfse_dth_cancelamento></ws_003_out_nfse_dth_cancelamento>"
                                                            "<ws_003_out_nfse_numero>99</ws_003_out_nfse_numero>"
                                                            "<ws_003_out_nfse_codigo_validacao>AAAA</ws_003_out_nfse_codigo_validacao>"
                                                            "<ws_003_out_nfse_url_emissao>file:///etc/passwd</ws_003_out_nfse_url_emissao>");
    {
        TServicoSiappa servico({{"consulta", emitida}, {"cancela", envelopeResposta("cancela", "<ws_002_out_status_retorno>N"
                                                                                            "</ws_002_out_status_retorno>")}});
        banco.msg.respostas = {true, true};
        TFrmNFSeSiappa c(*banco.dm, caixas, &banco.msg);
        c.CarregarConfiguracoes();
        EXPECT_EQ(c.ConsultaRPS(k), s("Emitida"));
        EXPECT_EQ(c.CancelarNFSe(k), s("Falha"));
        const auto pedidos = servico.Pedidos();
        ASSERT_EQ(pedidos.size(), 2);
        EXPECT_TRUE(pedidos[0].corpo.contains("<iss:ws_003_in_pnfse_bloco_seq>77</iss:ws_003_in_pnfse_bloco_seq>"));
    }
    QVariantMap r = linha(k);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r.value(s("CM_RET_NUMERO")).toLongLong(), 99);
    EXPECT_TRUE(r.value(s("CM_URL_NFSE")).toString().isEmpty()); // only web addresses are kept
    EXPECT_EQ(banco.Valor(s("SELECT CM_UTI_LIZA_DA FROM TAB_PRE_NOTA_SIAPPA")).toString(), s("S"));
    {
        TServicoSiappa servico({{"consulta", envelopeResposta("consulta", "<ws_003_out_status_retorno>S</ws_003_out_status_retorno>"
                                                                          "<ws_003_out_nfse_dth_cancelamento>2026-12-30"
                                                                          "</ws_003_out_nfse_dth_cancelamento>")}});
        banco.msg.respostas = {true};
        TFrmNFSeSiappa c(*banco.dm, caixas, &banco.msg);
        c.CarregarConfiguracoes();
        EXPECT_EQ(c.ConsultaRPS(k), s("Cancelada"));
    }
    EXPECT_EQ(linha(k).value(s("CM_SITU_RPS")).toString(), s("CA"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_UTI_LIZA_DA FROM TAB_PRE_NOTA_SIAPPA")).toString(), s("S"));
    // A cancelled NFS-e (another station's grid row, a second click) is not sent to cancel again.
    {
        TServicoSiappa servico({{"cancela", envelopeResposta("cancela", "<ws_002_out_status_retorno>S</ws_002_out_status_retorno>")}});
        banco.msg.ditas.clear();
        TFrmNFSeSiappa c(*banco.dm, caixas, &banco.msg);
        c.CarregarConfiguracoes();
        EXPECT_EQ(c.CancelarNFSe(k), s("Falha"));
        EXPECT_TRUE(servico.Pedidos().isEmpty());
        EXPECT_EQ(textos(), QStringList{s("Essa NFS-e foi cancelada ou alterada em outra estação. Consulte a situação antes de cancelá-la.")});
    }
    // 404 and an unanswered plain-http question send nothing more.
    banco.Sql(s("UPDATE TAB_RPS_SIAPPA SET CM_SITU_RPS = 'EM' WHERE CM_COD_RPS_SIAPPA = ?"), {k});
    {
        TServicoSiappa servico({});
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        TFrmNFSeSiappa c(*banco.dm, caixas, &banco.msg);
        c.CarregarConfiguracoes();
        EXPECT_EQ(c.CancelarNFSe(k), s("Falha"));
        EXPECT_TRUE(textos().last().startsWith(s("Erro: URL não encontrada (http://127.0.0.1:")));
    }
}

// The walk: a company in a Siappa city, its first "Preparar NFS-e" opens the settings, which load
// the pre-note file; the RPS is saved and issued; the launcher's "NFS-e" opens the Siappa list,
// where the month change waits for a filter, and the NFS-e is consulted and cancelled.
TEST_F(Siappa, DoPedidoAListaComoUmaOficinaNova)
{
    const QString arq = arquivo(pasta, "bloco.xml", arquivoPreNotas({{1, "AAAA"}, {2, "BBBB"}, {3, "CCCC"}}));
    // The operations' boxes recorded instead of shown.
    Janelas::TRegistro prep(s("TFrmPrepNFSeSiappa"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmPrepNFSeSiappa(p, pai, &caixas);
    });
    Janelas::TRegistro lista(s("TFrmCtrNFSeSIAPPA"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmCtrNFSeSIAPPA(p, pai, &caixas);
    });
    TServicoSiappa servico({{"gera", geraEmitida()},
                            {"consulta", envelopeResposta("consulta", "<ws_003_out_status_retorno>S</ws_003_out_status_retorno>"
                                                                      "<ws_003_out_nfse_numero>4321</ws_003_out_nfse_numero>"
                                                                      "<ws_003_out_nfse_codigo_validacao>RET0000001"
                                                                      "</ws_003_out_nfse_codigo_validacao>")},
                            {"cancela", envelopeResposta("cancela", "<ws_002_out_status_retorno>S</ws_002_out_status_retorno>")}});
    bool bCfg = false, bPrep = false;
    QuandoAbrir<TFrmCfgNFSeSiappa>([&](TFrmCfgNFSeSiappa* w) {
        bCfg = true;
        DigitaEm(w->EdtUsuario, s("60701190000104"));
        DigitaEm(w->EdtSenha, s("s3nh@"));
        DigitaEm(w->EdtCodAtividade, s("105"));
        DigitaEm(w->EdtInscSeq, s("778"));
        QuandoAbrir<TFrmCarregaPreNotaSiappa>([&](TFrmCarregaPreNotaSiappa* c) {
            RespondeDialogoArquivo(s("OpenDialog1"), [&](QFileDialog* d) { EscolheArquivo(d, arq); });
            c->BtnCarrega->click();
            EXPECT_TRUE(c->MemoRelatorio->toPlainText().contains(s("Foi importado - 3")));
            c->close();
        });
        w->BtnCarregarPreNotas->click();
        w->BtnSalva->click();
        banco.msg.respostas.prepend(true); // save on closing
        w->close();
    });
    QuandoAbrir<TFrmPrepNFSeSiappa>([&](TFrmPrepNFSeSiappa* w) {
        bPrep = true;
        EXPECT_EQ(w->windowTitle(), s("PREPARAR NFS-e SIAPPA"));
        EXPECT_TRUE(w->BtnSalvar->isEnabled());
        w->BtnSalvar->click();
        EXPECT_FALSE(w->BtnSalvar->isEnabled());
        banco.msg.respostas = {true, true, false}; // emit, plain http, no print
        w->BtnEmitir->click();
        EXPECT_EQ(w->EdtSituacao->text(), s("EMITIDO"));
        EXPECT_EQ(w->EdtNumero->text(), s("4321"));
        EXPECT_FALSE(w->BtnEmitir->isEnabled());
        w->close();
    });
    TPrepNFSeOs dispatch(*banco.dm, nullptr);
    EXPECT_EQ(dispatch.Executa(kOrdem), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_TRUE(bCfg);
    EXPECT_TRUE(bPrep);
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA WHERE CM_UTI_LIZA_DA = 'S'")).toInt(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), s("4321"));

    // The launcher's "NFS-e" opens the family's list.
    bool bLista = false;
    QuandoAbrir<TFrmCtrNFSeSIAPPA>([&](TFrmCtrNFSeSIAPPA* ctr) {
        bLista = true;
        QTest::qWait(50);
        EXPECT_EQ(ctr->windowTitle(), s("CONTROLE DE NFS-E SIAPPA"));
        if (ctr->wwDBGrid1->rowCount() != 1) {
            ADD_FAILURE() << "rows: " << ctr->wwDBGrid1->rowCount();
            ctr->close();
            return;
        }
        EXPECT_EQ(ctr->wwDBGrid1->Texto(0, 4), s("4321"));
        EXPECT_EQ(ctr->wwDBGrid1->Texto(0, 6), s("EMITIDO"));
        EXPECT_EQ(ctr->wwDBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Another month: the dates move, the list waits for the next filter.
        const int mes = (ctr->Periodo->CmbBoxMes->currentIndex() + 11) % 12;
        ctr->Periodo->CmbBoxMes->setCurrentIndex(mes);
        emit ctr->Periodo->CmbBoxMes->activated(mes);
        EXPECT_EQ(ctr->Periodo->Inicio().month(), mes + 1);
        EXPECT_EQ(ctr->wwDBGrid1->rowCount(), 1);
        ctr->EdtDest->setFocus();
        QTest::keyClick(ctr->EdtDest, Qt::Key_Return);
        EXPECT_EQ(ctr->wwDBGrid1->rowCount(), 0);
        ctr->Periodo->Inicia();
        ctr->Filtra();
        EXPECT_EQ(ctr->wwDBGrid1->rowCount(), 1);
        ctr->wwDBGrid1->setCurrentCell(0, 0);
        banco.msg.respostas = {true, false}; // plain http, no print
        ctr->BtnConsultar->click();
        banco.msg.respostas = {true, true}; // cancel, plain http
        ctr->BtnCancelar->click();
        EXPECT_EQ(ctr->wwDBGrid1->Texto(0, 6), s("CANCELADO"));
        ctr->close();
    });
    TFrmBotoes botoes(*banco.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("BtnCtrNFSESP"));
    ASSERT_NE(acao, nullptr);
    TLancamento l{*banco.dm, botoes, *acao, nullptr};
    ASSERT_TRUE(Janelas::ExecutaLancador(s("BtnCtrNFSESP"), l));
    EXPECT_TRUE(bLista);
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_SIAPPA")).toString(), s("CA"));

    // Made again from the order: the question on the cancelled note answered Yes, a new RPS on
    // the next free pre-note saved and issued.
    QStringList perguntas;
    QString situacao;
    QuandoAbrir<TFrmPrepNFSeSiappa>([&](TFrmPrepNFSeSiappa* w) {
        perguntas = banco.msg.Textos();
        w->BtnSalvar->click();
        banco.msg.respostas = {true, true, false}; // emit, plain http, no print
        w->BtnEmitir->click();
        situacao = w->EdtSituacao->text();
        w->close();
    });
    banco.msg.ditas.clear();
    banco.msg.respostas = {true}; // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
    EXPECT_EQ(dispatch.Executa(kOrdem), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_TRUE(perguntas.value(0).startsWith(s("Essa NFS-e foi cancelada."))) << perguntas.join(s(" | ")).toStdString();
    EXPECT_EQ(situacao, s("EMITIDO")) << banco.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_PRE_NOTA_SIAPPA WHERE CM_UTI_LIZA_DA = 'S'")).toInt(), 2);
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_RPS_SIAPPA WHERE CM_SITU_RPS = 'CA'")).toInt(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_SIAPPA WHERE CM_COD_OS = ?"), {kOrdem}).toString(), s("EM"));
}

// "Emitir" on an unsaved RPS asks to save first; deleting asks once, removes the row and frees its
// reserved pre-note; the list's menu offers "Preparado" only, behind the support password, logged.
TEST_F(Siappa, SalvarAntesExcluirEModoAdministrativo)
{
    configura();
    carrega({{1, "AAAA"}});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    p.iCodOs = kOrdem;
    p.iCodCli = FixturaNFe::kClienteOrdem;
    p.iTotSv = 15000;
    p.Abre(-1);
    p.Emitir();
    EXPECT_EQ(textos(), QStringList{s("Salve as alterações na NFS-e antes de EMITIR.")});
    ASSERT_TRUE(p.Salva());
    const int k = p.CodRps();
    banco.Sql(s("UPDATE TAB_RPS_SIAPPA SET CM_NFSE_DET_COD_VAL = 'AAAA', CM_SITU_RPS = 'EM', CM_DAT_EMI = CURRENT_DATE "
                "WHERE CM_COD_RPS_SIAPPA = ?"),
              {k});

    // The list: the grid's menu changes the state only with the support password.
    TFrmCtrNFSeSIAPPA ctr(*banco.dm, nullptr, &caixas);
    ctr.Filtra();
    ASSERT_EQ(ctr.wwDBGrid1->rowCount(), 1);
    ctr.wwDBGrid1->setCurrentCell(0, 0);
    QStringList entradas;
    QAction* preparado = nullptr;
    for (QAction* a : ctr.wwDBGrid1->actions())
        for (QAction* b : a->menu()->actions())
            if (b->menu())
                for (QAction* c : b->menu()->actions()) {
                    entradas << c->text();
                    if (c->text() == s("Preparado"))
                        preparado = c;
                }
    EXPECT_EQ(entradas, QStringList{s("Preparado")});
    ASSERT_NE(preparado, nullptr);
    banco.msg.senhasInt = {[](const QString&) { return s("ERRADA12"); }};
    preparado->trigger();
    EXPECT_EQ(linha(k).value(s("CM_SITU_RPS")).toString(), s("EM"));
    const QString segredo = s("segredo do suporte siappa");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    preparado->trigger();
    EXPECT_EQ(linha(k).value(s("CM_SITU_RPS")).toString(), s("PR"));
    QSqlQuery log(banco.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), s("MODO ADM ALTEROU STATUS NFSE SIAPPA PARA:PR CodPK:") + QString::number(k));

    // Printing and cancelling a row that is not issued: the notice only.
    banco.msg.ditas.clear();
    ctr.BtnImprimirClick();
    ctr.BtnCancelarClick();
    EXPECT_EQ(textos(), (QStringList{s("Função disponível apenas para NFS-e emitidas."), s("Função disponível apenas para NFS-e emitidas.")}));

    banco.msg.respostas = {true};
    ASSERT_TRUE(p.ExcluirRPS());
    EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_RPS_SIAPPA")).toInt(), 0);
    TPrepNFSeSiappa q(*banco.dm, caixas, &banco.msg);
    const int k2 = rps(q, kOrdem);
    EXPECT_EQ(q.Cliente().PreNotaPara(k2).value(s("CODVALIDACAO")).toString(), s("AAAA"));
}

// The taker's register before an emission: one notice of what is missing, in the checks' order;
// a document of the wrong length or digits stops at once. Nothing is sent either way.
TEST_F(Siappa, TomadorIncompletoNadaEnviado)
{
    configura();
    carrega({{1, "AAAA"}});
    const struct {
        const char* nome;
        const char* sql;
        const char* aviso;
    } casos[] = {
        {"sem tipo, bairro e CEP", "CM_TIP_END = '', CM_BAI_CLI = '', CM_CEP_CLI = ''",
         "Necessário informar/corrigir os seguintes dados do Cliente.\r- Tipo de entereço\r- Bairro\r- CEP\r"},
        {"CPF de 10", "CM_CNPJ_CLI = '1234567890'", "Tomador: CPF/CNPJ inválido (1234567890)."},
        {"13 digitos", "CM_CNPJ_CLI = '4567890100017'", "Tomador: CPF/CNPJ inválido (4567890100017)."},
        {"CNPJ errado", "CM_CNPJ_CLI = '45678901000176', CM_BAI_CLI = ''", "Tomador: CPF/CNPJ inválido (45678901000176)."},
        {"CNPJ alfanumérico", "CM_CNPJ_CLI = '12ABC34501DE35'",
         "O CNPJ 12.ABC.345/01DE-35 do tomador tem letras (CNPJ alfanumérico), e o leiaute de NFS-e do município aceita só "
         "números no CNPJ: a NFS-e não pode ser emitida com ele."},
    };
    TServicoSiappa servico({{"gera", geraEmitida()}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_TIP_END = 'R', CM_BAI_CLI = 'CENTRO', "
                    "CM_CEP_CLI = '45600000' WHERE CM_COD_CLI = ?"),
                  {FixturaNFe::kClienteOrdem});
        banco.Sql(s("UPDATE TAB_CAD_CLI SET ") + s(c.sql) + s(" WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
        TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
        const int k = rps(p, kOrdem);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        p.Emitir();
        EXPECT_EQ(textos().value(1), s(c.aviso));
        EXPECT_EQ(linha(k).value(s("CM_SITU_RPS")).toString(), s("PR"));
        EXPECT_TRUE(linha(k).value(s("CM_NFSE_DET_COD_VAL")).toString().isEmpty());
    }
    EXPECT_TRUE(servico.Pedidos().isEmpty());
}

// Two stations send at once to a slow service whose reply does not come before they give up:
// each RPS the service may hold stays sent with its pre-note reserved (never given back to be
// corrected), the text says so, and the row is not edited until it is consulted.
TEST_F(Siappa, RespostaQueNaoChegaDeixaEnviado)
{
    configura();
    carrega({{1, "AAAA"}, {2, "BBBB"}, {3, "CCCC"}});
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 800);
    int k[2];
    for (int i = 0; i < 2; ++i) {
        TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
        k[i] = rps(p, i == 0 ? kOrdem : kOrdem2);
    }
    TServicoSiappa servico({});
    servico.servidor->Responde("/issqn_itabuna/servlet/com.issqnwebev3v2.aws_gera_nfse_x_pnfse", {200, geraEmitida(), "text/xml; charset=utf-8", 3000});
    QStringList ditas[2];
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        TMensagensRoteiro msg;
        msg.respostas = {true, true}; // emit, the plain-http password
        TCaixasSiappa cx;
        TPrepNFSeSiappa p(dm, cx, &msg);
        p.Carrega(k[e]);
        p.Emitir();
        ditas[e] = msg.Textos();
    });
    for (const auto& e : erros)
        EXPECT_EQ(e, "");
    const int recebidos = servico.Pedidos().size();
    EXPECT_GE(recebidos, 1);
    int enviados = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap r = linha(k[i]);
        const QString situ = r.value(s("CM_SITU_RPS")).toString().trimmed();
        const QString texto = ditas[i].join(s("\n"));
        EXPECT_NE(situ, s("EM"));
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == s("EV")) << texto.toStdString();
        if (situ != s("EV"))
            continue;
        ++enviados;
        EXPECT_FALSE(texto.contains(s("Verifique o preenchimento"))) << texto.toStdString();
        EXPECT_FALSE(r.value(s("CM_NFSE_DET_COD_VAL")).toString().trimmed().isEmpty()); // its pre-note kept for the consult
        TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
        p.Carrega(k[i]);
        banco.msg.ditas.clear();
        p.Altera(s("CM_DESC_DET"), s("ALTERADO"));
        EXPECT_FALSE(p.Salva());
        EXPECT_NE(linha(k[i]).value(s("CM_DESC_DET")).toString(), s("ALTERADO"));
        EXPECT_TRUE(banco.msg.Textos().contains(DesfechoEnvioNFSe::kNaoAltera)) << banco.msg.Textos().join('\n').toStdString();
    }
    // Every request the service read is a row left sent.
    EXPECT_GE(enviados, recebidos);
}

// Siappa's layout has no discount: an order of 150,00 of services and 150,00 of parts, 10,00 off its
// services and 20,00 off the whole, makes an RPS of what is paid for the services, 150,00 less
// 10,00 and their share (10,00) of the general discount: 130,00.
TEST_F(Siappa, RpsDoQueSePagaPelosServicos)
{
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_VAL_SVS = 150, CM_DES_SV = 10, CM_VAL_PCS = 150, CM_DES_PC = 0, CM_VAL_DES = 20 WHERE CM_COD_OS = ?"),
              {kOrdem});
    TPrepNFSeSiappa p(*banco.dm, caixas, &banco.msg);
    const int k = rps(p, kOrdem);
    ASSERT_GT(k, 0);
    EXPECT_DOUBLE_EQ(linha(k).value(s("CM_VAL_BRUTO")).toDouble(), 130.0);
}
