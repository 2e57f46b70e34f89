// The printed listing of the control lists: the notice of an empty list, the rows in the list's
// order with the list's status texts, and the preview printed from with the model word, the
// period and the list's total.
#include "core/Utf8.h"
#include "fiscal/nfe/controle/FrmDMImpCtrNFs.h"
#include "support/Ambiente.h"
#include "support/ListaCtrNFTeste.h"
#include "support/PreviaPDF.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImpCtrNFsTeste : public ::testing::Test {
protected:
    ImpCtrNFsTeste() { b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZÉ'")); }

    void Documento(int cod, const char* modelo, int numero, const char* razao, double total, const char* status)
    {
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_NUM_NF, CM_DAT_EMI, CM_RAZ_SOC, "
                "CM_NAT_OPE, CM_TOT_NF) VALUES (?, ?, '1', ?, ?, ?, 'VENDA DE MERCADORIA', ?)"),
              {cod, s(modelo), numero, QDate(2017, 5, 22), s(razao), total});
        if (*status)
            b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?)"),
                  {cod, cod, s(status)});
    }

    TTesteBanco b;
    QTemporaryDir pasta;
};

TEST_F(ImpCtrNFsTeste, ListaVaziaAvisaENaoAbrePrevia)
{
    for (const bool bNFCe : {false, true}) {
        TListaCtrNFTeste lista(*b.dm, b.msg, bNFCe);
        b.msg.ditas.clear();
        const TPreviaVista vista = FechaPreviaAoAbrir([&] { ImprimeRelacaoCtrNF(lista); });
        EXPECT_TRUE(vista.nome.isEmpty());
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, bNFCe ? s("Nenhuma NFC-e selecionada!") : s("Nenhuma NF-e selecionada!"));
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    }
}

TEST_F(ImpCtrNFsTeste, LinhasNaOrdemDaListaComOsTextosDeSituacao)
{
    Documento(1, "65", 10, "CLIENTE A", 10, "PR");
    Documento(2, "65", 11, "CLIENTE B", 20, "AO");
    Documento(3, "65", 12, "CLIENTE C", 30, "CN");
    Documento(4, "65", 13, "CLIENTE D", 40, "");
    const struct {
        bool bNFCe;
        const char* status[4];
    } casos[] = {
        {true, {"Cancelada", "Preparado", "", "Offline"}},
        {false, {"Cancelada", "PREPARADA", "", ""}},
    };
    for (const auto& c : casos) {
        TFrmDMImpCtrNFs dm(*b.dm);
        dm.bNFCe = c.bNFCe;
        dm.codigos = {3, 1, 4, 2};
        const TDadosRelatorio d = dm.QryCabNFE();
        ASSERT_EQ(d.Linhas(), 4);
        const int numeros[] = {12, 10, 13, 11};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(d.Valor(i, s("CM_NUM_NF")).toInt(), numeros[i]) << i;
            EXPECT_EQ(d.Valor(i, s("STATUS")).toString(), s(c.status[i])) << i << c.bNFCe;
        }
        for (const char* coluna : {"CM_DAT_EMI", "CM_SER_IE", "CM_RAZ_SOC", "CM_NAT_OPE", "CM_TOT_NF"})
            EXPECT_GE(d.Coluna(s(coluna)), 0) << coluna;
    }
}

TEST_F(ImpCtrNFsTeste, PreviaTrazModeloPeriodoTotalELinhas)
{
    Documento(1, "55", 123, "AUTO PEÇAS BOA VIAGEM", 1234.5, "AT");
    Documento(2, "55", 124, "TRANSPORTES SÃO JOÃO", 99.9, "CN");
    Documento(3, "65", 500, "CONSUMIDOR DA NFCE", 15, "AO");
    const struct {
        bool bNFCe;
        const char* modelo;
        const char* presentes[4];
        const char* ausente;
    } casos[] = {
        {false, "NF-E", {"123", "AUTO PEÇAS BOA VIAGEM", "Autorizado uso da NFE", "Cancelada"}, "CONSUMIDOR DA NFCE"},
        {true, "NFC-E", {"500", "CONSUMIDOR DA NFCE", "Offline", "15,00"}, "AUTO PEÇAS BOA VIAGEM"},
    };
    for (const auto& c : casos) {
        TListaCtrNFTeste lista(*b.dm, b.msg, c.bNFCe);
        lista.dIni = QDate(2017, 5, 1);
        lista.dFim = QDate(2017, 5, 31);
        lista.sTotal = s("1.334,40");
        const QString caminho = pasta.filePath(s("lista.pdf"));
        QFile::remove(caminho);
        ASSERT_TRUE(ImprimePreviaEmPDF([&] { ImprimeRelacaoCtrNF(lista); }, caminho));
        const QString texto = TextoDoPDF(caminho);
        for (const char* t : {"OFICINA DO ZÉ", "Ctlr. de", "Período de:", "01/05/2017", "até:", "31/05/2017",
                              "Total R$:", "1.334,40", "Emissão:", "Data Emissão", "Número NF", "Série",
                              "Destinatário", "Natureza da Operação", "Situação", "Total", "22/05/2017",
                              "VENDA DE MERCADORIA"})
            EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(s(c.modelo))) << c.modelo;
        for (const char* t : c.presentes)
            EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(s(c.ausente)));
        if (!c.bNFCe) {
            EXPECT_TRUE(texto.contains(s("1.234,50")));
            EXPECT_FALSE(texto.contains(s("NFC-E")));
            // Number order, as the list shows them.
            EXPECT_LT(texto.indexOf(s("AUTO PEÇAS")), texto.indexOf(s("TRANSPORTES SÃO JOÃO")));
        }
    }
}

} // namespace
