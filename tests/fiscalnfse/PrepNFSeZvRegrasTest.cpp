// The preparation's own rules on a prepared RPS: the discount kinds and a recalculation that
// never takes the discount twice, the description from the order's services, what "Imprimir" and
// "Excluir RPS" allow; and the return-message box's rows.
#include "FixturaNFSeZv.h"

#include "core/Instalacao.h"
#include "fiscal/nfse/FrmMsgNfseZv.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/FixturaNFe.h"
#include "support/RelogioDoProcesso.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

using PrepNFSeZvRegras = TFixturaNFSeZv;

// From 2027-01-01 the PIS and COFINS no longer exist: an RPS of order 10 withholds neither, as
// made and recalculated, and the net is the services less the discount alone.
TEST_F(PrepNFSeZvRegras, DesdeAExtincaoNenhumPisNemCofinsRetido)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = 'I'"));
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_PIS").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_COFINS").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), 190.0);
        prep.RecalcRPS();
    }
}

// Order 10: services 200,00 with 10,00 of discount; ISS 5 %. An unconditional discount reduces the
// base the ISS is computed on, a conditional one does not.
TEST_F(PrepNFSeZvRegras, DescontoPorTipoERecalculo)
{
    // An RPS of the last days of the PIS and COFINS, whose withholdings the settings still give.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    struct TCaso {
        const char* tipo;
        double valor, base, incond, cond, iss, liquido;
    } casos[] = {
        // The PIS withheld on what the company taker pays, 190,00, whatever the kind.
        {"I", 200, 190, 10, 0, 9.5, 188.76},
        {"C", 200, 200, 0, 10, 10, 188.76},
        {"A", 190, 190, 0, 0, 9.5, 188.76},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.tipo);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = ?"), {QString::fromLatin1(c.tipo)});
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        for (int vez = 0; vez < 3; ++vez) { // as made, then recalculated twice
            SCOPED_TRACE(vez);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_SV").toDouble(), c.valor);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_BC_CALC").toDouble(), c.base);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_DES_INCOND").toDouble(), c.incond);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_DES_COND").toDouble(), c.cond);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS").toDouble(), c.iss);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), c.liquido);
            prep.RecalcRPS();
            ASSERT_TRUE(prep.Salva());
            prep.Carrega(prep.CodRps());
        }
    }
    // The ISS sent as zero keeps its withheld part when the ISS is withheld.
    banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = 'I', CM_ZERA_VAL_ISS = 'S', CM_ISS_RET = '1'"));
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS_RET").toDouble(), 9.5);
}

// A rate typed over the settings' 5 % is the note's: the ISS of the RPS (what the sending reads)
// is the base at that rate, as typed, after "Recalcular", and read back from the saved row.
TEST_F(PrepNFSeZvRegras, AliquotaDigitadaEADaNota)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = 'I'"));
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    ASSERT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS").toDouble(), 9.5);
    prep.Altera(QStringLiteral("CM_ALQ_SV"), 3.0);
    for (const char* momento : {"digitada", "recalculada", "gravada"}) {
        SCOPED_TRACE(momento);
        if (qstrcmp(momento, "recalculada") == 0)
            prep.RecalcRPS();
        if (qstrcmp(momento, "gravada") == 0) {
            ASSERT_TRUE(prep.Salva());
            ASSERT_TRUE(prep.Carrega(prep.CodRps()));
        }
        EXPECT_DOUBLE_EQ(prep.Campo("CM_ALQ_SV").toDouble(), 3.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_BC_CALC").toDouble(), 190.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS").toDouble(), 5.7);
    }
}

// A rate the law does not allow is refused by the save with its reason, the row keeping what it
// had; one within 0 to 5 % goes.
TEST_F(PrepNFSeZvRegras, AliquotaForaDaLeiRecusadaAoSalvar)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int iCod = prep.Abre();
    ASSERT_GT(iCod, 0);
    const auto gravada = [&] {
        return banco.Valor(QStringLiteral("SELECT CM_ALQ_SV FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {iCod}).toDouble();
    };
    for (const QVariant& v : {QVariant(150.0), QVariant(-5.0), QVariant(QStringLiteral("5,001"))}) {
        SCOPED_TRACE(v.toString().toStdString());
        banco.msg.ditas.clear();
        prep.Altera(QStringLiteral("CM_ALQ_SV"), v);
        EXPECT_FALSE(prep.Salva());
        EXPECT_DOUBLE_EQ(gravada(), 5.0);
        ASSERT_FALSE(banco.msg.ditas.isEmpty());
        EXPECT_TRUE(banco.msg.ditas.last().texto.contains(QStringLiteral("Lei Complementar 116/2003")))
            << banco.msg.ditas.last().texto.toStdString();
    }
    prep.Altera(QStringLiteral("CM_ALQ_SV"), 2.5);
    EXPECT_TRUE(prep.Salva());
    EXPECT_DOUBLE_EQ(gravada(), 2.5);
}

TEST_F(PrepNFSeZvRegras, DescricaoDosServicos)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VEC = 'GOL 1.0', CM_PLC_VEC = 'ABC1D23' WHERE CM_COD_OS = ?"), {kOrdem});
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    EXPECT_EQ(prep.DescricaoServicos(false),
              QString::fromUtf8("OS N- 10\rGOL 1.0 - ABC1D23\rSERVIÇO ALN, SERVIÇO BAL"));
    EXPECT_EQ(prep.DescricaoServicos(true),
              QString::fromUtf8("OS N- 10\rGOL 1.0 - ABC1D23\rSERVIÇO ALN R$ 75,00,\rSERVIÇO BAL R$ 50,00"));
    EXPECT_TRUE(prep.Editando());
    // With PULO.INI the services of "Com Preço" are parted by a bare line break.
    banco.inst.Escreve(QStringLiteral("PULO.INI"), "[PULO]\r\nSUBSTITUIR=\r\n");
    EXPECT_EQ(prep.DescricaoServicos(true),
              QString::fromUtf8("OS N- 10\rGOL 1.0 - ABC1D23\rSERVIÇO ALN R$ 75,00\rSERVIÇO BAL R$ 50,00"));
    // A description that reaches 2000 characters takes no more services and is cut there.
    for (int i = 0; i < 30; ++i)
        banco.Sql(QStringLiteral("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
                                 "CM_VAL_TOT, CM_TER_CRO) VALUES (?, ?, 'OC', ?, 1, 1, 1, 'S')"),
                  {1000 + i, kOrdem, QStringLiteral("%1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(95, 'X')});
    const QString longa = prep.DescricaoServicos(false);
    EXPECT_EQ(longa.size(), 2000);
    EXPECT_TRUE(longa.contains(QStringLiteral("18 XXX")));
    EXPECT_FALSE(longa.contains(QStringLiteral("20 XXX"))); // past 2000 no service is taken
}

TEST_F(PrepNFSeZvRegras, ImprimirEExcluir)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    const int rps = prep.Abre();
    ASSERT_GT(rps, 0);
    EXPECT_FALSE(prep.PodeImprimir());
    EXPECT_EQ(banco.msg.ditas.last().texto, QString::fromUtf8("Só é possível imprimir uma NFS-e emitida."));

    // An issued RPS is deleted only by who holds the right; its note is archived.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'EM', CM_NUM_NFSE = '89', CM_XML = ? WHERE CM_COD_RPS_ZV = ?"),
              {QByteArray("<Nfse>nota 89</Nfse>"), rps});
    EXPECT_TRUE(prep.PodeImprimir());
    banco.msg.respostas = {true};
    banco.dm->iCodLogado = 999; // a user without rights
    EXPECT_FALSE(prep.ExcluirRPS());
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_ZV")).toInt(), 1);
    banco.dm->iCodLogado = -1; // the built-in user
    banco.msg.respostas = {true};
    EXPECT_TRUE(prep.ExcluirRPS());
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_ZV")).toInt(), 0);
    const QVariantMap guardada =
        banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_NFSE_EXC WHERE CM_TAB_RPS = 'TAB_RPS_ZV' AND CM_COD_RPS = ?"), {rps});
    EXPECT_EQ(guardada.value("CM_XML").toByteArray(), QByteArray("<Nfse>nota 89</Nfse>"));
    EXPECT_EQ(guardada.value("CM_NUM_NFSE").toString(), "89");
}

TEST(FrmMsgRetornoNfseZv, LinhasCurtasELongas)
{
    TFrmMsgRetornoNfseZv caixa;
    caixa.SetTitulo(QStringLiteral("CONSULTA DE LOTE: NFS-e"));
    const QString curta = QStringLiteral("  ") + QString(67, 'a') + QStringLiteral("  "); // 67 + blanks
    caixa.CriaPainel(curta);
    caixa.CriaPainel(QString(69, 'b'));
    caixa.CriaPainel(QString(70, 'c'));
    EXPECT_EQ(caixa.Titulo(), "CONSULTA DE LOTE: NFS-e");
    auto* p1 = caixa.findChild<QLabel*>(QStringLiteral("Painel1"));
    auto* p2 = caixa.findChild<QLabel*>(QStringLiteral("Painel2"));
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_EQ(p1->text(), curta); // its leading blanks kept
    EXPECT_EQ(p2->height() == 21 || p2->maximumHeight() == 21, true);
    auto* p3 = caixa.findChild<QPlainTextEdit*>(QStringLiteral("Painel3"));
    ASSERT_NE(p3, nullptr);
    EXPECT_TRUE(p3->isReadOnly());
    EXPECT_EQ(caixa.Paineis().size(), 3);
    caixa.reject();
    EXPECT_EQ(caixa.result(), QDialog::Accepted);
}

// An order whose RPS was cancelled: Yes detaches the old row (CM_COD_OS -1) and makes a new "PR"
// one, which gets a new number at its first send; No shows the cancelled one.
TEST_F(PrepNFSeZvRegras, OrdemComRpsCancelado)
{
    int antigo = 0;
    {
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        antigo = prep.Abre();
        ASSERT_GT(antigo, 0);
    }
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_ZV SET CM_SITU_RPS = 'CA', CM_NUM_RPS = '7', CM_SER_IE = 'A1'"));
    for (bool novo : {false, true}) {
        SCOPED_TRACE(novo);
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        banco.msg.respostas = {novo};
        const int aberto = prep.Abre();
        EXPECT_TRUE(banco.msg.ditas.last().texto.startsWith(QString::fromUtf8("Essa NFS-e foi cancelada.")));
        if (!novo) {
            EXPECT_EQ(aberto, antigo);
            EXPECT_EQ(prep.Texto("CM_SITU_RPS"), "CA");
            continue;
        }
        EXPECT_NE(aberto, antigo);
        EXPECT_EQ(prep.Texto("CM_SITU_RPS"), "PR");
        EXPECT_TRUE(prep.Texto("CM_NUM_RPS").isEmpty());
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_COD_OS FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = ?"), {antigo}).toInt(), -1);
    }
}

// The taker changed to the insurer and back: the other kind -1, the name copied; an insurer whose
// register lacks the address stops "Emitir" with the list of what is missing.
TEST_F(PrepNFSeZvRegras, TrocaDeTomador)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    banco.msg.respostas = {true};
    ASSERT_TRUE(prep.PerguntaTomador(true));
    EXPECT_TRUE(banco.msg.ditas.last().texto.contains("SEGURADORA"));
    ASSERT_TRUE(prep.TrocaTomador(true, FixturaNFe::kSeguradoraOrdem));
    EXPECT_EQ(prep.Campo("CM_COD_SEG").toInt(), FixturaNFe::kSeguradoraOrdem);
    EXPECT_EQ(prep.Campo("CM_COD_CLI").toInt(), -1);
    EXPECT_EQ(prep.Texto("CM_RAZ_SOC"), QString::fromUtf8("SEGURADORA ALFA S.A."));
    EXPECT_FALSE(prep.Editando());

    prep.CarregaModuloNFSE();
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    prep.Emitir();
    const QString dito = Textos(banco.msg).join('\n');
    EXPECT_TRUE(dito.contains(QString::fromUtf8("Necessário informar/corrigir os seguintes dados da Seguradora.\r- Endereço")))
        << dito.toStdString();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 0);

    ASSERT_TRUE(prep.TrocaTomador(false, FixturaNFe::kClienteOrdem));
    EXPECT_EQ(prep.Campo("CM_COD_SEG").toInt(), -1);
    EXPECT_EQ(prep.Campo("CM_COD_CLI").toInt(), FixturaNFe::kClienteOrdem);
}

// The help menu's pages open in the computer's browser; without the maker's site set, a notice.
TEST_F(PrepNFSeZvRegras, PaginasDeAjuda)
{
    TPrepNFSeZv prep(*banco.dm, janelas);
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), QStringLiteral("https://www.exemplo.com.br"));
    prep.AbreAjuda(TPrepNFSeZv::kAjudaZerarISS);
    prep.AbreAjuda(TPrepNFSeZv::kAjudaVideo);
    ASSERT_EQ(janelas.abertos.size(), 2);
    EXPECT_EQ(janelas.abertos[0].host(), "www.exemplo.com.br");
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), QString());
    prep.AbreAjuda(TPrepNFSeZv::kAjudaVideo);
    EXPECT_EQ(janelas.abertos.size(), 2);
    EXPECT_EQ(banco.msg.ditas.last().texto,
              QString::fromUtf8("Não foi possível abrir o browser(navegador) para assistir a video aula."));
}

// An order of parts and services with a general discount: the services' RPS takes their own
// discount and their share of the general one (spread over parts and services by value), and the
// federal withholdings on what is paid, only where the taker withholds: a company in Brazil, never a
// person nor a taker abroad. "Recalcular" keeps a discount typed on the RPS.
TEST_F(PrepNFSeZvRegras, DescontoGeralERetencoesSobreOPago)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    // Order 10: services 200,00 (10,00 of their own discount) and parts 200,00; 40,00 off the whole.
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 200, CM_DES_PC = 0, CM_VAL_DES = 40 WHERE CM_COD_OS = ?"), {kOrdem});
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = 'I', CM_ALQ_IR = 1.5, CM_ALQ_CSLL = 1, CM_ALQ_INSS = 0"));
    const QString cnpj = banco.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem}).toString();
    struct TCaso {
        const char* tomador;
        const char* doc;
        const char* uf;
        double ir, csll, liquido;
    } casos[] = {
        // 10,00 + 20,00 of the general discount: 170,00 paid; IR 1,5 % and CSLL 1 % of it.
        {"empresa", nullptr, "SP", 2.55, 1.70, 165.75},
        {"empresa de CNPJ com letras", "12ABC34501DE35", "SP", 2.55, 1.70, 165.75},
        {"pessoa", "12345678909", "SP", 0, 0, 170.00},
        {"tomador do exterior", "123-45-6789", "EX", 0, 0, 170.00},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.tomador);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = ?, CM_UF_CLI = ? WHERE CM_COD_CLI = ?"),
                  {c.doc ? QString::fromLatin1(c.doc) : cnpj, QString::fromLatin1(c.uf), FixturaNFe::kClienteOrdem});
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_SV").toDouble(), 200.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_DES_INCOND").toDouble(), 30.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_BC_CALC").toDouble(), 170.0);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_ISS").toDouble(), 8.5);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_IR").toDouble(), c.ir);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_CSLL").toDouble(), c.csll);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), c.liquido);
    }
    // A discount typed by hand stays through "Recalcular", the withholdings following it.
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = ?, CM_UF_CLI = 'SP' WHERE CM_COD_CLI = ?"), {cnpj, FixturaNFe::kClienteOrdem});
    banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
    TPrepNFSeZv prep(*banco.dm, janelas);
    ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
    ASSERT_GT(prep.Abre(), 0);
    prep.Altera(QStringLiteral("CM_VAL_DES_INCOND"), 50.0);
    prep.RecalcRPS();
    EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_DES_INCOND").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_IR").toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), 200.0 - 50.0 - 2.25 - 1.50);
}

// The taker changed between one that withholds and one that does not: a person's order billed to
// its insurer takes the withholdings on what is paid (IR 2,55 and CSLL 1,70 of 170,00), and back to
// the person loses them, each told; a change between two that withhold keeps a value typed on
// the RPS.
TEST_F(PrepNFSeZvRegras, TrocaDeTomadorRefazRetencoes)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_VAL_PCS = 200, CM_DES_PC = 0, CM_VAL_DES = 40 WHERE CM_COD_OS = ?"), {kOrdem});
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_TIP_DES_SV = 'I', CM_ALQ_IR = 1.5, CM_ALQ_CSLL = 1, CM_ALQ_INSS = 0, "
                             "CM_ALQ_PIS = 0, CM_ALQ_COFINS = 0"));
    const QString cnpj = banco.Valor(QStringLiteral("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem}).toString();
    const struct {
        const char* caso;
        const char* doc; // the order's customer
        bool seguradora; // changed to the insurer, else to the customer again
        double ir, csll, liquido;
        bool avisado;
    } casos[] = {
        {"pessoa para seguradora", "12345678909", true, 2.55, 1.70, 165.75, true},
        {"empresa para seguradora, IR digitado", nullptr, true, 3.00, 1.70, 165.30, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = ? WHERE CM_COD_CLI = ?"),
                  {c.doc ? QString::fromLatin1(c.doc) : cnpj, FixturaNFe::kClienteOrdem});
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        if (!c.doc) {
            prep.Altera(QStringLiteral("CM_VAL_IR"), 3.0);
            prep.Altera(QStringLiteral("CM_VAL_LIQ_NFSE"), 165.30);
            ASSERT_TRUE(prep.Salva());
        }
        banco.msg.ditas.clear();
        ASSERT_TRUE(prep.TrocaTomador(true, FixturaNFe::kSeguradoraOrdem));
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_IR").toDouble(), c.ir);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_CSLL").toDouble(), c.csll);
        EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), c.liquido);
        EXPECT_EQ(Textos(banco.msg).join('\n').contains(QString::fromUtf8("retenções federais")), c.avisado);
        if (c.doc) {
            // Back to the person: none withheld.
            ASSERT_TRUE(prep.TrocaTomador(false, FixturaNFe::kClienteOrdem));
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_IR").toDouble(), 0.0);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_CSLL").toDouble(), 0.0);
            EXPECT_DOUBLE_EQ(prep.Campo("CM_VAL_LIQ_NFSE").toDouble(), 170.0);
        }
    }
}
