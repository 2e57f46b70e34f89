// The header fields of an order: a closed order refuses its fields but lets its prism, fiscal
// numbers, observations and exit date change through their dialogs; a blocked order asks to be
// unblocked; the entry date may be locked by the settings.
#include "orders/Os.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class OsCabecalho : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};

    // An order of customer 2 in that status, with one product line, opened.
    void ordem(const char* status, const char* bloqueio = "N")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, "
                             "CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, CM_PRI_OS, CM_NUM_NFE) "
                             "VALUES (1, 'OS', 4, 2, '%1', DATE '2026-01-10', 30, 0, 30, 0, 0, 0, 'N', '%2', 'P1', 10)")
                  .arg(QString::fromUtf8(status), QString::fromUtf8(bloqueio)));
        b.Sql(QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_DES_PEC, CM_VAL_TOT) VALUES (1, 1, 'FILTRO', 30)"));
        ASSERT_TRUE(os.Abre(1));
    }
    QVariant col(const char* coluna) { return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = 1").arg(QString::fromLatin1(coluna))); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(OsCabecalho, OsFechadaSoMudaPelosDialogos)
{
    ordem("CAIXA");
    // Fields without a dialog: the closed-order refusal, the focus to the number box.
    for (TOs::TCampo c : {TOs::TCampo::KmGar, TOs::TCampo::HorEnt, TOs::TCampo::DatPrv}) {
        b.msg.ditas.clear();
        os.sCampoFoco.clear();
        EXPECT_FALSE(os.EntraCampo(c));
        EXPECT_EQ(ultima(), s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada."));
        EXPECT_EQ(os.sCampoFoco, QStringLiteral("EdtNumOS"));
    }

    // The one-line boxes: the answer stored at once; a cancelled box keeps the value; an NF-e
    // number that is not an integer stores nothing.
    QStringList respostas = {QStringLiteral("P7"), QStringLiteral("12a"), QStringLiteral("123")};
    QStringList titulos;
    os.InformeTexto = [&](const QString& titulo, QString& valor) {
        titulos << titulo;
        if (respostas.isEmpty())
            return false;
        valor = respostas.takeFirst();
        return true;
    };
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::Prisma));
    EXPECT_EQ(col("CM_PRI_OS").toString(), QStringLiteral("P7"));
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::NumNFE));
    EXPECT_EQ(ultima(), s("Informe apenas números."));
    EXPECT_EQ(col("CM_NUM_NFE").toInt(), 10);
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::NumNFE));
    EXPECT_EQ(col("CM_NUM_NFE").toInt(), 123);
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::NumNF)); // cancelled
    EXPECT_TRUE(col("CM_NUM_NF").isNull());
    EXPECT_EQ(titulos, (QStringList{s("Alterar o PRISMA"), s("Alterar NF-e"), s("Alterar NF-e"), s("Alterar NFS-e")}));
    EXPECT_EQ(col("CM_STA_TUS").toString(), QStringLiteral("CAIXA"));

    // The observation: asked, then the text dialog; a blank answer stores nothing.
    QStringList textos = {QStringLiteral("  "), QStringLiteral("ENTREGAR LAVADO")};
    int limite = 0;
    os.AlteraTexto = [&](QString& texto, int iLimite) {
        limite = iLimite;
        texto = textos.takeFirst();
        return true;
    };
    b.msg.respostas = {true, true};
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::ObsImp));
    EXPECT_TRUE(col("CM_OBS_IMP").isNull());
    EXPECT_EQ(limite, 254);
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::ObsInt));
    EXPECT_EQ(limite, 999);
    EXPECT_EQ(col("CM_OBS_INT").toString(), QStringLiteral("ENTREGAR LAVADO"));

    // The exit date: asked, then the date dialog; stored at once and copied into the lines.
    os.AlteraData = [](QDate& d) {
        d = QDate(2026, 1, 15);
        return true;
    };
    b.msg.respostas = {true};
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::DatSai));
    EXPECT_EQ(col("CM_DAT_SAI").toDate(), QDate(2026, 1, 15));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_SAI_OS FROM TAB_PEC_OS WHERE CM_COD_POS = 1")).toDate(), QDate(2026, 1, 15));
    // Declined: the closed-order refusal follows.
    b.msg.respostas = {false};
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::DatSai));
    EXPECT_EQ(ultima(), s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada."));
}

// A box of a closed order left with Esc changes nothing and says nothing, an empty NF-e or
// NFC-e number included (it is no answer to be refused as not a number).
TEST_F(OsCabecalho, CaixaDeUmaOsFechadaCanceladaNaoDizNemGravaNada)
{
    ordem("QUITADA");
    os.InformeTexto = [](const QString&, QString& valor) {
        valor = QStringLiteral("lixo"); // what a closed box may leave behind
        return false;
    };
    const struct {
        TOs::TCampo campo;
        const char* coluna;
        const char* antes;
    } casos[] = {{TOs::TCampo::Prisma, "CM_PRI_OS", "P1"},
                 {TOs::TCampo::NumNF, "CM_NUM_NF", ""},
                 {TOs::TCampo::NumNFE, "CM_NUM_NFE", "10"},
                 {TOs::TCampo::NumNFCE, "CM_NUM_NFCE", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        b.msg.ditas.clear();
        EXPECT_FALSE(os.EntraCampo(c.campo));
        EXPECT_EQ(ultima(), QString());
        const QVariant v = col(c.coluna);
        EXPECT_EQ(v.isNull() ? QString() : v.toString(), QString::fromLatin1(c.antes));
    }
}

TEST_F(OsCabecalho, OsBloqueadaPedeDesbloqueio)
{
    ordem("EM ABERTO", "S");
    int desbloqueios = 0;
    os.DesbloqueiaOS = [&] { return ++desbloqueios > 0; };
    const struct {
        TOs::TCampo campo;
        bool resposta;
        const char* pergunta;
    } casos[] = {
        {TOs::TCampo::Prisma, true, "Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\rDeseja desbloquear essa OS?"},
        {TOs::TCampo::Mensagem, false, "Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\rDeseja desbloquear essa OS?"},
        {TOs::TCampo::HorSai, true, "Essa OS foi bloqueada, para alterar alguma informação dessa OS é necessário desbloquea-la.\rDeseja desbloquear essa OS?"},
        {TOs::TCampo::NumNFCE, false, "Essa OS foi bloqueada, para alterar alguma informação dessa OS é necessário desbloquea-la.\rDeseja desbloquear essa OS?"},
    };
    int esperados = 0;
    for (const auto& c : casos) {
        b.msg.respostas = {c.resposta};
        EXPECT_FALSE(os.EntraCampo(c.campo));
        EXPECT_EQ(ultima(), s(c.pergunta));
        esperados += c.resposta ? 1 : 0;
        EXPECT_EQ(desbloqueios, esperados);
        EXPECT_EQ(os.sCampoFoco, QStringLiteral("EdtNumOS"));
    }
    // Observations of an open order are typed freely, blocked or not.
    EXPECT_TRUE(os.EntraCampo(TOs::TCampo::ObsInt));
}

TEST_F(OsCabecalho, BloquearEDesbloquearPeloInterruptor)
{
    ordem("EM ABERTO");
    const QString pergunta = s("Ao bloquear uma OS, os dados dessa OS não poderão ser alterados até que um usuário com autorização "
                               "desbloquei a OS.\rDeseja bloquear essa OS?");
    // Declined: nothing stored.
    EXPECT_FALSE(os.BloqueiaOS());
    EXPECT_EQ(ultima(), pergunta);
    EXPECT_EQ(col("CM_BLO_QUE").toString(), QStringLiteral("N"));
    b.msg.respostas = {true};
    ASSERT_TRUE(os.BloqueiaOS());
    EXPECT_EQ(ultima(), s("A OS foi bloqueada."));
    EXPECT_EQ(col("CM_BLO_QUE").toString(), QStringLiteral("S"));
    EXPECT_TRUE(os.bOSbloq);
    EXPECT_TRUE(os.Bloqueada());

    // A signed-in user without screen 80, and the one who identifies lacks it too: still blocked.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'JOSE', 'JOSE', 'x')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 80, 1)"));
    // Nor screen 56, so once he holds 80 he needs nobody's identification.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
    b.dm->iCodLogado = 5;
    b.msg.tentativasID = {{QString(), QString(), QByteArray(), true}};
    EXPECT_FALSE(os.BloqueiaOS());
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID.first().iCodTel, 80);
    EXPECT_EQ(ultima(), s("Usuário utilizado não tem permissão para desbloquear a OS."));
    EXPECT_EQ(os.sCampoFoco, QStringLiteral("EdtNumOS"));
    EXPECT_EQ(col("CM_BLO_QUE").toString(), QStringLiteral("S"));

    // With the right it is unblocked without a question.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 80"));
    b.msg.ditas.clear();
    ASSERT_TRUE(os.BloqueiaOS());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A OS foi desbloqueada.")});
    EXPECT_EQ(col("CM_BLO_QUE").toString(), QStringLiteral("N"));
    EXPECT_FALSE(os.bOSbloq);
}

TEST_F(OsCabecalho, InterruptorDeBloqueioNumaOsFechadaOuNaoSalva)
{
    ordem("CAIXA");
    b.msg.respostas = {true};
    EXPECT_FALSE(os.BloqueiaOS());
    EXPECT_EQ(ultima(), s("Essa OS está marcada como: CAIXA, Portanto não poderá ser alterada."));
    EXPECT_EQ(col("CM_BLO_QUE").toString(), QStringLiteral("N"));

    // An order never saved: the save is offered first; No sends the user to the products.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL, CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    b.msg.respostas = {false};
    EXPECT_FALSE(os.BloqueiaOS());
    EXPECT_EQ(ultima(), s("Antes de bloquear a OS é necessário salva-la. Deseja salvar agora?"));
    EXPECT_EQ(os.sCampoFoco, QStringLiteral("EdtPesq"));
    EXPECT_TRUE(col("CM_NUM_OS").isNull());
}

TEST_F(OsCabecalho, DataDeEntradaTravadaPelaConfiguracao)
{
    ordem("EM ABERTO");
    EXPECT_TRUE(os.EntraCampo(TOs::TCampo::DatEnt));
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_DAT_OS = 'S'"));
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::DatEnt));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(ultima().startsWith(s("A data de entrada não pode ser alterada.")));
    EXPECT_EQ(os.sCampoFoco, QStringLiteral("EdtPesq"));
}

TEST_F(OsCabecalho, DataDeSaidaJaInformadaNumaOsAbertaPedeODireito88)
{
    ordem("EM ABERTO");
    // A signed-in user who does not hold screen 56, so a right he holds needs nobody else.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'JOSE', 'JOSE', 'x')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, 56, 1)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 88, 1)"));
    b.dm->iCodLogado = 5;
    const struct {
        const char* nome;
        bool bSaida;   // the order already has an exit date
        int direito88; // CM_PER_USR of screen 88: 0 held, 1 not
        bool bEntra;
        int pedidos;   // identifications asked
    } casos[] = {
        {"sem data de saida: livre", false, 1, true, 0},
        {"com data, sem o direito, ninguem se identifica", true, 1, false, 1},
        {"com data e com o direito", true, 0, true, 0},
    };
    for (const auto& c : casos) {
        b.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_DAT_SAI = %1 WHERE CM_COD_OS = 1")
                  .arg(c.bSaida ? QStringLiteral("DATE '2026-01-12'") : QStringLiteral("NULL")));
        b.Sql(QStringLiteral("UPDATE TAB_CAD_PER SET CM_PER_USR = %1 WHERE CM_COD_TEL = 88").arg(c.direito88));
        ASSERT_TRUE(os.Abre(1));
        b.msg.pedidosID.clear();
        b.msg.tentativasID = {{QString(), QString(), QByteArray(), true}};
        EXPECT_EQ(os.EntraCampo(TOs::TCampo::DatSai), c.bEntra) << c.nome;
        ASSERT_EQ(b.msg.pedidosID.size(), c.pedidos) << c.nome;
        if (c.pedidos)
            EXPECT_EQ(b.msg.pedidosID.first().iCodTel, 88) << c.nome;
        EXPECT_EQ(os.sCampoFoco, c.bEntra ? QString() : QStringLiteral("EdtNumOS")) << c.nome;
    }
}

TEST(OsTeclas, NumeroFiscalSoDigitos)
{
    for (QChar c : {QChar('0'), QChar('9'), QChar(8), QChar(13)})
        EXPECT_TRUE(TOs::TeclaNumeroFiscal(c));
    for (QChar c : {QChar('a'), QChar(','), QChar(' ')})
        EXPECT_FALSE(TOs::TeclaNumeroFiscal(c));
}

// A header value its column cannot keep is refused by the setter with the notice naming the
// field, before an edit starts, and nothing of it is stored; a number typed in the Brazilian form
// is read.
TEST_F(OsCabecalho, ValorQueAColunaNaoGuardaERecusadoComAvisoDoCampo)
{
    ordem("EM ABERTO");
    const struct {
        const char* coluna;
        QVariant valor;
        const char* campo;
    } casos[] = {
        {"CM_NUM_NFE", 1e20, "NF-e"},
        {"CM_NUM_NFCE", std::nan(""), "NFC-e"},
        {"CM_VAL_SINAL", QStringLiteral("abc"), "CM_VAL_SINAL"},
        {"CM_KM_OS", QStringLiteral("123456789012345678901"), "Quilometragem"},
        {"CM_PRI_OS", QString::fromUtf8("P\xF0\x9F\x9A\x97"), "Prisma"},
        {"CM_OBS_IMP", QString(256, QLatin1Char('X')), "Observação impressa"},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        const QVariant antes = os.Valor(QString::fromLatin1(c.coluna));
        EXPECT_FALSE(os.DefineCampo(QString::fromLatin1(c.coluna), c.valor)) << c.coluna;
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.coluna;
        EXPECT_TRUE(ultima().contains(s(c.campo))) << ultima().toStdString();
        EXPECT_FALSE(os.Pendente()) << c.coluna;
        EXPECT_EQ(os.Valor(QString::fromLatin1(c.coluna)), antes) << c.coluna;
        EXPECT_EQ(col(c.coluna), antes) << c.coluna;
    }

    b.msg.ditas.clear();
    EXPECT_TRUE(os.DefineCampo(QStringLiteral("CM_VAL_SINAL"), QStringLiteral("1.234,56")));
    EXPECT_DOUBLE_EQ(os.Valor(QStringLiteral("CM_VAL_SINAL")).toDouble(), 1234.56);
    EXPECT_TRUE(os.DefineCampo(QStringLiteral("CM_NUM_NFE"), QStringLiteral("1.234")));
    EXPECT_EQ(os.Valor(QStringLiteral("CM_NUM_NFE")).toInt(), 1234);
    ASSERT_TRUE(os.Salva()) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(col("CM_VAL_SINAL").toDouble(), 1234.56);
    EXPECT_EQ(col("CM_NUM_NFE").toInt(), 1234);
}

// The prompts of a closed order's fields check their answers against the columns too.
TEST_F(OsCabecalho, RespostasDosDialogosDeUmaOsFechadaSaoConferidasPelaColuna)
{
    ordem("CAIXA");
    const struct {
        TOs::TCampo campo;
        const char* resposta;
        const char* coluna;
        const char* aviso;
    } casos[] = {
        {TOs::TCampo::NumNFE, "99999999999", "CM_NUM_NFE", "O valor 99999999999 não cabe no campo NF-e (máximo 2.147.483.647)."},
        {TOs::TCampo::NumNFCE, "12,5", "CM_NUM_NFCE", "O campo NFC-e aceita apenas números inteiros, sem decimais (foi informado 12,5)."},
        {TOs::TCampo::Prisma, "P1234567890", "CM_PRI_OS", "O campo Prisma guarda no máximo 10 caracteres, e o texto informado tem 11."},
        {TOs::TCampo::NumNF, "NF\xE2\x82\xB9", "CM_NUM_NF", "O campo NFS-e não aceita o caractere \"₹\". Apague-o ou troque-o por outro."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        os.InformeTexto = [&](const QString&, QString& valor) {
            valor = QString::fromUtf8(c.resposta);
            return true;
        };
        const QVariant antes = col(c.coluna);
        EXPECT_FALSE(os.EntraCampo(c.campo));
        EXPECT_EQ(ultima(), s(c.aviso));
        EXPECT_EQ(col(c.coluna), antes) << c.coluna;
        EXPECT_FALSE(os.Pendente());
    }
    // A number typed in the Brazilian form is read.
    os.InformeTexto = [](const QString&, QString& valor) {
        valor = QStringLiteral("1.234");
        return true;
    };
    EXPECT_FALSE(os.EntraCampo(TOs::TCampo::NumNFE));
    EXPECT_EQ(col("CM_NUM_NFE").toInt(), 1234);
}

} // namespace
