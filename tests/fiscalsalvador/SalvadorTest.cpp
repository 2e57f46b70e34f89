// Salvador's NFS-e: the batch as the city's schema asks (checked by xmllint, both signatures by
// xmlsec1), the preparation's values and numbers, and the roads against the loopback provider:
// accepted, refused, in process then done, a lost reply consulted before any resend, bad input,
// two stations.
#include "FixturaSalvador.h"
#include "support/RelogioDoProcesso.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "support/AssinaturasPostadas.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/RelogioDoProcesso.h"
#include "support/ProvedorGinfes.h"
#include "support/XmlFerramentas.h"

#include <QDate>

using namespace RespostasSalvador;

namespace {

using Salvador = TFixturaSalvador;

TRpsSalvador rpsExemplo()
{
    TRpsSalvador r;
    r.sNumLote = s("101271");
    r.sNumRps = s("7");
    r.sSerie = s("A1");
    r.sTipo = s("1");
    r.sEmissao = s("2027-01-01T10:00:00");
    r.sNatOpe = s("1");
    r.sOpcSimples = s("2");
    r.sIncentCult = s("2");
    r.sIssRet = s("2");
    r.sItemLista = s("1401");
    r.sDiscriminacao = s("TROCA DE OLEO");
    r.sCodMun = s("2927408");
    r.sDocTomador = s("45.678.901/0001-75");
    r.sNomeTomador = s("ACAO E FILHOS");
    r.sEndTomador = s("RUA CHILE");
    r.sNumEndTomador = s("100");
    r.sBairroTomador = s("CENTRO");
    r.sCodMunTomador = s("2927408");
    r.sUfTomador = s("BA");
    r.sCepTomador = s("40020000");
    r.vServicos = TCentavos::DeCentavos(123450);
    r.vBase = TCentavos::DeCentavos(123450);
    r.vLiquido = TCentavos::DeCentavos(123450);
    r.dAliquota = 5;
    return r;
}

} // namespace

TEST(FamiliaSalvador, Figuras)
{
    EXPECT_EQ(FamiliaSalvador::PrimeiroLote(QDate(2027, 1, 1)), 101271);
    EXPECT_EQ(FamiliaSalvador::PrimeiroLote(QDate(2026, 12, 14)), 1412261);
    const struct {
        qint64 centavos;
        const char* texto;
    } valores[] = {{123450, "1234.50"}, {0, "0.00"}, {5, "0.05"}, {15000, "150.00"}};
    for (const auto& v : valores)
        EXPECT_EQ(FamiliaSalvador::Valor(TCentavos::DeCentavos(v.centavos)), s(v.texto));
    EXPECT_EQ(FamiliaSalvador::Aliquota(5), s("0.0500"));
    // Two lines with a colon, a slash, commas and an ampersand between blanks: one line, the
    // break one blank, the slash a hyphen, the blanks around the ampersand kept.
    EXPECT_EQ(FamiliaSalvador::LimpaDiscriminacao(s("TROCA: OLEO/FILTRO, REVISÃO & ALINHAMENTO\r\nCORREÇÃO")),
              s("TROCA OLEO-FILTRO REVISÃO  ALINHAMENTO CORREÇÃO"));
    // A colon between a label and its value leaves them apart.
    EXPECT_EQ(FamiliaSalvador::LimpaDiscriminacao(s("PLACA:ABC1D23 KM : 5000")), s("PLACA ABC1D23 KM 5000"));
    EXPECT_EQ(FamiliaSalvador::LimpaNome(s("Mª ANTÔNIA & FILHOS Nº 2")), s("M ANTÔNIA  FILHOS N 2"));
}

// The batch's builder: each case valid against nfse_salvador.xsd, with what it must carry.
TEST(FamiliaSalvador, LoteValidoNoSchema)
{
    const struct {
        const char* caso;
        std::function<void(TRpsSalvador&)> muda;
        const char* contem;
    } casos[] = {
        {"CNPJ", [](TRpsSalvador&) {}, "<Cnpj>45678901000175</Cnpj></CpfCnpj>"},
        {"CPF", [](TRpsSalvador& r) { r.sDocTomador = s("529.982.247-25"); }, "<Cpf>52998224725</Cpf>"},
        {"sem documento", [](TRpsSalvador& r) { r.sDocTomador.clear(); }, "<Tomador><RazaoSocial>"},
        {"valores", [](TRpsSalvador&) {}, "<ValorServicos>1234.50</ValorServicos>"},
        {"aliquota", [](TRpsSalvador&) {}, "<Aliquota>0.0500</Aliquota>"},
        {"data", [](TRpsSalvador&) {}, "<DataEmissao>2027-01-01T10:00:00</DataEmissao>"},
        {"regime especial", [](TRpsSalvador& r) { r.sRegEsp = s("1"); }, "<RegimeEspecialTributacao>1</RegimeEspecialTributacao>"},
        // Lucro Real and Lucro Presumido, offered by the settings, are no special regime of the
        // city's list: left out, as "0 - Nenhum" is.
        {"regime lucro real", [](TRpsSalvador& r) { r.sRegEsp = s("7"); }, "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>"},
        {"regime lucro presumido", [](TRpsSalvador& r) { r.sRegEsp = s("8"); }, "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>"},
        {"regime nenhum", [](TRpsSalvador& r) { r.sRegEsp = s("0"); }, "<NaturezaOperacao>1</NaturezaOperacao><OptanteSimplesNacional>"},
        {"texto escapado", [](TRpsSalvador& r) { r.sNomeTomador = s("A <B> \"C\" & D"); },
         "<RazaoSocial>A &lt;B&gt; &quot;C&quot; &amp; D</RazaoSocial>"},
        {"acentos", [](TRpsSalvador& r) { r.sDiscriminacao = s("CORREÇÃO DO ÓLEO"); }, "<Discriminacao>CORRECAO DO OLEO</Discriminacao>"},
        {"ids", [](TRpsSalvador&) {}, "<LoteRps id=\"L101271\">"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TRpsSalvador r = rpsExemplo();
        c.muda(r);
        const QByteArray x = FamiliaSalvador::XmlLote(r, s("11222333000181"), s("24680"));
        EXPECT_EQ(XmllintDiz(x, TFixturaSalvador::Schema()), QString());
        EXPECT_TRUE(x.contains(c.contem)) << x.toStdString();
        EXPECT_FALSE(x.contains("<Cnpj></Cnpj>") || x.contains("<Cnpj/>")) << x.toStdString();
    }
    for (const QByteArray& x : {FamiliaSalvador::XmlConsultaSituacao(s("11222333000181"), s("24680"), s("P1")),
                                FamiliaSalvador::XmlConsultaLote(s("11222333000181"), s("24680"), s("P1")),
                                FamiliaSalvador::XmlConsultaNfseRps(s("7"), s("A1"), s("1"), s("11222333000181"), s("24680"))})
        EXPECT_EQ(XmllintDiz(x, TFixturaSalvador::Schema()), QString()) << x.toStdString();
}

TEST(FamiliaSalvador, LeituraDasRespostas)
{
    const FamiliaSalvador::TNotaSalvador n =
        FamiliaSalvador::LeNota(QString::fromUtf8(LoteComNota("2027001", "https://nfse.salvador.ba.gov.br/nota?n=1&amp;c=2")));
    EXPECT_TRUE(n.bAchou);
    EXPECT_FALSE(n.bCancelada);
    EXPECT_EQ(n.sNumero, s("2027001"));
    EXPECT_EQ(n.sCodigoVerificacao, s("AB12CD"));
    EXPECT_EQ(n.sUrl, s("https://nfse.salvador.ba.gov.br/nota?n=1&c=2"));
    EXPECT_TRUE(FamiliaSalvador::LeNota(QString::fromUtf8(NotaPorRps("5", "", true))).bCancelada);
    // A link that is no web address is not kept.
    EXPECT_TRUE(FamiliaSalvador::LeNota(QString::fromUtf8(NotaPorRps("5", "file:///etc/passwd"))).sUrl.isEmpty());
    EXPECT_FALSE(FamiliaSalvador::LeNota(QString::fromUtf8(Mensagens("ConsultarLoteRpsResposta", "E4", "Lote nao processado"))).bAchou);
    EXPECT_EQ(FamiliaSalvador::Mensagens(QString::fromUtf8(Mensagens("X", "E160", "Campo invalido"))),
              (QStringList{s("Código: E160"), s("Mensagem: Campo invalido"), s("Correção: Verifique o campo")}));
}

// The federal withholdings only from a taker that withholds (a company in Brazil or an insurer,
// never a person), and no PIS nor COFINS on an RPS of a day from their extinction.
TEST_F(Salvador, RetencoesDoTomadorEDoDiaDoRps)
{
    Configura(s("CM_TIP_DES_SV"), s("I"));
    Configura(s("CM_ALQ_CSLL"), 1);
    Configura(s("CM_ALQ_IR"), 1.5);
    banco.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (803, 'PESSOA', '12345678909', 'BA')"));
    const struct {
        const char* caso;
        int cli;
        QDate dia;
        qint64 pis, cofins, ir, csll;
    } casos[] = {
        // On the 900,00 paid of 1000,00.
        {"empresa, 2026", FixturaNFe::kClienteOrdem, QDate(2026, 12, 31), 59, 270, 135, 90},
        {"empresa, desde a extinção", FixturaNFe::kClienteOrdem, QDate(2027, 1, 1), 0, 0, 135, 90},
        {"pessoa", 803, QDate(2026, 12, 31), 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        const int rps = RpsSalvo(prep, kOrdemSalvador);
        banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_COD_CLI = ?, CM_DAT_EMI = ? WHERE CM_COD_RPS_SALVADOR = ?"), {c.cli, c.dia, rps});
        ASSERT_TRUE(prep.Carrega(rps));
        prep.RecalcRPS();
        auto cent = [&](const char* col) { return TCentavos::DeColuna(prep.Campo(s(col))).Centavos(); };
        EXPECT_EQ(cent("CM_VAL_PIS"), c.pis);
        EXPECT_EQ(cent("CM_VAL_COFINS"), c.cofins);
        EXPECT_EQ(cent("CM_VAL_IR"), c.ir);
        EXPECT_EQ(cent("CM_VAL_CSLL"), c.csll);
        banco.Sql(s("DELETE FROM TAB_RPS_SALVADOR"));
    }
}

// The values by the discount mode (order total 100, discount 10, PIS 0,65 %, COFINS 3 %, ISS 5 %):
// the withholdings on what the taker pays (90), and none from a taker that withholds none (a person).
TEST_F(Salvador, ValoresPeloModoDeDesconto)
{
    // The values of December 2026, when the PIS and COFINS were still withheld.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    const struct {
        const char* modo;
        const char* issRet;
        qint64 sv, base, descIncond, descCond, iss, issRet_, liq;
    } casos[] = {
        {"A", "2", 9000, 9000, 0, 0, 450, 0, 8671},
        {"I", "2", 10000, 10000, 1000, 0, 500, 0, 8671},
        {"C", "2", 10000, 10000, 0, 1000, 500, 0, 8671},
        {"A", "1", 9000, 9000, 0, 0, 450, 450, 8221},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + c.issRet);
        Configura(s("CM_TIP_DES_SV"), s(c.modo));
        Configura(s("CM_ISS_RET"), s(c.issRet));
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        const int rps = RpsSalvo(prep, kOrdemSalvador);
        const QVariantMap r = Rps(rps);
        auto cent = [&](const char* col) { return TCentavos::DeColuna(r.value(s(col))).Centavos(); };
        EXPECT_EQ(cent("CM_VAL_SV"), c.sv);
        EXPECT_EQ(cent("CM_BC_CALC"), c.base);
        EXPECT_EQ(cent("CM_VAL_PIS"), 59); // on the 90 paid
        EXPECT_EQ(cent("CM_VAL_COFINS"), 270);
        EXPECT_EQ(cent("CM_VAL_DES_INCOND"), c.descIncond);
        EXPECT_EQ(cent("CM_VAL_DES_COND"), c.descCond);
        EXPECT_EQ(cent("CM_VAL_ISS"), c.iss);
        EXPECT_EQ(cent("CM_VAL_ISS_RET"), c.issRet_);
        EXPECT_EQ(cent("CM_VAL_LIQ_NFSE"), c.liq);
        EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("PR"));
        EXPECT_TRUE(r.value(s("CM_DISCR_SV")).toString().startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: ")));
        banco.Sql(s("DELETE FROM TAB_RPS_SALVADOR"));
    }
    // A person withholds none: the net is what is paid.
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '529.982.247-25'"));
    {
        Configura(s("CM_TIP_DES_SV"), s("I"));
        Configura(s("CM_ISS_RET"), s("2"));
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        const QVariantMap r = Rps(RpsSalvo(prep, kOrdemSalvador));
        auto cent = [&](const char* col) { return TCentavos::DeColuna(r.value(s(col))).Centavos(); };
        EXPECT_EQ(cent("CM_VAL_PIS"), 0);
        EXPECT_EQ(cent("CM_VAL_COFINS"), 0);
        EXPECT_EQ(cent("CM_VAL_LIQ_NFSE"), 9000);
        banco.Sql(s("DELETE FROM TAB_RPS_SALVADOR"));
    }
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75'"));
    // "Recalcular" under "A" takes the discount off the current value again: 80.
    Configura(s("CM_TIP_DES_SV"), s("A"));
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    RpsSalvo(prep, kOrdemSalvador);
    prep.RecalcRPS();
    EXPECT_EQ(TCentavos::DeColuna(prep.Campo(s("CM_VAL_SV"))).Centavos(), 8000);
}

// From the extinction of the PIS and COFINS (2027) a new RPS withholds neither, whatever the settings.
// An order without a vehicle: its description has no empty vehicle line.
TEST_F(Salvador, DescricaoDeOrdemSemVeiculo)
{
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_VEC = '', CM_PLC_VEC = '' WHERE CM_COD_OS = ?"), {kOrdemSalvador});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const QString d = Rps(RpsSalvo(prep, kOrdemSalvador)).value(s("CM_DISCR_SV")).toString();
    EXPECT_TRUE(d.startsWith(s("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: "))) << d.toStdString();
    EXPECT_FALSE(d.contains(s("VEICULO:")) || d.contains(s("PLACA:"))) << d.toStdString();
}

TEST_F(Salvador, SemPisNemCofinsDesdeAExtincao)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    Configura(s("CM_TIP_DES_SV"), s("I"));
    Configura(s("CM_ISS_RET"), s("2"));
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const QVariantMap r = Rps(RpsSalvo(prep, kOrdemSalvador));
    auto cent = [&](const char* col) { return TCentavos::DeColuna(r.value(s(col))).Centavos(); };
    EXPECT_EQ(cent("CM_VAL_PIS"), 0);
    EXPECT_EQ(cent("CM_VAL_COFINS"), 0);
    EXPECT_EQ(cent("CM_VAL_LIQ_NFSE"), 9000);
    prep.RecalcRPS();
    EXPECT_EQ(TCentavos::DeColuna(prep.Campo(s("CM_VAL_PIS"))).Centavos(), 0);
    EXPECT_EQ(TCentavos::DeColuna(prep.Campo(s("CM_VAL_COFINS"))).Centavos(), 0);
}

// Emitir to "EM": numbered (the day's first batch), signed, schema-checked, sent with the
// company's certificate; the countdown; the batch consulted; the note's number on the order.
TEST_F(Salvador, EmitirAteEmitida)
{
    ProvedorEmite("2027001", "https://nfse.salvador.ba.gov.br/nota?n=2027001");
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    QString pagina;
    prep.Cliente().AbrePaginaSistema = [&](const QString& u) { pagina = u; };
    banco.msg.respostas = {true, true}; // emit, then view
    prep.Emitir();
    const QVariantMap r = Rps(rps);
    ASSERT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toString(), s("2027001"));
    EXPECT_EQ(r.value(s("CM_NUM_PROT")).toString(), s("PROT-2027"));
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), s("1"));
    EXPECT_EQ(r.value(s("CM_NUM_LOTE")).toString(), QString::number(FamiliaSalvador::PrimeiroLote(banco.dm->DataServidor())));
    EXPECT_TRUE(r.value(s("CM_XML")).toString().contains(s("<Numero>2027001</Numero>")));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdemSalvador}).toString(), s("2027001"));
    EXPECT_EQ(pagina, s("https://nfse.salvador.ba.gov.br/nota?n=2027001"));
    // The countdown: 24 down to -1, a second each.
    const qsizetype i = caixas.progresso.indexOf(s("PROCESSANDO (24)"));
    ASSERT_GE(i, 0);
    EXPECT_EQ(caixas.progresso.at(i + 25), s("PROCESSANDO (-1)"));
    EXPECT_GE(caixas.esperas, 26);

    ASSERT_EQ(Pedidos(kEnvio), 1);
    const TServidorSoap::Pedido envio = PedidosDe(kEnvio).first();
    EXPECT_TRUE(envio.caminho.endsWith("/rps/ENVIOLOTERPS/EnvioLoteRPS.svc?wsdl"));
    EXPECT_TRUE(envio.clienteCN.contains(s("11222333000181")));
    const QByteArray lote = Mensagem(envio);
    EXPECT_EQ(XmllintDiz(lote, Schema()), QString());
    EXPECT_EQ(Xmlsec1Diz(lote, {s("InfRps"), s("LoteRps")}, s("id")), QString());
    EXPECT_EQ(lote.count("SignatureValue>") / 2, 2);
    EXPECT_EQ(AssinaturasPostadasDizem(envio.corpo, s("id")), QString());
    EXPECT_EQ(AssinaturasPostadas(envio.corpo, s("id")), 2);
    EXPECT_TRUE(lote.contains("<RazaoSocial>ACAO  FILHOS &lt;LTDA&gt;</RazaoSocial>")) << lote.toStdString();
    EXPECT_TRUE(lote.contains("<ValorServicos>90.00</ValorServicos>"));
    EXPECT_TRUE(PedidosDe(kSituacao).first().caminho.endsWith("/rps/CONSULTASITUACAOLOTERPS/ConsultaSituacaoLoteRPS.svc?wsdl"));
    EXPECT_EQ(XmllintDiz(Mensagem(PedidosDe(kSituacao).first()), Schema()), QString());
    EXPECT_FALSE(Textos(banco.msg).contains(s("A consulta do lote de RPS falhou.")));

    // The second RPS of the day takes the next batch number and RPS number.
    ProvedorEmite("2027002");
    TPrepNFSeSalvador outro(*banco.dm, caixas, &banco.msg);
    const int rps2 = RpsSalvo(outro, kOrdemSalvador2);
    banco.msg.respostas = {true};
    outro.Emitir();
    EXPECT_EQ(Rps(rps2).value(s("CM_NUM_LOTE")).toLongLong(), FamiliaSalvador::PrimeiroLote(banco.dm->DataServidor()) + 1);
    EXPECT_EQ(Rps(rps2).value(s("CM_NUM_RPS")).toString(), s("2"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SALVADOR")).toInt(), 2);

    // Issued: "Emitir" sends nothing again; the answer to the print question is obeyed.
    pagina.clear();
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Pedidos(kEnvio), 2);
    EXPECT_TRUE(pagina.isEmpty());
}

// The service item typed in the settings as the law writes it is taken: the settings keep it as
// Salvador's RPS carries it, and the batch sent (valid against the city's schema) names it so.
TEST_F(Salvador, ItemDaListaComoALeiEscreve)
{
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"14.01", "1401"}, {" 14.01 ", "1401"}, {"1401", "1401"}, {"7.02", "702"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        TCfgNFSeSalvador cfg(*banco.dm, &banco.msg);
        cfg.Abre();
        cfg.Define(s("CM_ITEM_LIST_SV"), s(c.digitado));
        ASSERT_TRUE(cfg.Posta()) << Textos(banco.msg).toStdString();
        EXPECT_EQ(banco.Valor(s("SELECT CM_ITEM_LIST_SV FROM TAB_CFG_NFSE_SALVADOR")).toString(), s(c.gravado));
    }
    banco.Sql(s("UPDATE TAB_CFG_NFSE_SALVADOR SET CM_ITEM_LIST_SV = '1401'"));
    ProvedorEmite("2027001");
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    RpsSalvo(prep, kOrdemSalvador);
    banco.msg.respostas = {true, false};
    prep.Emitir();
    ASSERT_EQ(Pedidos(kEnvio), 1);
    const QByteArray lote = Mensagem(PedidosDe(kEnvio).first());
    EXPECT_EQ(XmllintDiz(lote, Schema()), QString());
    EXPECT_TRUE(lote.contains("<ItemListaServico>1401</ItemListaServico>")) << lote.toStdString();
}

// An order cancelled after its RPS was prepared: nothing is numbered nor sent, the order named.
TEST_F(Salvador, OrdemCanceladaNaoEmite)
{
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = ?"), {kOrdemSalvador});
    banco.msg.respostas = {true, true};
    prep.Emitir();
    EXPECT_EQ(Pedidos(kEnvio), 0);
    EXPECT_TRUE(Textos(banco.msg).contains(s("deste RPS está CANCELADA"))) << Textos(banco.msg).toStdString();
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_TRUE(r.value(s("CM_NUM_RPS")).toString().trimmed().isEmpty());
}

// A refused batch: the provider's code, message and correction in the box, the RPS back to "PR"
// with its numbers; the next send keeps them.
TEST_F(Salvador, LoteRecusadoGuardaOsNumeros)
{
    Fila(kEnvio, {{200, Envelope("EnviarLoteRPS", Mensagens("EnviarLoteRpsResposta", "E160", "Campo invalido"))}});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    banco.msg.respostas = {true};
    prep.Emitir();
    QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("PR"));
    const QString num = r.value(s("CM_NUM_RPS")).toString(), lote = r.value(s("CM_NUM_LOTE")).toString();
    ASSERT_FALSE(caixas.retornos.isEmpty());
    EXPECT_EQ(caixas.retornos.first().sTitulo, s("FALHA NO ENVIO DE RPS"));
    EXPECT_EQ(caixas.retornos.first().paineis.value(0), s("Código: E160"));
    EXPECT_TRUE(Textos(banco.msg).contains(s("O envio do lote de RPS falhou. Verifique o preenchimento e tente novamente.")));
    ProvedorEmite();
    banco.msg.respostas = {true};
    prep.Emitir();
    r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(r.value(s("CM_NUM_RPS")).toString(), num);
    EXPECT_EQ(r.value(s("CM_NUM_LOTE")).toString(), lote);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SALVADOR")).toInt(), 1);
    const QList<TServidorSoap::Pedido> envios = PedidosDe(kEnvio);
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(TServidorSoap::Elemento(Mensagem(envios.at(0)), "NumeroLote"), TServidorSoap::Elemento(Mensagem(envios.at(1)), "NumeroLote"));
}

// Still processing keeps "EV" (never "issued" without a note); the next "Emitir" consults and
// finds it done, sending nothing again.
TEST_F(Salvador, EmProcessamentoDepoisEmitida)
{
    ProvedorEmite();
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("2"))}, {200, Envelope("ConsultarSituacaoLoteRPS", Situacao("4"))}});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_NFSE")).toString().isEmpty());
    EXPECT_FALSE(Textos(banco.msg).contains(s("A consulta do lote de RPS falhou.")));
    EXPECT_TRUE(Textos(banco.msg).contains(s("em processamento")));
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(Pedidos(kEnvio), 1);
    // Processed with errors: back to "PR" to be corrected, the messages shown.
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("3"))}});
    Fila(kLote, {{200, Envelope("ConsultarLoteRPS", Mensagens("ConsultarLoteRpsResposta", "E10", "RPS ja informado"))}});
    TPrepNFSeSalvador outro(*banco.dm, caixas, &banco.msg);
    const int rps2 = RpsSalvo(outro, kOrdemSalvador2);
    banco.msg.respostas = {true};
    outro.Emitir();
    EXPECT_EQ(Rps(rps2).value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_EQ(caixas.retornos.last().paineis.value(0), s("Código: E10"));
}

// A reply lost after the batch went out keeps "EV" without protocol; the next "Emitir" asks for
// the note by its RPS before anything is sent again.
TEST_F(Salvador, TempoEsgotadoConsultaAntesDeReenviar)
{
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    TServidorSoap::Resposta segura;
    segura.segura = true;
    Fila(kEnvio, {segura});
    Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027009"))}});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_PROT")).toString().isEmpty());
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(Rps(rps).value(s("CM_NUM_NFSE")).toString(), s("2027009"));
    EXPECT_EQ(Pedidos(kEnvio), 1);
    EXPECT_EQ(XmllintDiz(Mensagem(PedidosDe(kNfseRps).first()), Schema()), QString());
}

// A taker without document, a certificate of another CNPJ, a reply that is a web page: a
// Portuguese notice, nothing sent, or the row kept for a consult.
TEST_F(Salvador, EntradaRuim)
{
    ProvedorEmite();
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    const int rps = RpsSalvo(prep, kOrdemSalvador);
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Textos(banco.msg).contains(s("- CNPJ/CPF"))) << Textos(banco.msg).toStdString();
    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '123456789012' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Textos(banco.msg).contains(s("Tomador: CPF/CNPJ inválido (123456789012).")));
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_RPS")).toString().isEmpty());
    EXPECT_EQ(Pedidos(kEnvio), 0);

    banco.Sql(s("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '529.982.247-25' WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_CNPJ = '11.444.777/0001-61'"));
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Textos(banco.msg).contains(s("CNPJ do Certificado"))) << Textos(banco.msg).toStdString();
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("PR"));
    EXPECT_EQ(Pedidos(kEnvio), 0);

    banco.Sql(s("UPDATE TAB_CAD_AUT SET CM_CNPJ = '11.222.333/0001-81'"));
    Fila(kEnvio, {{200, "<html><body>Servico em manutencao</body></html>", "text/html"}});
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    EXPECT_TRUE(Textos(banco.msg).contains(s("uma página em vez da resposta")));
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("EV"));
    EXPECT_TRUE(Rps(rps).value(s("CM_NUM_PROT")).toString().isEmpty());
}

// Two stations emitting at once get distinct RPS and batch numbers; both on one RPS send it once.
TEST_F(Salvador, DuasEstacoes)
{
    ProvedorEmite();
    int chaves[2];
    {
        TPrepNFSeSalvador a(*banco.dm, caixas, &banco.msg), b(*banco.dm, caixas, &banco.msg);
        chaves[0] = RpsSalvo(a, kOrdemSalvador);
        chaves[1] = RpsSalvo(b, kOrdemSalvador2);
    }
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasSalvador cx;
        TPrepNFSeSalvador prep(dm, cx, &msg);
        prep.Carrega(chaves[estacao]);
        prep.Emitir();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    const QVariantMap r0 = Rps(chaves[0]), r1 = Rps(chaves[1]);
    EXPECT_NE(r0.value(s("CM_NUM_RPS")).toString(), r1.value(s("CM_NUM_RPS")).toString());
    EXPECT_NE(r0.value(s("CM_NUM_LOTE")).toString(), r1.value(s("CM_NUM_LOTE")).toString());
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_SALVADOR")).toInt(), 2);

    TPrepNFSeSalvador c(*banco.dm, caixas, &banco.msg);
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_COD_OS = -1"));
    const int uma = RpsSalvo(c, kOrdemSalvador);
    const int antes = Pedidos(kEnvio);
    EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        TMensagensRoteiro msg;
        msg.respostas = {true};
        TCaixasSalvador cx;
        TPrepNFSeSalvador prep(dm, cx, &msg);
        prep.Carrega(uma);
        prep.Emitir();
    });
    EXPECT_EQ(Pedidos(kEnvio) - antes, 1);
}

// The loopback city of the stations benchmark in Salvador's mode, against the client: each RPS
// issued once under a note of its own, stored "EM" with it; an RPS sent again is refused and
// recorded as such, and an RPS whose send the city never saw is found unknown by its consult.
TEST_F(Salvador, TheLoopbackCityKeepsWhatItGot)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::Salvador);
    EmpresaNFSeFamilias::HostSalvador(s("127.0.0.1:%1").arg(cidade.Porta()));
    int chaves[2];
    for (int i = 0; i < 2; ++i) {
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        chaves[i] = RpsSalvo(prep, i == 0 ? kOrdemSalvador : kOrdemSalvador2);
        banco.msg.respostas = {true, false};
        prep.Emitir();
    }
    ASSERT_EQ(cidade.Aceitos().size(), 2) << Textos(banco.msg).toStdString();
    for (int i = 0; i < 2; ++i) {
        const QVariantMap r = Rps(chaves[i]);
        EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString().trimmed(), s("EM"));
        EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toString().trimmed(), QString::number(i + 1));
        EXPECT_EQ(cidade.Aceitos().at(i).rps.value(0).numero, r.value(s("CM_NUM_RPS")).toString().trimmed().toLatin1());
    }
    // The first RPS sent again as if it were new: refused, nothing issued twice.
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = 'PR', CM_NUM_PROT = NULL WHERE CM_COD_RPS_SALVADOR = ?"), {chaves[0]});
    {
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        prep.Carrega(chaves[0]);
        banco.msg.respostas = {true, false};
        prep.Emitir();
    }
    EXPECT_EQ(cidade.Aceitos().size(), 2);
    EXPECT_EQ(cidade.Recusados().size(), 1);
    // A send the city never saw: the consult by the RPS finds nothing and puts it back to "PR".
    TPrepNFSeSalvador nova(*banco.dm, caixas, &banco.msg);
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_COD_OS = -1"));
    const int k = RpsSalvo(nova, kOrdemSalvador);
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = 'EV', CM_NUM_RPS = '99', CM_SER_IE = 'A1' WHERE CM_COD_RPS_SALVADOR = ?"), {k});
    TFrmNFSeSalvador cliente(*banco.dm, caixas, &banco.msg);
    EXPECT_EQ(cliente.ConsultaNFSe(k), s("ERRO"));
    EXPECT_EQ(Rps(k).value(s("CM_SITU_RPS")).toString().trimmed(), s("PR"));
}

// A save writes the row only while no station has sent or issued it; else the notice, the row as
// stored read again, and nothing written.
TEST_F(Salvador, ASaveAfterAnotherStationSentTheRowIsRefused)
{
    const QString aviso = s("Esse RPS foi enviado ou alterado em outra estação. Os dados serão lidos novamente.");
    for (const char* situ : {"PR", "EV", "EM"}) {
        SCOPED_TRACE(situ);
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        const int rps = RpsSalvo(prep, kOrdemSalvador);
        const QString antes = Rps(rps).value(s("CM_DISCR_SV")).toString();
        prep.Altera(s("CM_DISCR_SV"), s("SERVIÇO REVISTO"));
        banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = ? WHERE CM_COD_RPS_SALVADOR = ?"), {s(situ), rps});
        banco.msg.ditas.clear();
        const bool livre = QLatin1String(situ) == QLatin1String("PR");
        EXPECT_EQ(prep.Salva(), livre);
        EXPECT_EQ(Rps(rps).value(s("CM_DISCR_SV")).toString(), livre ? s("SERVIÇO REVISTO") : antes);
        EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s(situ));
        // A row left sent is told as such: the provider may hold it as it was sent.
        const bool enviado = QLatin1String(situ) == QLatin1String("EV");
        EXPECT_EQ(Textos(banco.msg).contains(aviso), !livre && !enviado) << Textos(banco.msg).toStdString();
        EXPECT_EQ(Textos(banco.msg).contains(DesfechoEnvioNFSe::kNaoAltera), enviado) << Textos(banco.msg).toStdString();
        if (!livre)
            EXPECT_EQ(prep.Campo(s("CM_SITU_RPS")).toString(), s(situ)); // read again
        banco.Sql(s("DELETE FROM TAB_RPS_SALVADOR"));
    }
}

// Two stations at once on the loopback city that holds the first reply (it serves one connection
// at a time): an RPS the city took is never given back to be corrected, the text says what the row
// holds; the consult of the one left sent records the city's note only while the stored value is
// the one it was issued with, and says what differs otherwise.
TEST_F(Salvador, CidadeOcupadaRespostaPerdidaEConsultaDoQueFoiEmitido)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem}, TProvedorGinfes::TFamilia::Salvador);
    EmpresaNFSeFamilias::HostSalvador(s("127.0.0.1:%1").arg(cidade.Porta()));
    Instalacao::GravaConfig(s("NFSe/TempoLimite"), 1500);
    int chaves[2];
    for (int i = 0; i < 2; ++i) {
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        chaves[i] = RpsSalvo(prep, i == 0 ? kOrdemSalvador : kOrdemSalvador2);
    }
    cidade.PerdeRespostas(1);
    QStringList ditas[2];
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        TMensagensRoteiro m;
        TCaixasSalvador cx;
        m.respostas = {true, false}; // "Deseja EMITIR", no print
        TPrepNFSeSalvador prep(dm, cx, &m);
        prep.Carrega(chaves[estacao]);
        prep.Emitir();
        ditas[estacao] = m.Textos();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    const auto tomada = [&](int k) {
        for (const TProvedorGinfes::Lote& l : cidade.Aceitos())
            if (l.rps.value(0).numero == Rps(k).value(s("CM_NUM_RPS")).toString().trimmed().toLatin1())
                return true;
        return false;
    };
    int enviada = -1;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString situ = Rps(chaves[i]).value(s("CM_SITU_RPS")).toString().trimmed();
        const QString texto = ditas[i].join(s("\n"));
        if (tomada(chaves[i]))
            EXPECT_NE(situ, s("PR")) << texto.toStdString();
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == s("EV")) << texto.toStdString();
        if (situ == s("EV")) {
            EXPECT_FALSE(texto.contains(s("Verifique o preenchimento"))) << texto.toStdString();
            if (tomada(chaves[i]))
                enviada = chaves[i];
        }
    }
    ASSERT_GT(enviada, 0);

    // The stored value changed after the send: the city's note is not recorded over it.
    const double valor = Rps(enviada).value(s("CM_VAL_SV")).toDouble();
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_VAL_SV = CM_VAL_SV + 250 WHERE CM_COD_RPS_SALVADOR = ?"), {enviada});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    prep.Carrega(enviada);
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Rps(enviada).value(s("CM_SITU_RPS")).toString().trimmed(), s("EV"));
    EXPECT_TRUE(Rps(enviada).value(s("CM_NUM_NFSE")).toString().trimmed().isEmpty());
    EXPECT_TRUE(Textos(banco.msg).contains(s("tem dados diferentes dos gravados"))) << Textos(banco.msg).toStdString();
    EXPECT_TRUE(Textos(banco.msg).contains(s("valor dos serviços"))) << Textos(banco.msg).toStdString();

    // With the value it was sent with, the same consult records the note; nothing went twice.
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_VAL_SV = ? WHERE CM_COD_RPS_SALVADOR = ?"), {valor, enviada});
    prep.Carrega(enviada);
    banco.msg.respostas = {false};
    prep.Emitir();
    EXPECT_EQ(Rps(enviada).value(s("CM_SITU_RPS")).toString().trimmed(), s("EM")) << Textos(banco.msg).toStdString();
    EXPECT_TRUE(cidade.Recusados().isEmpty());
}

// Another station records the note while this station's batch is being taken (its consult found
// it): the send's late "sent" with the protocol leaves the RPS issued.
TEST_F(Salvador, OEnvioAtrasadoNaoDesfazAEmissaoDeOutraEstacao)
{
    int rps = 0;
    servidor.Responde(kEnvio, [&](const TServidorSoap::Pedido&) {
        const std::vector<std::string> erros = EstacoesJuntas(1, [&](TDMPrincipal& dm, int) {
            TUnitOfWork u(dm.DBAUTO());
            ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = '2027005' WHERE CM_COD_RPS_SALVADOR = ?"),
                           {rps});
            u.Confirma();
        });
        EXPECT_EQ(erros.front(), "");
        return TServidorSoap::Resposta{200, Envelope("EnviarLoteRPS", LoteAceito())};
    });
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("2"))}});
    TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
    rps = RpsSalvo(prep, kOrdemSalvador);
    banco.msg.respostas = {true};
    prep.Emitir();
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value(s("CM_SITU_RPS")).toString(), s("EM")) << Textos(banco.msg).toStdString();
    EXPECT_EQ(r.value(s("CM_NUM_NFSE")).toString(), s("2027005"));
}
