// The Betha and Ginfes families: the helpers and figures, the request builders against golden
// files, the reply readers, and the road of an RPS from the order to "EM" against the loopback
// provider, with its lote situations, a lost reply, bad input and two stations (a send still on its
// way at one while the other consults).
#include "FixturaBetha.h"

#include "core/SituacaoRps.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "fiscal/nfse/BethaCfg.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "core/Instalacao.h"
#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/AssinaturasPostadas.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "support/RelogioDoProcesso.h"
#include "support/SchemasPublicados.h"

#include <QFile>

#include <QDate>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

using namespace FamiliaBetha;
using namespace RespostasBetha;

namespace {

QString golden(const char* nome)
{
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/nfsebetha/") + s(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The schemas the providers publish, never the program's copy.
QString schemas() { return SchemasNFSePublicados() + QLatin1Char('/'); }

TRpsBetha rpsExemplo()
{
    TRpsBetha r;
    r.sIdRPS = GeraIdRPS(s("4205407"), s("15"), s("11.222.333/0001-44"), s("14122026"));
    r.sNumRPS = s("15");
    r.sSerie = s("A1");
    r.sTipoRPS = s("1");
    r.sEmissao = s("2026-12-14T10:20:30");
    r.sNatOpe = s("1");
    r.sOpcSimples = s("2");
    r.sIncentCult = s("2");
    r.sRegEspTrib = s("2");
    r.sIssRet = s("2");
    r.sItemListaServico = s("1401");
    r.sDiscriminacao = s("TROCA DE OLEO <5W30> & FILTRO");
    r.sCodMun = s("4205407");
    r.sCpfCnpjCli = s("11144477735");
    r.sRazSocCli = s("JOSÉ DA CONCEIÇÃO \"ZÉ\"");
    r.sEndCli = s(" RUA A ");
    r.sNumEndCli = s("10");
    r.sCompleCli = s("   ");
    r.sBaiCli = s("CENTRO");
    r.sCodMunCli = s("4205407");
    r.sUFCli = s("SC");
    r.sCEPCli = s("88000000");
    r.sTelefone = s("4833334444");
    r.sEmail = s("ze@exemplo.com.br");
    r.dValorSV = 1234.5;
    r.dPis = 8.02;
    r.dBcCalc = 1234.5;
    r.dAliquota = 5;
    r.dIss = 61.73;
    r.dValLiqNFSe = 1226.48;
    return r;
}

} // namespace

// The figures and the family helpers, one table.
TEST(FamiliaBetha, Figuras)
{
    EXPECT_EQ(Texto::ValorParaNFSe(1234.5), s("1234.50"));
    EXPECT_EQ(AliquotaParaNFSe(5.0 / 100), s("0.0500"));
    EXPECT_EQ(TPrepNFSeBetha::PrimeiroLoteBetha(QDate(2026, 12, 14)), 1412261);
    EXPECT_EQ(TPrepNFSeBetha::PrimeiroLoteBetha(QDate(2027, 3, 5)), 503271);
    EXPECT_EQ(TPrepNFSeBetha::LoteGinfes(QDate(2027, 3, 5), 0), s("0503271"));
    EXPECT_EQ(TPrepNFSeBetha::LoteGinfes(QDate(2026, 12, 14), 3), s("1412264"));
    // SigCorp's values keep their cents: the note's amount is what was charged.
    for (const auto& [v, txt] : std::initializer_list<std::pair<double, const char*>>{
             {1234.56, "1234,56"}, {15, "15,00"}, {0.04, "0,04"}, {2.79, "2,79"}, {1000000.1, "1000000,10"}})
        EXPECT_EQ(Texto::ValorParaNFSeSigCorp(v), s(txt)) << v;
    EXPECT_EQ(FamiliaBetha::TrataTexto(s("12"), true, true, false, 5), s("00012"));
    EXPECT_EQ(FamiliaBetha::TrataTexto(s("123456"), true, true, false, 5), s("12345"));
    EXPECT_EQ(GeraIdRPS(s("4205407"), s("15"), s("11222333000144"), s("14122026")),
              s("RPS420540700000000000001511222333000144") + s("14122026"));
    const struct {
        const char* no;
        const char* xml;
        const char* valor;
    } nos[] = {{"Numero", "<a><Numero>12</Numero></a>", "12"},
               {"Numero", "<a><Numero x=\"1\">12</Numero></a>", ""},
               {"Numero", "", "N/A"},
               {"Numero", "<a><b>7</b></a>", ""}};
    for (const auto& n : nos)
        EXPECT_EQ(FamiliaBetha::DevolveValorNode(s(n.no), s(n.xml)), s(n.valor)) << n.xml;
    EXPECT_EQ(TextoSituacaoLote(s("1")), s("1 – Não Recebido"));
    EXPECT_EQ(TextoSituacaoLote(s("4")), s("4 – Processado com Sucesso"));
    EXPECT_EQ(TextoSituacaoLote(s("9")), s("9"));
    EXPECT_EQ(RemoveAcentosXML(s("AÇÃO àè")), s("ACAO aè"));
    EXPECT_FALSE(TCfgNFSeBetha::Vencido(QDate(2026, 12, 30), QDate(2026, 12, 30)));
    EXPECT_TRUE(TCfgNFSeBetha::Vencido(QDate(2026, 12, 29), QDate(2026, 12, 30)));
}

// Escaped once where the element is built, unescaped one level: the text comes back as it was.
TEST(FamiliaBetha, EscapaUmaVezDesescapaUmNivel)
{
    for (const char* t : {"A<B>&C\"D'E", "&amp;lt;", "sem nada", "&#60;"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Desescapa(Escapa(s(t))), s(t));
    }
    EXPECT_EQ(Desescapa(s("&amp;lt;")), s("&lt;"));
    EXPECT_EQ(Desescapa(s("x&#233;y &quot;")), s("xéy \""));
    EXPECT_EQ(Elemento(s("Razao"), s("A<B")), s("<Razao>A&lt;B</Razao>"));
}

// The request builders against their golden files: Betha leaves zero values and a blank
// complement out; Ginfes writes every value and no complement or contact.
TEST(FamiliaBetha, RpsContraArquivosDeReferencia)
{
    const TRpsBetha r = rpsExemplo();
    const QString betha = XmlRpsBetha(r, s("11222333000144"), s("24680"));
    EXPECT_EQ(betha, golden("rps_betha.xml"));
    EXPECT_EQ(ValidaXmllint(betha.toUtf8(), {}), QString());
    const QString ginfes = XmlRpsGinfes(r, s("11222333000144"), s("24680"), s("http://www.ginfes.com.br/tipos_v03.xsd"));
    EXPECT_EQ(ginfes, golden("rps_ginfes.xml"));
    TRpsBetha especial = r;
    especial.bRegEspecial = true;
    especial.sCNAE = s("3");
    especial.sCpfCnpjCli = s("45678901000175");
    especial.sCodTribMun = s("0101");
    const QString e = XmlRpsBetha(especial, s("11222333000144"), s("24680"));
    EXPECT_TRUE(e.contains(s("<RegimeEspecialTributacao>3</RegimeEspecialTributacao>")));
    EXPECT_TRUE(e.contains(s("<Cnpj>45678901000175</Cnpj></CpfCnpj>")));
    EXPECT_TRUE(e.contains(s("<CodigoTributacaoMunicipio>0101</CodigoTributacaoMunicipio>")));
}

// The taker's contact as the customer's register holds it: Betha's schema takes a telephone of 8 to
// 11 digits and one e-mail address, and refuses the whole RPS over any other; what it would refuse
// is left out (the contact is optional), a country code dropped, the first of several addresses sent.
TEST(FamiliaBetha, ContatoDoTomadorComoOSchemaAceita)
{
    const struct {
        const char* telefone;
        const char* email;
        const char* contato;
    } casos[] = {
        {"4833334444", "ze@exemplo.com.br", "<Contato><Telefone>4833334444</Telefone><Email>ze@exemplo.com.br</Email></Contato>"},
        {"+5548999998888", "", "<Contato><Telefone>48999998888</Telefone></Contato>"},
        {"3334444", "ze@exemplo.com.br", "<Contato><Email>ze@exemplo.com.br</Email></Contato>"},
        {"RAMAL12", "a@x.com.br; b@y.com", "<Contato><Email>a@x.com.br</Email></Contato>"},
        {"", "sem-arroba", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.telefone) + " / " + c.email);
        TRpsBetha r = rpsExemplo();
        r.sTelefone = s(c.telefone);
        r.sEmail = s(c.email);
        const QString x = XmlRpsBetha(r, s("11222333000144"), s("24680"));
        const qsizetype ini = x.indexOf(s("<Contato>")), fim = x.indexOf(s("</Contato>"));
        EXPECT_EQ(ini < 0 ? QString() : x.mid(ini, fim + 10 - ini), s(c.contato));
    }
}

// The reply readers: messages numbered with their labels, the lote situation, an issued note.
TEST(FamiliaBetha, LeituraDasRespostas)
{
    const QString duas = s("<ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Um</Mensagem></MensagemRetorno>"
                           "<MensagemRetorno><Codigo>E2</Codigo><Mensagem>Dois</Mensagem><Correcao>Faça</Correcao>"
                           "</MensagemRetorno></ListaMensagemRetorno>");
    EXPECT_EQ(ListaMensagens(duas, true), (QStringList{s("Mensagem de Retorno [1]"), s("  Codigo: E1"), s("  Mensagem: Um"),
                                                       s("Mensagem de Retorno [2]"), s("  Codigo: E2"), s("  Mensagem: Dois"),
                                                       s("  Correcao: Faça")}));
    EXPECT_EQ(ListaMensagens(duas, false).at(1), s("Codigo: E1"));
    EXPECT_TRUE(ListaMensagens(s("<Protocolo>1</Protocolo>"), true).isEmpty());
}

namespace {

class Betha : public TFixturaBetha {
protected:
    Betha() : TFixturaBetha(false) {}
};

class Ginfes : public TFixturaBetha {
protected:
    Ginfes() : TFixturaBetha(true) {}
};

} // namespace

// The new RPS of an order: the figures, in cents.
TEST_F(Betha, NovoRpsComOsValoresDaOrdem)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_SV")).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_PIS")).toDouble(), 6.50);
    EXPECT_DOUBLE_EQ(r.value(s("CM_BC_CALC")).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_ISS")).toDouble(), 20.00);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 993.50);
    EXPECT_TRUE(r.value(s("CM_DISCR_SV")).toString().startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ")));
    EXPECT_TRUE(r.value(s("CM_NUM_RPS")).toString().isEmpty());
}

// From 2027-01-01 the PIS and COFINS no longer exist: the settings' rates withhold nothing and
// the net is the whole service.
// An order without a vehicle: its description has no empty vehicle line.
TEST_F(Betha, DescricaoDeOrdemSemVeiculo)
{
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_VEC = '', CM_PLC_VEC = '' WHERE CM_COD_OS = ?"), {kOrdemBetha});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const QString d = Rps(RpsSalvo(prep, kOrdemBetha)).value(s("CM_DISCR_SV")).toString();
    EXPECT_TRUE(d.startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: "))) << d.toStdString();
    EXPECT_FALSE(d.contains(s("VEICULO:")) || d.contains(s("PLACA:"))) << d.toStdString();
}

TEST_F(Betha, DesdeAExtincaoNenhumPisNemCofinsRetido)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const QVariantMap r = Rps(RpsSalvo(prep, kOrdemBetha));
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_SV")).toDouble(), 1000.00);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_PIS")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_COFINS")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(r.value(s("CM_VAL_LIQ_NFSE")).toDouble(), 1000.00);
}

// A rate typed over the settings' 2 % is the note's: the ISS sent is the base at that rate, as
// typed, after "Recalcular", and read back from the saved row.
TEST_F(Betha, AliquotaDigitadaEADaNota)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    ASSERT_TRUE(prep.Carrega(rps));
    prep.Altera(s("CM_ALQ_SV"), 3.0);
    for (const char* momento : {"digitada", "recalculada", "gravada"}) {
        SCOPED_TRACE(momento);
        if (qstrcmp(momento, "recalculada") == 0)
            prep.RecalcRPS();
        if (qstrcmp(momento, "gravada") == 0) {
            ASSERT_TRUE(prep.Salva());
            ASSERT_TRUE(prep.Carrega(rps));
        }
        const auto v = prep.ValoresEnvio(s("2026-12-14"));
        EXPECT_DOUBLE_EQ(v.dAliquota, 3.0);
        EXPECT_DOUBLE_EQ(v.dBcCalc, 1000.00);
        EXPECT_DOUBLE_EQ(v.dIss, 30.00);
    }
}

// The description goes without ":" and without gluing the words it parted.
TEST_F(Betha, DoisPontosDaDescricaoSeparamAsPalavras)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    ASSERT_TRUE(prep.Carrega(rps));
    prep.Altera(s("CM_DISCR_SV"), s("VEICULO: GOL PLACA:ABC1D23\rKM : 5000"));
    EXPECT_EQ(prep.ValoresEnvio(s("2026-12-14")).sDiscriminacao, s("VEICULO GOL PLACA ABC1D23, KM 5000"));
}

// The road: "Emitir" numbers, sends the signed lote (valid, both signatures verifying), consults
// the lote ("4") and the RPS, and the row holds "EM", the note's number, address and XML. A
// second "Emitir" sends nothing again.
TEST_F(Betha, EmitirAteEmitida)
{
    Fila("recepcionarLoteRps", {{200, Envelope(LoteAceito())}});
    Fila("consultarSituacaoLoteRps", {{200, Envelope(Situacao("4"))}});
    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("89", "https://e-gov.betha.com.br/nota?id=89&amp;c=AB12"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    QString url;
    const int rps = RpsSalvo(prep, kOrdemBetha);
    prep.Cliente().MostraPagina = [&](const QString& u) {
        url = u;
        return true;
    };
    banco.msg.respostas = {true, true}; // emit, then print
    prep.Emitir();
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 89);
    EXPECT_EQ(r.value(s("CM_NUM_PROT")).toString(), s("PROT-77"));
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), s("1"));
    EXPECT_EQ(r.value(s("CM_NUM_LOTE")).toString(), QString::number(TPrepNFSeBetha::PrimeiroLoteBetha(banco.dm->DataServidor())));
    EXPECT_EQ(r.value(s("CM_URL_NFSE")).toString(), s("https://e-gov.betha.com.br/nota?id=89&c=AB12"));
    EXPECT_EQ(url, s("https://e-gov.betha.com.br/nota?id=89&c=AB12"));
    EXPECT_TRUE(r.value(s("CM_XML_NFSE")).toString().contains(s("<Numero>89</Numero>")));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_BETHA")).toInt(), 1);
    ASSERT_EQ(Pedidos("recepcionarLoteRps"), 1);
    EXPECT_EQ(caixas.progresso.first(), s("ENVIANDO LOTE RPS"));
    ASSERT_GE(caixas.retornos.size(), 3);
    EXPECT_EQ(caixas.retornos.at(1).paineis.at(2), s("Situação do Lote: 4 – Processado com Sucesso"));

    // The lote as sent: valid against the provider's schema, and both signatures hold in the very
    // envelope the provider received (inline, its namespaces in their digests).
    const QByteArray pedido = PedidosDe("recepcionarLoteRps").first().corpo;
    const qsizetype ini = pedido.indexOf("<e:EnviarLoteRpsEnvio");
    const qsizetype fim = pedido.indexOf("</e:EnviarLoteRpsEnvio>") + 23;
    const QByteArray lote = pedido.mid(ini, fim - ini);
    EXPECT_EQ(ValidaXmllint(lote, schemas() + s("BETHA/servico_enviar_lote_rps_envio_v01.xsd")), QString());
    EXPECT_EQ(AssinaturasPostadasDizem(pedido), QString());
    EXPECT_EQ(AssinaturasPostadas(pedido), 2);
    EXPECT_TRUE(lote.contains("<RazaoSocial>ACAO  FILHOS LTDA</RazaoSocial>"));
    // Sent with the company's certificate.
    EXPECT_TRUE(PedidosDe("recepcionarLoteRps").first().clienteCN.contains(s("11222333000181")));

    // Issued: "Emitir" consults and offers the print only.
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 1);
    EXPECT_EQ(Pedidos("consultarNfsePorRps"), 2);
    EXPECT_EQ(Textos(banco.msg), QStringList{s("Deseja visualizar/imprimir a NFS-e agora?")});
}

// A lote already sent: each situation of the consult, as the preparation acts on it.
TEST_F(Betha, SituacoesDoLote)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    const struct {
        const char* situacao;
        const char* estado;
        const char* aviso;
    } casos[] = {{"1", "PR", "Lote voltou a ficar preparado. Envie novamente."},
                 {"2", "EV", "Lote em processamento. Aguarde alguns instantes e clique em emitir novamente."},
                 {"3", "PR", "Lote possui erros. Corrigir e enviar novamente."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.situacao);
        banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EV', CM_NUM_PROT = 'P9', CM_NUM_RPS = '7' WHERE CM_COD_RPS_BETHA = ?"), {rps});
        prep.Carrega(rps);
        Fila("consultarSituacaoLoteRps", {{200, Envelope(Situacao(c.situacao))}});
        banco.msg.ditas.clear();
        prep.Emitir();
        EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s(c.estado));
        EXPECT_EQ(Textos(banco.msg).value(0), s(c.aviso));
    }
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);
}

// An RPS that still withholds PIS or COFINS (made before their extinction, or typed in) does not
// go on a day from it: the notice asks for Recalcular and nothing is numbered nor sent. On a day
// before it the same RPS goes.
TEST_F(Betha, RpsComPisOuCofinsNaoSaiDesdeAExtincao)
{
    // The send's day is the server's: after the extinction.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    Fila("recepcionarLoteRps", {{200, Envelope(LoteRecusado("E160", "Campo invalido"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    const struct {
        const char* caso;
        QDate dia;
        const char* pis;
        const char* cofins;
        bool bSai;
    } casos[] = {
        {"PIS, desde a extinção", QDate(2027, 1, 4), "6.50", "0", false},
        {"COFINS, desde a extinção", QDate(2027, 1, 4), "0", "30", false},
        {"nenhum, desde a extinção", QDate(2027, 1, 4), "0", "0", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'PR', CM_NUM_RPS = NULL, CM_DAT_EMI = ?, CM_VAL_PIS = %1, CM_VAL_COFINS = %2 "
                    "WHERE CM_COD_RPS_BETHA = ?")
                      .arg(QLatin1String(c.pis), QLatin1String(c.cofins)),
                  {c.dia, rps});
        ASSERT_TRUE(prep.Carrega(rps));
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        EXPECT_EQ(Rps(rps).value(s("CM_NUM_RPS")).toString().isEmpty(), !c.bSai);
        EXPECT_EQ(Textos(banco.msg).join(s("|")).contains(s("Recalcular")), !c.bSai) << Textos(banco.msg).join(s(" | ")).toStdString();
    }
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 1);
}

// The note is dated at its send: an RPS numbered on the last day of the PIS, whose send did not go
// through, is refused when sent after the extinction still withholding it, and "Recalcular" on the
// send's day takes the PIS off, so it goes.
TEST_F(Betha, RpsNumeradoAntesDaExtincaoSegueODiaDoEnvio)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    Fila("recepcionarLoteRps", {{200, Envelope(LoteRecusado("E160", "Campo invalido"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'PR', CM_NUM_RPS = '7', CM_NUM_LOTE = '3112261', CM_DAT_EMI = ?, "
                "CM_VAL_PIS = 6.50, CM_VAL_LIQ_NFSE = CM_VAL_SV - 6.50 WHERE CM_COD_RPS_BETHA = ?"),
              {QDate(2026, 12, 31), rps});
    ASSERT_TRUE(prep.Carrega(rps));
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Textos(banco.msg).join(s("|")).contains(s("Recalcular"))) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);
    banco.msg.respostas = {true};
    prep.RecalcRPS();
    ASSERT_TRUE(prep.Salva()) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(Rps(rps).value(s("CM_VAL_PIS")).toDouble(), 0.0);
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 1) << Textos(banco.msg).join(s(" | ")).toStdString();
}

// An order cancelled after its RPS was prepared: nothing is numbered nor sent, the order named.
TEST_F(Betha, OrdemCanceladaNaoSai)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = ?"), {kOrdemBetha});
    ASSERT_TRUE(prep.Carrega(rps));
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_RPS")).toString().isEmpty());
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_TRUE(Textos(banco.msg).join(s("|")).contains(s("deste RPS está CANCELADA"))) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);
}

// A refused lote gives the RPS back ("PR", numbered), lists the provider's messages and says so;
// the next send keeps its number.
TEST_F(Betha, LoteRecusadoVoltaAPreparado)
{
    Fila("recepcionarLoteRps", {{200, Envelope(LoteRecusado("E160", "Campo invalido"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_RPS")).toString(), s("1"));
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.first().paineis.value(0), s("Falha no envio do lote"));
    EXPECT_EQ(caixas.retornos.first().paineis.value(2), s("  Codigo: E160"));
    EXPECT_TRUE(Textos(banco.msg).contains(s("Não foi possível fazer o ENVIO DE LOTE.")));
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_RPS")).toString(), s("1"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_BETHA")).toInt(), 1);
}

// A reply lost after the lote went out keeps "EV" without protocol; the next "Emitir" consults
// by the RPS before anything is sent again.
TEST_F(Betha, TempoEsgotadoConsultaAntesDeReenviar)
{
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    TServidorSoap::Resposta segura;
    segura.segura = true;
    Fila("recepcionarLoteRps", {segura});
    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("90", "https://e-gov.betha.com.br/nota?id=90"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_PROT")).toString().isEmpty());
    banco.msg.respostas = {true, false}; // consult by the RPS, no print
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_NFSE")).toInt(), 90);
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 1);
}

// A note whose number does not read keeps its state, link and XML, with a warning; a link that is
// no web address is not kept.
TEST_F(Betha, NumeroQueNaoConverteGuardaOResto)
{
    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("A-1", "file:///etc/passwd"))}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EV', CM_NUM_RPS = '3' WHERE CM_COD_RPS_BETHA = ?"), {rps});
    prep.Carrega(rps);
    banco.msg.respostas = {true, true};
    prep.Emitir();
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_TRUE(r.value(s("CM_NUM_NFSE")).isNull());
    EXPECT_TRUE(r.value(s("CM_URL_NFSE")).toString().isEmpty());
    EXPECT_TRUE(r.value(s("CM_XML_NFSE")).toString().contains(s("A-1")));
    EXPECT_TRUE(Textos(banco.msg).join(s("|")).contains(s("não pôde ser lido")));
    EXPECT_TRUE(Textos(banco.msg).contains(s("Nota sem URL para impressão. Faça a consulta da nota no site da prefeitura!")));
}

// "Excluir RPS" of the window: an RPS another station took for its send stays; an issued one goes
// and its note is kept with its XML.
TEST_F(Betha, ExcluirRpsEmEnvioFicaEmitidoGuardaANota)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    ASSERT_TRUE(MudancaRpsNFSe::Grava(banco.dm->DBAUTO(), TabelasRpsNFSe::kBetha, rps,
                                      MudancaRpsNFSe::Transicao(TabelasRpsNFSe::kBetha, TTransicaoRpsNFSe::Toma)));
    banco.msg.respostas = {true};
    EXPECT_FALSE(prep.ExcluirRPS());
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));

    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = 89, CM_XML_NFSE = ? WHERE CM_COD_RPS_BETHA = ?"),
              {s("<Nfse><Numero>89</Numero></Nfse>"), rps});
    prep.Carrega(rps);
    banco.msg.respostas = {true};
    EXPECT_TRUE(prep.ExcluirRPS());
    EXPECT_TRUE(Rps(rps).isEmpty());
    const QVariantMap g = banco.Linha(s("SELECT * FROM TAB_RPS_NFSE_EXC WHERE CM_TAB_RPS = 'TAB_RPS_BETHA' AND CM_COD_RPS = ?"), {rps});
    EXPECT_EQ(g.value("CM_XML").toByteArray(), QByteArray("<Nfse><Numero>89</Numero></Nfse>"));
    EXPECT_EQ(g.value("CM_NUM_NFSE").toString(), s("89"));
}

// A consult that finds the note cancelled stores "CA" even on an issued row; "Emitir" on it never
// sends, and the cancel of the list confirms with the provider.
TEST_F(Betha, CanceladaNuncaReenviada)
{
    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("89", "https://x.betha.com.br/n", true))}});
    Fila("cancelarNfse", {{200, Envelope(CancelamentoAceito())}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EM', CM_NUM_RPS = '3', CM_NUM_NFSE = 89 WHERE CM_COD_RPS_BETHA = ?"), {rps});
    prep.Carrega(rps);
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("CA"));
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Textos(banco.msg), (QStringList{s("Essa NFS-e está cancelada. Deseja consultar a situação novamente?"),
                                              s("A NFS-e está cancelada.")}));
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);

    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EM' WHERE CM_COD_RPS_BETHA = ?"), {rps});
    EXPECT_TRUE(prep.Cliente().CancelarNFSe(s("89"), s("3")));
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("CA"));
    const QByteArray pedido = PedidosDe("cancelarNfse").first().corpo;
    const qsizetype ini = pedido.indexOf("<e:CancelarNfseEnvio");
    const QByteArray canc = pedido.mid(ini, pedido.indexOf("</e:CancelarNfseEnvio>") + 22 - ini);
    EXPECT_EQ(ValidaXmllint(canc, schemas() + s("BETHA/servico_cancelar_nfse_envio_v01.xsd")), QString());
    EXPECT_EQ(AssinaturasPostadasDizem(pedido), QString());
    EXPECT_EQ(AssinaturasPostadas(pedido), 1);
}

// Bad input: nothing numbered, nothing sent.
TEST_F(Betha, EntradaRuim)
{
    const struct {
        const char* coluna;
        const char* valor;
        const char* aviso;
    } casos[] = {{"CM_CNPJ_CLI", "1234567890123", "Tomador: CPF/CNPJ inválido (1234567890123)."},
                 {"CM_RAZ_SOC", "OFICINA <B>", "Necessário informar/corrigir os seguintes dados do Cliente.\r"
                                              "- Razão Social/Nome (sem os caracteres < e >)\r"},
                 {"CM_END_CLI", "", "Necessário informar/corrigir os seguintes dados do Cliente.\r- Endereço\r"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        banco.Sql(s("UPDATE TAB_CAD_CLI SET %1 = ? WHERE CM_COD_CLI = ?").arg(s(c.coluna)), {s(c.valor), FixturaNFe::kClienteOrdem});
        TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
        const int rps = RpsSalvo(prep, kOrdemBetha);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        EXPECT_EQ(Textos(banco.msg).value(1), s(c.aviso));
        EXPECT_TRUE(Rps(rps).value(s("CM_NUM_RPS")).toString().isEmpty());
        banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_RAZ_SOC = 'CLIENTE', CM_END_CLI = 'RUA A' "
                    "WHERE CM_COD_CLI = ?"),
                  {FixturaNFe::kClienteOrdem});
    }
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_BETHA")).toInt(), 0);
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);
    // An unsaved RPS is not sent.
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    prep.iCodOs = kOrdemBetha;
    prep.Abre(-1);
    banco.msg.ditas.clear();
    prep.Emitir();
    EXPECT_EQ(Textos(banco.msg), QStringList{s("Salve as alterações na NFS-e antes de EMITIR.")});
}

// Two stations: each RPS its own number and lote, and one RPS both press "Emitir" for goes once.
TEST_F(Betha, DuasEstacoes)
{
    Fila("recepcionarLoteRps", {{200, Envelope(LoteAceito())}});
    Fila("consultarSituacaoLoteRps", {{200, Envelope(Situacao("2"))}});
    int chaves[2];
    {
        TPrepNFSeBetha a(*banco.dm, caixas, false, &banco.msg), b(*banco.dm, caixas, false, &banco.msg);
        chaves[0] = RpsSalvo(a, kOrdemBetha);
        chaves[1] = RpsSalvo(b, kOrdemBetha2);
    }
    std::mutex m;
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasTeste cx;
        TPrepNFSeBetha prep(dm, cx, false, &msg);
        prep.Carrega(chaves[estacao]);
        prep.Emitir();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    const QVariantMap r0 = Rps(chaves[0]), r1 = Rps(chaves[1]);
    EXPECT_NE(r0.value(s("CM_NUM_RPS")).toString(), r1.value(s("CM_NUM_RPS")).toString());
    EXPECT_NE(r0.value(s("CM_NUM_LOTE")).toString(), r1.value(s("CM_NUM_LOTE")).toString());
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_BETHA")).toInt(), 2);

    // Both stations on one RPS: it is sent once.
    TPrepNFSeBetha c(*banco.dm, caixas, false, &banco.msg);
    const int uma = RpsSalvo(c, kOrdemBetha);
    const int antes = Pedidos("recepcionarLoteRps");
    EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasTeste cx;
        TPrepNFSeBetha prep(dm, cx, false, &msg);
        prep.Carrega(uma);
        prep.Emitir();
    });
    EXPECT_EQ(Pedidos("recepcionarLoteRps") - antes, 1);
}

// The Ginfes road: the version 3 messages escaped inside RecepcionarLoteRpsV3, every value
// present, valid against the schema and signed; the lote number the day as text.
TEST_F(Ginfes, EmitirAteEmitida)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    Fila("RecepcionarLoteRpsV3", {{200, LoteAceito()}});
    Fila("ConsultarSituacaoLoteRpsV3", {{200, Situacao("4")}});
    Fila("ConsultarNfsePorRpsV3", {{200, NotaEmitida("91", "https://homologacao.ginfes.com.br/nota?x=1")}});
    TPrepNFSeBetha prep(*banco.dm, caixas, true, &banco.msg);
    prep.dTotDesc = 10;
    const int rps = RpsSalvo(prep, kOrdemBetha);
    // Ginfes takes the order's services discount as the unconditional discount.
    EXPECT_DOUBLE_EQ(Rps(rps).value(s("CM_VAL_DES_INCOND")).toDouble(), 10.0);
    // The PIS withheld on what is paid, 990,00: 6,44.
    EXPECT_DOUBLE_EQ(Rps(rps).value(s("CM_VAL_LIQ_NFSE")).toDouble(), 983.56);
    // The ISS on the base the schema names (services less deductions and the unconditional
    // discount): 2 % of 990,00.
    EXPECT_DOUBLE_EQ(Rps(rps).value(s("CM_BC_CALC")).toDouble(), 990.0);
    EXPECT_DOUBLE_EQ(Rps(rps).value(s("CM_VAL_ISS")).toDouble(), 19.80);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    banco.msg.respostas = {true, false};
    prep.Emitir();
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 91);
    EXPECT_EQ(r.value(s("CM_NUM_LOTE")).toString(), TPrepNFSeBetha::LoteGinfes(banco.dm->DataServidor(), 0));
    const QByteArray corpo = PedidosDe("RecepcionarLoteRpsV3").first().corpo;
    EXPECT_TRUE(corpo.contains("<arg0>&lt;cabec:cabecalho"));
    EXPECT_TRUE(corpo.contains("&lt;tipos:ValorDeducoes&gt;0.00&lt;/tipos:ValorDeducoes&gt;"));
    EXPECT_EQ(PedidosDe("RecepcionarLoteRpsV3").first().cabecalhos.value("content-type"), "application/soap+xml; charset=utf-8");
    const qsizetype a1 = corpo.indexOf("<arg1>") + 6;
    const QByteArray msg = Desescapa(QString::fromUtf8(corpo.mid(a1, corpo.indexOf("</arg1>") - a1))).toUtf8();
    EXPECT_FALSE(msg.contains("Complemento"));
    EXPECT_FALSE(msg.contains("Contato"));
    // The discount that lowers the base and the net goes on the note beside them, where the
    // schema has it, so its figures add up for the provider and the taker.
    EXPECT_TRUE(msg.contains("<tipos:BaseCalculo>990.00</tipos:BaseCalculo>"));
    EXPECT_TRUE(msg.contains("<tipos:DescontoIncondicionado>10.00</tipos:DescontoIncondicionado>")) << msg.toStdString();
    EXPECT_FALSE(msg.contains("DescontoCondicionado"));
    EXPECT_EQ(ValidaXmllint(msg, schemas() + s("GINFES_V03/servico_enviar_lote_rps_envio_v03.xsd")), QString());
    EXPECT_EQ(VerificaXmlsec(msg, {s("http://www.ginfes.com.br/tipos_v03.xsd:InfRps"),
                                   s("http://www.ginfes.com.br/servico_enviar_lote_rps_envio_v03.xsd:LoteRps")}),
              QString());
    EXPECT_EQ(AssinaturasPostadasDizem(corpo), QString());
    EXPECT_EQ(AssinaturasPostadas(corpo), 2);
}

// Betha's reply schema of the consult by RPS gives the note bare, without CompNfse: it is issued.
TEST_F(Betha, NotaSemCompNfseNaConsultaPorRps)
{
    QByteArray nota = NotaEmitida("90", "https://e-gov.betha.com.br/nota?id=90");
    nota.replace("<CompNfse>", "").replace("</CompNfse><ListaMensagemRetorno/>", "");
    Fila("recepcionarLoteRps", {{200, Envelope(LoteAceito())}});
    Fila("consultarSituacaoLoteRps", {{200, Envelope(Situacao("4"))}});
    Fila("consultarNfsePorRps", {{200, Envelope(nota)}});
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    banco.msg.respostas = {true, false};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_NFSE")).toInt(), 90);
}

// Against the loopback Betha provider the stations benchmark runs (it numbers the notes and
// refuses an RPS sent twice): a lote whose reply is lost after the provider took it leaves "EV";
// the next "Emitir" consults by the RPS and stores the provider's note without sending again. An
// RPS put back to be sent again is refused by the provider and the row does not become a second note.
TEST_F(Betha, ProvedorRespostaPerdidaConsultaSemReenviar)
{
    TProvedorGinfes provedor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::Betha);
    provedor.PrimeiraNota(500);
    EmpresaNFSeFamilias::HostsBetha(provedor.Host());
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    const QByteArray envio = QByteArray(RespostasBetha::kCaminhoTeste) + "recepcionarLoteRps";

    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    const int rps = RpsSalvo(prep, kOrdemBetha);
    provedor.PerdeRespostas(1);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));
    ASSERT_EQ(provedor.Aceitos().size(), 1);

    banco.msg.ditas.clear();
    banco.msg.respostas = {true, false}; // consult by the RPS, no print
    prep.Emitir();
    QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toInt(), 500);
    EXPECT_EQ(provedor.Servidor().Atendidos(envio), 1);

    // A second RPS goes through at once, its own number, lote and note.
    TPrepNFSeBetha outra(*banco.dm, caixas, false, &banco.msg);
    outra.Cliente().MostraPagina = [](const QString&) { return true; };
    const int rps2 = RpsSalvo(outra, kOrdemBetha2);
    banco.msg.respostas = {true, false};
    outra.Emitir();
    const QVariantMap r2 = Rps(rps2);
    EXPECT_EQ(r2.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r2.value(s("CM_NUM_NFSE")).toInt(), 501);
    EXPECT_NE(r2.value(s("CM_NUM_RPS")).toString(), r.value(s("CM_NUM_RPS")).toString());
    EXPECT_NE(r2.value(s("CM_NUM_LOTE")).toString(), r.value(s("CM_NUM_LOTE")).toString());

    // Put back by hand to be sent again: the provider refuses it, nothing is issued twice.
    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'PR', CM_NUM_PROT = NULL WHERE CM_COD_RPS_BETHA = ?"), {rps});
    prep.Carrega(rps);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(provedor.Recusados().size(), 1);
    EXPECT_EQ(provedor.Aceitos().size(), 2);
    EXPECT_NE(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM"));
}

// A lost reply, then the stored RPS changed (as an older program, or the database by hand, could):
// the consult by the RPS records the provider's note only while the stored value and taker are
// those it was issued with; otherwise the row keeps "EV", nothing of the note is stored, and the
// user is told what differs. Two RPS sent at once keep the provider busy.
TEST_F(Betha, ConsultaSoRegistraOQueOProvedorEmitiu)
{
    TProvedorGinfes provedor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::Betha);
    provedor.PrimeiraNota(800);
    EmpresaNFSeFamilias::HostsBetha(provedor.Host());
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    banco.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (990, 'OUTRO TOMADOR', '11444777000161')"));
    const struct {
        const char* nome;
        const char* mudanca; // on the sent row, empty: none
        const char* diferenca;
    } casos[] = {
        {"os mesmos dados", "", nullptr},
        {"valor alterado", "UPDATE TAB_RPS_BETHA SET CM_VAL_SV = CM_VAL_SV + 250 WHERE CM_COD_RPS_BETHA = ?", "valor dos serviços"},
        {"tomador alterado", "UPDATE TAB_RPS_BETHA SET CM_COD_CLI = 990 WHERE CM_COD_RPS_BETHA = ?", "tomador (CNPJ/CPF)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        int rps[2];
        for (int i = 0; i < 2; ++i) {
            TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
            rps[i] = RpsSalvo(prep, i == 0 ? kOrdemBetha : kOrdemBetha2);
        }
        provedor.PerdeRespostas(2);
        const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
            TMensagensRoteiro msg;
            TCaixasTeste cx;
            TPrepNFSeBetha prep(dm, cx, false, &msg);
            msg.respostas = {true};
            prep.Carrega(rps[estacao]);
            prep.Emitir();
        });
        for (const std::string& e : erros)
            EXPECT_EQ(e, "");
        // An RPS the provider took (the other may have given up before it was read): left sent.
        const auto notaDe = [&](int i) {
            for (const TProvedorGinfes::Lote& l : provedor.Aceitos())
                if (l.rps.first().numero == Rps(i).value(s("CM_NUM_RPS")).toString().trimmed().toUtf8())
                    return l.rps.first().nfse;
            return QByteArray();
        };
        int k = -1;
        for (int i : rps)
            if (!notaDe(i).isEmpty()) {
                EXPECT_EQ(Rps(i).value(s("CM_SITU_RPS")).toString(), s("EV"));
                k = i;
            }
        ASSERT_GT(k, 0);
        const QByteArray nota = notaDe(k);
        if (*c.mudanca)
            banco.Sql(s(c.mudanca), {k});
        TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
        prep.Cliente().MostraPagina = [](const QString&) { return true; };
        prep.Carrega(k);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true, false}; // consult by the RPS, no print
        prep.Emitir();
        const QVariantMap r = Rps(k);
        const QString texto = Textos(banco.msg).join(s(" | "));
        if (!c.diferenca) {
            EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << texto.toStdString();
            EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toString(), QString::fromUtf8(nota));
        } else {
            EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EV")) << texto.toStdString();
            EXPECT_TRUE(r.value(s("CM_NUM_NFSE")).isNull());
            EXPECT_TRUE(r.value(s("CM_XML_NFSE")).toString().isEmpty());
            EXPECT_TRUE(texto.contains(s("tem dados diferentes dos gravados"))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(s(c.diferenca))) << texto.toStdString();
            EXPECT_FALSE(texto.contains(s("Envie novamente"))) << texto.toStdString();
        }
        // Never sent twice, whatever was left.
        EXPECT_TRUE(provedor.Recusados().isEmpty());
        // The next case from new RPS (new numbers: the counter goes on).
        banco.Sql(s("DELETE FROM TAB_RPS_BETHA"));
        banco.msg.ditas.clear();
    }
}

// Two stations on one RPS at the loopback Betha provider: while the first station's send is still
// on its way (the provider took it and has not answered), the second finds it sent without a
// protocol, and its consult cannot reach the busy provider: the RPS stays "EV" and is never sent
// twice. A consult the provider answers "unknown" puts an RPS back to "PR" only once its send's
// limit has passed.
TEST_F(Betha, EnvioEmCursoEmOutraEstacaoNaoVoltaAPreparado)
{
    TProvedorGinfes provedor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::Betha);
    provedor.PrimeiraNota(600);
    EmpresaNFSeFamilias::HostsBetha(provedor.Host());
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 3000);
    const QByteArray envio = QByteArray(RespostasBetha::kCaminhoTeste) + "recepcionarLoteRps";
    int rps = 0;
    {
        TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
        rps = RpsSalvo(prep, kOrdemBetha);
    }
    provedor.PerdeRespostas(1);
    QStringList textosB;
    QString situB;
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TMensagensRoteiro msg;
        TCaixasTeste cx;
        TPrepNFSeBetha prep(dm, cx, false, &msg);
        if (estacao == 0) { // sends; the provider takes it and holds its reply
            msg.respostas = {true};
            prep.Carrega(rps);
            prep.Emitir();
            return;
        }
        // the second station presses "Emitir" while that send is on its way
        for (int i = 0; i < 2000 && provedor.Aceitos().isEmpty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(provedor.Aceitos().size(), 1);
        Instalacao::GravaConfig(s("NFSe/TempoLimite"), 300);
        msg.respostas = {true}; // consult by the RPS
        prep.Carrega(rps);
        prep.Emitir();
        situB = prep.Texto(s("CM_SITU_RPS")).trimmed();
        textosB = Textos(msg);
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(situB, s("EV")) << textosB.join(s(" | ")).toStdString();
    EXPECT_FALSE(textosB.contains(s("O RPS não consta no provedor. Envie novamente.")));
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));

    // Once the send is over, the next "Emitir" finds the provider's note; it went once.
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 3000);
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    prep.Cliente().MostraPagina = [](const QString&) { return true; };
    prep.Carrega(rps);
    banco.msg.respostas = {true, false}; // consult by the RPS, no print
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_NFSE")).toInt(), 600);
    EXPECT_EQ(provedor.Servidor().Atendidos(envio), 1);
    EXPECT_TRUE(provedor.Recusados().isEmpty());

    // An RPS the provider answers it does not know: back to "PR" only after its send's limit.
    const struct {
        const char* limite;
        const char* situacao;
        const char* aviso;
    } casos[] = {
        {"DATEADD(MINUTE, 5, CURRENT_TIMESTAMP)", "EV",
         "O envio desse RPS pode ainda estar em andamento em outra estação. Aguarde alguns instantes e clique em emitir novamente."},
        {"DATEADD(MINUTE, -5, CURRENT_TIMESTAMP)", "PR", "O RPS não consta no provedor. Envie novamente."},
        {"NULL", "PR", "O RPS não consta no provedor. Envie novamente."}, // a send taken before limits were kept
    };
    const int outro = RpsSalvo(prep, kOrdemBetha2);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.limite);
        banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EV', CM_NUM_PROT = NULL, CM_NUM_RPS = '9999', CM_DAT_ENV_LIM = ")
                      + s(c.limite) + s(" WHERE CM_COD_RPS_BETHA = ?"),
                  {outro});
        prep.Carrega(outro);
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        prep.Emitir();
        EXPECT_EQ(Rps(outro).value(s("CM_SITU_RPS")).toString(), s(c.situacao));
        EXPECT_TRUE(Textos(banco.msg).contains(s(c.aviso))) << Textos(banco.msg).join(s(" | ")).toStdString();
    }
    EXPECT_EQ(provedor.Servidor().Atendidos(envio), 1);
}

// Another station records the note while this station's consult of the lote is on its way: the
// consult's late "in process" (sent) leaves the RPS issued.
TEST_F(Betha, AConsultaAtrasadaNaoDesfazAEmissaoDeOutraEstacao)
{
    TPrepNFSeBetha prep(*banco.dm, caixas, false, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemBetha);
    banco.Sql(s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EV', CM_NUM_PROT = 'P9', CM_NUM_RPS = '7' WHERE CM_COD_RPS_BETHA = ?"), {rps});
    prep.Carrega(rps);
    servidor.Responde(QByteArray(RespostasBetha::kCaminhoTeste) + "consultarSituacaoLoteRps", [&](const TServidorSoap::Pedido&) {
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TUnitOfWork u(dm.DBAUTO());
            ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_RPS_BETHA SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = 3001 WHERE CM_COD_RPS_BETHA = ?"), {rps});
            u.Confirma();
        });
        EXPECT_EQ(erros.front(), "");
        return TServidorSoap::Resposta{200, Envelope(Situacao("2"))};
    });
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_NFSE")).toInt(), 3001);
    EXPECT_EQ(Pedidos("recepcionarLoteRps"), 0);
}
