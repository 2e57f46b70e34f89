// "SAT" of invoice receiving on a real database: the settings asked for first, the invoice's
// draft made once and opened again, and a cancelled CF-e detached on the user's Yes so the next
// click makes a new one (on a day of 2025); from 2026 on no new CF-e, an old one still at hand.
#include "invoicing/SATFatura.h"
#include "fiscal/sat/ConfigSAT.h"
#include "fiscal/sat/CtrSAT.h"
#include "fiscal/sat/GeraSAT.h"
#include "fiscal/sat/PrepDocSAT.h"
#include "fiscal/sat/TransmissaoSAT.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/RelogioDoProcesso.h"
#include "support/FixturaFaturaNFCe.h"
#include "support/FixturaNFe.h"
#include "support/FusoDoProcesso.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SATFatura : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        FixturaFaturaNFCe::Base(*b.dm, FixturaNFe::kRegimeNormal);
        FixturaNFe::Ordem(*b.dm, 7);
        FixturaNFe::PecaOrdem(*b.dm, 71, 7, FixturaNFe::kProdutoCest, QStringLiteral("PF-1"), QStringLiteral("PC"), 1, 40, 40);
        FixturaNFe::FechaOrdem(*b.dm, 7, 0);
        FixturaFaturaNFCe::Fatura(*b.dm, 70, FixturaNFe::kClienteOrdem, 0);
        FixturaFaturaNFCe::ItemFatura(*b.dm, 70, 70, true, 7);
        FixturaFaturaNFCe::Pagamento(*b.dm, 701, 70, QStringLiteral("DIN"), 40);
    }
    void configura()
    {
        TCfgSAT c = TConfigSAT::Le(*b.dm);
        c.sRegTri = QStringLiteral("1");
        c.sCodAtiv = QStringLiteral("12345678");
        c.sCaminhoDLL = QStringLiteral("/bin/sh");
        ASSERT_TRUE(TConfigSAT(*b.dm).Salva(c, {}));
    }
    int prepara()
    {
        TSATFatura f(*b.dm);
        f.bMostraJanela = false;
        return f.Prepara(70);
    }
};

} // namespace

TEST_F(SATFatura, PedeAsConfiguracoesAntes)
{
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário configurar o SAT CF-e antes de utilizar essa função.")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 0);
}

TEST_F(SATFatura, UmRascunhoPorFaturaECanceladoDesligado)
{
    // On a day the SAT CF-e was still issued in São Paulo (it ended on 1 January 2026).
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2025, 6, 2, 10, 0)))
        return;
    configura();
    b.msg.respostas = {true, false, false}; // products, no services, buyer not identified
    const int k = prepara();
    ASSERT_GT(k, 0) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ?"), {k}).toInt(), 1);
    // Opened again, asked nothing.
    b.msg.ditas.clear();
    EXPECT_EQ(prepara(), k);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // Cancelled: detached on Yes, and the next click makes a new draft.
    b.Sql(QStringLiteral("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'CN' WHERE CM_COD_SAT_CFE = ?"), {k});
    b.msg.respostas = {true};
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_FATURA FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = ?"), {k}).toInt(), -1);
    b.msg.respostas = {true, false, false};
    const int novo = prepara();
    EXPECT_GT(novo, k);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 2);
}

// The end of the SAT is the calendar's: an installation whose file moves it (an act that postponed
// it) issues until the new day, and the refusal then names that day and that act.
TEST_F(SATFatura, OFimDoSatSegueOCalendarioDaInstalacao)
{
    configura();
    ASSERT_FALSE(TConfigSAT::RecusaNovoCFe(*b.dm).isEmpty());
    b.inst.Escreve(s("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                        "sat.extinto;SAT;2026-01-01;2027-06-30;;0;Portaria que adiou o fim\n"
                                        "sat.extinto;SAT;2027-07-01;;;1;Portaria que adiou o fim\n");
    EXPECT_TRUE(TConfigSAT::RecusaNovoCFe(*b.dm).isEmpty());
    EXPECT_TRUE(TConfigSAT::RecusaNovoCFeEm(QDate(2027, 6, 30)).isEmpty());
    const QString motivo = TConfigSAT::RecusaNovoCFeEm(QDate(2027, 7, 1));
    EXPECT_TRUE(motivo.contains(s("extinto em 01/07/2027 (Portaria que adiou o fim)"))) << motivo.toStdString();
}

// The SAT CF-e ended in São Paulo on 1 January 2026 (Portaria SRE 79/2024): on today's clock (2027)
// no road makes or sends a new CF-e, each telling why and leading the clerk to the NFC-e; a CF-e
// issued before keeps its invoice, its control list, its extract and its XML.
TEST_F(SATFatura, CFeDe2027RecusadoComSeuMotivoEOAntigoContinua)
{
    configura();
    const QString motivo = TConfigSAT::RecusaNovoCFe(*b.dm);
    ASSERT_TRUE(motivo.contains(s("01/01/2026"))) << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(s("Emita a NFC-e"))) << motivo.toStdString();
    // "SAT" of the receiving: refused before any question.
    b.msg.respostas = {true, false, false};
    EXPECT_EQ(prepara(), 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{motivo});
    // The draft maker every road calls.
    b.msg.ditas.clear();
    EXPECT_EQ(GeraSAT::Gera(*b.dm, s("OS:7;"), true, false, FixturaNFe::kClienteOrdem, 70, {}, {}), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{motivo});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SAT_CFE")).toInt(), 0);
    // A draft made in 2025 is not sent now: it stays a draft, no sale XML written for the device.
    b.Sql(s("INSERT INTO TAB_SAT_CFE (CM_COD_SAT_CFE, CM_COD_FATURA, CM_STA_TUS) VALUES (80, 70, 'PR')"));
    b.msg.ditas.clear();
    EXPECT_FALSE(TTransmissaoSAT(*b.dm).Transmitir(80));
    EXPECT_EQ(b.msg.Textos(), QStringList{motivo});
    // Its window's "Transmitir" tells the same before any check of the draft.
    b.msg.ditas.clear();
    EXPECT_FALSE(TPrepDocSAT(*b.dm, 80).Transmitir());
    EXPECT_EQ(b.msg.Textos(), QStringList{motivo});
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = 80")).toString().trimmed(), s("PR"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_XML_ENVIO FROM TAB_SAT_CFE WHERE CM_COD_SAT_CFE = 80")).isNull());

    // Issued before the end: the receiving opens it again, the control list shows it, its extract
    // and its XML are saved.
    QFile f(s(QUELLOX_SOURCE_DIR "/tests/fixtures/sat/venda.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    b.Sql(s("UPDATE TAB_SAT_CFE SET CM_STA_TUS = 'EM', CM_XML_SAT = ?, CM_CHA_VE = ?, CM_NUM_CFE = '000001', CM_DAT_EMI = ? "
            "WHERE CM_COD_SAT_CFE = 80"),
          {QString::fromUtf8(f.readAll()), s("CFe35170114200166000166599000040190000011234569"), QDate(2017, 1, 31)});
    b.msg.ditas.clear();
    EXPECT_EQ(prepara(), 80);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    TCtrSAT ctr(*b.dm);
    const QList<QVariantMap> lista = ctr.Lista(QDate(2017, 1, 1), QDate(2017, 1, 31), s("EM"), {});
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].value(s("CM_COD_SAT_CFE")).toInt(), 80);
    QTemporaryDir pasta;
    EXPECT_TRUE(ctr.SalvaPDF(80, pasta.filePath(s("cfe.pdf")))) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(QFileInfo(pasta.filePath(s("cfe.pdf"))).size(), 0);
    EXPECT_TRUE(ctr.SalvaXml(80, false, pasta.filePath(s("cfe.xml"))));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(s("cfe.xml"))));
}

// The day is the fiscal clock's, São Paulo's: at 23:30 of 31/12/2025 there, on a computer whose own
// zone already reads 01/01/2026, the CF-e is still made.
TEST_F(SATFatura, OUltimoDiaDoSATEhODoRelogioFiscal)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2025, 12, 31, 23, 30)))
        return;
    TFusoDoProcesso fuso("UTC");
    ASSERT_EQ(QDate::currentDate(), QDate(2026, 1, 1));
    configura();
    b.msg.respostas = {true, false, false};
    EXPECT_GT(prepara(), 0) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
}
