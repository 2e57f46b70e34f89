// The order as a Bematech and a Daruma receipt: the bytes a raw network printer on 127.0.0.1
// receives, the lines that depend on the order's data, the failures told, and the Bematech
// configuration bound to this PC.
#include "BaseOs.h"

#include "devices/ComunicImpressorasMP.h"
#include "devices/ConfigsBematech.h"
#include "orders/ImpOsTermica.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/DocumentoCaixa.h"
#include "support/ImpressoraRede.h"


#include <gtest/gtest.h>

using BaseOs::Executa;

namespace {

constexpr int kOsTerm = 4201;
constexpr int kCliTerm = 4202;

class TFixtureTermicaOs : public ::testing::Test {
protected:
    TTesteBanco b;

    // An order with two products (one located, one with a 12-character code and a 28-character
    // description), an own and an outsourced service entered first, and a discount of 10,00.
    void SetUp() override
    {
        ImpressoraBematech::EsperaNovaTentativa = 0;
        b.dm->sNomePC = s("BALCAO1");
        Executa(b, s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO CENTER MODELO', CM_END = 'AVENIDA DOS ANDRADAS ESQUINA COM RUA X', "
                     "CM_NUM_END = '1500', CM_CID = 'CONTAGEM', CM_UF = 'MG', CM_TELS = '(31) 3333-4444', "
                     "CM_CNPJ = '12.345.678/0001-90', CM_IE = '0620001'"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_PES_SOA, CM_END_CLI, CM_NUM_END, CM_TEL1_CLI, CM_TCM_CLI) "
                     "VALUES (?, 'JOSÉ DA SILVA PEREIRA TRANSPORTES E LOGÍSTICA', 'J', "
                     "'RUA PROFESSOR MORAIS DE ALBUQUERQUE NETO BAIRRO', '2020', '3132221111', '31988887777')"),
                {kCliTerm});
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_COD_CLI, CM_VEC, CM_COR_VEC, CM_PLC_VEC, "
                     "CM_KM_OS, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) "
                     "VALUES (?, 'OS', 777, 'EM ABERTO', ?, 'VOLKSWAGEN AMAROK HIGHLINE 2.0 TDI', 'BRANCO', 'QWE4R56', '123456', "
                     "'2026-03-02', '2026-03-05', 12390, 80, 5, 3, 2, 12460)"),
                {kOsTerm, kCliTerm});
        produto(1, s("FLT01"), s("FILTRO DE OLEO"), s("PÇ"), 2, 10);
        produto(2, s("AMT-DIANT-01"), s("AMORTECEDOR DIANTEIRO ESQUER"), s(""), 1, 12345.67);
        servico(1, s("S"), s("GUINCHO"), 1, 50);
        servico(2, s("N"), s("TROCA DE OLEO"), 1, 30);
    }
    void TearDown() override { ImpressoraBematech::EsperaNovaTentativa = 1000; }
    void produto(int i, const QString& cod, const QString& des, const QString& un, double q, double unit)
    {
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                     "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COD_FUN) VALUES (?, ?, 777, 'OS', -1, ?, ?, ?, ?, ?, ?, -1)"),
                {kOsTerm * 10 + i, kOsTerm, cod, des, un, q, unit, q * unit});
    }
    void servico(int i, const QString& terceiro, const QString& des, int q, double unit)
    {
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, "
                     "CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, CM_TER_CRO) VALUES (?, ?, 777, 'OS', ?, ?, ?, 'MECANICA', ?, ?, ?, -1, ?)"),
                {kOsTerm * 10 + i, kOsTerm, i, s("SV0%1").arg(i), des, q, unit, q * unit, terceiro});
    }
    ImpOs::TDadosTexto dados()
    {
        ImpOs::TDadosTexto d = ImpOs::Carrega(*b.dm, kOsTerm);
        d.emissao = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
        return d;
    }
    ImpOs::TOpcoesTermica comLocal()
    {
        ImpOs::TOpcoesTermica op;
        op.bImpLoc = true;
        op.localizacoes = {s("CORREDOR A - ESTANTE 3 - Lado: [E]  - PRATELEIRA 2 - CAIXA 15 E MAIS"), s(ImpOs::kSemLocalizacao)};
        return op;
    }
    QString bematech(const QString& sPorta)
    {
        TCfgImpMp cfg;
        cfg.sNome = s("BALCAO TERMICA");
        cfg.sPorta = sPorta;
        cfg.iPulaLinhas = 2;
        EXPECT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
        return cfg.sNome;
    }
};

} // namespace

// Each driver's receipt as the printer receives it (code page, initialise, blocks, feeds, cut).
TEST_F(TFixtureTermicaOs, ReciboNasDuasImpressorasTemOsBytesGuardados)
{
    {
        TImpressoraRede impressora;
        ASSERT_TRUE(ImpOs::ImprimeBematech(*b.dm, dados(), bematech(impressora.Caminho()), comLocal()));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("impressao_os"), s("termica_bematech.bin"));
    }
    {
        TImpressoraRede impressora;
        b.inst.Escreve(s("DarumaFramework.ini"), impressora.Caminho().toLatin1() + "\r\n");
        ASSERT_TRUE(ImpOs::ImprimeDaruma(*b.dm, dados(), comLocal()));
        const QList<QByteArray> docs = impressora.Documentos();
        ASSERT_EQ(docs.size(), 1);
        ComparaGoldenCaixa(docs.at(0), s("impressao_os"), s("termica_daruma.bin"));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// The lines built from the order, on both printers.
TEST_F(TFixtureTermicaOs, LinhasDoRecibo)
{
    const QStringList bema = ImpOs::BlocosBematech(dados(), comLocal());
    const QStringList daru = ImpOs::BlocosDaruma(dados(), comLocal());
    const QString tb = bema.join(QString()), td = daru.join(QString());
    for (const QString* pt : {&tb, &td}) {
        const QString& t = *pt;
        EXPECT_TRUE(t.contains(s("END:AVENIDA DOS ANDRADAS ESQUINA ,1500\n")));
        EXPECT_TRUE(t.contains(s("ENTRADA:02/03/2026   SAIDA:05/03/2026\n")));
        EXPECT_TRUE(t.contains(s("TEL:3132221111/31988887777\n")));
        // The address gives way to the number, which is always whole.
        EXPECT_TRUE(t.contains(s("END:RUA PROFESSOR MORAIS DE ALBUQUERQUE,Nr:2020\n")));
        // Model and plate do not fit in 46 columns: joined as they are.
        EXPECT_TRUE(t.contains(s("MODELO:VOLKSWAGEN AMAROK HIGHLINE 2 PLACA:QWE4R56\n")));
        EXPECT_TRUE(t.contains(s("COR:BRANCO") + s(" KM:123456").rightJustified(48 - 10)));
        EXPECT_TRUE(t.contains(s("SUBTOTAL(R$)") + s("12470,00").rightJustified(48 - 12) + s("\n")));
        EXPECT_TRUE(t.contains(s("DESCONTOS(R$)") + s("10,00").rightJustified(48 - 13) + s("\n")));
        EXPECT_TRUE(t.contains(s("TOTAL(R$)") + s("12460,00").rightJustified(48 - 9) + s("\n")));
        EXPECT_TRUE(t.contains(s("          Ass:JOSÉ DA SILVA PEREIRA TRANSPORT\n")));
        // The location of the located product only, cut to the width.
        EXPECT_EQ(t.count(s("Loc:")), 1);
        EXPECT_TRUE(t.contains(s("Loc:CORREDOR A - ESTANTE 3 - Lado: [E]  - PRATEL") + (pt == &tb ? s("\n") : s("002"))));
    }
    EXPECT_TRUE(tb.contains(s("DATA EMISSAO:05/03/2026 10:20:30\n")));
    EXPECT_TRUE(td.contains(s("------DATA EMISSAO:05/03/2026ORDEM DE SERVICO:777\n")));
    EXPECT_TRUE(td.contains(s(" KM:123456-----------ITENS DA ORDEM DE SERVICO")));
    // Heads go with the first item; the products, then the own services, then the outsourced ones.
    const QString brancos10(10, QLatin1Char(' '));
    ASSERT_GE(bema.size(), 9);
    EXPECT_TRUE(bema[3].startsWith(s("-----------ITENS DA ORDEM DE SERVICO------------\n")));
    EXPECT_TRUE(bema[3].endsWith(s("001 FLT01          FILTRO DE OLEO               \n") + brancos10 +
                                 s("2       PC X 10,00    ") + s("20,00").rightJustified(48 - 32) + s("\n")));
    EXPECT_EQ(bema[4].left(5), s("Loc:C"));
    // A 28-character description: 48 columns on Bematech, 47 on Daruma where line b follows at once.
    const QString linhaB = brancos10 + s("1          X 12345,67");
    EXPECT_EQ(bema[5], s("002 AMT-DIANT-01   AMORTECEDOR DIANTEIRO ESQUER \n") + linhaB + s("12345,67").rightJustified(48 - 31) + s("\n"));
    ASSERT_GE(daru.size(), 9);
    EXPECT_EQ(daru[5], s("002 AMT-DIANT-01   AMORTECEDOR DIANTEIRO ESQUER") + linhaB + s("12345,67R$").rightJustified(48 - 31));
    EXPECT_EQ(daru[5].indexOf(linhaB), 47);
    EXPECT_LT(tb.indexOf(s("TROCA DE OLEO")), tb.indexOf(s("GUINCHO")));
    EXPECT_TRUE(tb.contains(s("003 SV02           TROCA DE OLEO                \n") + brancos10 + s("1       SV X 30,00    ") +
                            s("30,00").rightJustified(48 - 32) + s("\n")));
    // From the item heads on, no line of the Bematech receipt wraps.
    for (const QString& l : tb.mid(tb.indexOf(s("-----------ITENS"))).split(QLatin1Char('\n')))
        EXPECT_LE(l.size(), 48) << l.toStdString();
    EXPECT_EQ(bema.last(), s("---------------NAO E CUPOM FISCAL---------------"));
}

// Orders whose shape changes the receipt: no exit date, no lines, the notice off.
TEST_F(TFixtureTermicaOs, CasosDoRecibo)
{
    ImpOs::TDadosTexto d = dados();
    d.os.remove(s("CM_DAT_SAI"));
    d.produtos.clear();
    d.servicosLista.clear();
    d.bNaoFiscal = false;
    for (const QStringList& blocos : {ImpOs::BlocosBematech(d, comLocal()), ImpOs::BlocosDaruma(d, comLocal())}) {
        const QString t = blocos.join(QString());
        EXPECT_TRUE(t.contains(s("ENTRADA:02/03/2026 \n")));
        EXPECT_FALSE(t.contains(s("SAIDA")));
        EXPECT_FALSE(t.contains(s("Loc:")));
        ASSERT_EQ(blocos.size(), 5);
        EXPECT_TRUE(blocos[3].startsWith(s("-----------ITENS DA ORDEM DE SERVICO------------\n")));
        EXPECT_TRUE(blocos[3].contains(s("------------------------------------------------\nSUBTOTAL(R$)")));
        EXPECT_TRUE(blocos.last().endsWith(s("Ass:JOSÉ DA SILVA PEREIRA TRANSPORT\n")));
    }
    // Without the option, no location prints.
    EXPECT_FALSE(ImpOs::BlocosBematech(dados(), ImpOs::TOpcoesTermica{false, comLocal().localizacoes}).join(QString()).contains(s("Loc:")));
}

// A configuration name that is gone, and printers that do not answer: told, false.
TEST_F(TFixtureTermicaOs, FalhasSaoAvisadas)
{
    EXPECT_FALSE(ImpOs::ImprimeBematech(*b.dm, kOsTerm, s("NAO EXISTE")));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("A configuração de impressora Bematech informada não foi encontrada. Selecione a configuração "
                                      "desse computador novamente."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));

    b.msg.ditas.clear();
    EXPECT_FALSE(ImpOs::ImprimeBematech(*b.dm, kOsTerm, bematech(ImpressoraDesligada())));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s(ImpressoraBematech::kFalha)));

    b.msg.ditas.clear();
    b.inst.Escreve(s("DarumaFramework.ini"), ImpressoraDesligada().toLatin1());
    EXPECT_FALSE(ImpOs::ImprimeDaruma(*b.dm, kOsTerm));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("Não foi possível se comunicar com a impressora DARUMA.")));
}

// The list of configurations by name, the one bound to this PC selected, the binding made once.
TEST_F(TFixtureTermicaOs, ConfiguracaoDestePc)
{
    for (const char* nome : {"ZETA", "ALFA"}) {
        TCfgImpMp cfg;
        cfg.sNome = s(nome);
        ASSERT_EQ(ConfigsBematech::Salva(*b.dm, cfg), QString());
    }
    const QString tipo = s("ORDEM DE SERVIÇO");
    ImpOs::TConfigsMP c = ImpOs::CarregaConfigMP(*b.dm, tipo);
    EXPECT_GT(c.iCodCtrImpMP, 0);
    EXPECT_EQ(c.nomes, (QStringList{s("ALFA"), s("ZETA")}));
    EXPECT_EQ(c.sSelecionada, QString());

    Executa(b, s("UPDATE TAB_CTR_IMP_MP SET CM_COD_CFG_IMP_MP = (SELECT CM_COD_CFG_IMP_MP FROM TAB_CFG_IMP_MP WHERE CM_NOME_CFG = 'ZETA') "
                 "WHERE CM_COD_CTR_IMP_MP = ?"),
            {c.iCodCtrImpMP});
    const ImpOs::TConfigsMP d = ImpOs::CarregaConfigMP(*b.dm, tipo);
    EXPECT_EQ(d.iCodCtrImpMP, c.iCodCtrImpMP);
    EXPECT_EQ(d.sSelecionada, s("ZETA"));
    // Another PC has a binding of its own and nothing selected.
    b.dm->sNomePC = s("BALCAO2");
    const ImpOs::TConfigsMP e = ImpOs::CarregaConfigMP(*b.dm, tipo);
    EXPECT_NE(e.iCodCtrImpMP, c.iCodCtrImpMP);
    EXPECT_EQ(e.sSelecionada, QString());
}
