// The opening receipt end to end: a register opened on a PC whose cash print configuration sends
// "ABERTURA DE CAIXA" to an 80 mm roll printer on the network prints each copy there as a whole
// document; with the printer off the opening still stands, the failure is told under "ERRO" and
// the receipt can be printed again.
#include "cash/AbreCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/ImpressoraRede.h"

#include <QTcpServer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureImpressaoAbertura : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        ImpressaoCaixa::PausaEntreCopias = 0;
        b.dm->sNomePC = s("CAIXA1");
        b.dm->sLogado = s("SISTEMA");
        b.dm->VerificaConfigImpCaixa(); // the PC prints with "PADRÃO"
        Executa(b, s("UPDATE TAB_CTR_IMP_CAIXA SET CM_OPCAO = 'IMP', CM_MOD_ELO_IMP = 'BOB80', CM_QTD_COPIAS = 2 "
                     "WHERE CM_COD_CFG_CAIXA = 1 AND CM_COD_IMP_CAIXA = "
                     "(SELECT CM_COD_IMP_CAIXA FROM TAB_IMP_CAIXA WHERE CM_DES_CRI = 'ABERTURA DE CAIXA')"));
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR) "
                "VALUES (10, ?, 'F', 'A', -1)"),
              {s("CAIXA BALCÃO")});
    }
    void TearDown() override { ImpressaoCaixa::PausaEntreCopias = 1000; }
    void Caminho(const QString& caminho)
    {
        Executa(b, s("UPDATE TAB_CAD_IMP_MTR SET CM_CMH_IMP = ? WHERE CM_COD_CFG_IMP_MTR = 1 AND "
                     "CM_JAN_ELA = 'CAIXA>ABERTURA DE CAIXA' AND CM_IMP_SAO = 'BOBINA - 80MM'"),
                {caminho});
    }
    QString diaAberto() { return b.Valor(s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_CXA = 10")).toString(); }
};

} // namespace

TEST_F(TFixtureImpressaoAbertura, CadaCopiaChegaInteiraNaImpressoraDeRede)
{
    TImpressoraRede impressora(2);
    Caminho(impressora.Caminho());
    bool restringir = false;
    ASSERT_TRUE(TAbreCaixa(*b.dm).AbrirCaixa(s("CAIXA BALCÃO"), restringir));
    const QList<QByteArray> documentos = impressora.Documentos();
    ASSERT_EQ(documentos.size(), 2);
    for (const QByteArray& d : documentos) {
        EXPECT_TRUE(d.startsWith(QByteArray("\x1b@\x1bH", 4)));
        EXPECT_TRUE(d.contains("ABERTURA DO CAIXA"));
        EXPECT_TRUE(d.contains("CAIXA: CAIXA BALCAO ")); // accents removed for the printer
        EXPECT_TRUE(d.contains("DINHEIRO                                    0,00\r\n"));
        EXPECT_TRUE(d.endsWith(QByteArray("\n\n\n\n\n\x1dV\x00\x1bp\x00\x3cx", 13)));
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(TFixtureImpressaoAbertura, ImpressoraDesligadaNaoDesfazAAbertura)
{
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = servidor.serverPort();
    servidor.close();
    Caminho(s("tcp://127.0.0.1:%1").arg(porta));
    bool restringir = false;
    ASSERT_TRUE(TAbreCaixa(*b.dm).AbrirCaixa(s("CAIXA BALCÃO"), restringir));
    EXPECT_EQ(diaAberto(), s("ABERTO"));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("ERRO"));
    EXPECT_TRUE(b.msg.ditas.last().texto.contains(QString::number(porta)));

    // The printer back on: the same receipt prints again.
    TImpressoraRede impressora(2);
    Caminho(impressora.Caminho());
    TAbreCaixa abre(*b.dm);
    TReciboAbertura recibo;
    recibo.sCaixa = s("CAIXA BALCÃO");
    EXPECT_TRUE(ImpressaoCaixa::Imprime(*b.dm, s("ABERTURA DE CAIXA"), s("Deseja imprimir a ABERTURA DE CAIXA?"),
                                        abre.Rotinas(recibo), true));
    EXPECT_EQ(impressora.Documentos().size(), 2);
}
