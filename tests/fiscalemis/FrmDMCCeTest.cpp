// The printed correction letter: the PDF of a registered letter read back (the company, every
// value of the event, the letter's text), the environment's word, the recipient's CPF when the
// event has no CNPJ, and the preview printed from.
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/FrmDMCCe.h"
#include "support/Ambiente.h"
#include "support/PreviaPDF.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TEventoFrmDMCCeTeste {
    QString tpAmb = s("1");
    QString destinatario = s("<CNPJDest>99888777000166</CNPJDest>");
};

// A letter's procEventoNFe as the authority returns it: the request's infEvento (with the
// emitter's CNPJ) before the reply's (with the recipient and the protocol).
QString eventoFrmDMCCeTeste(const TEventoFrmDMCCeTeste& e = {})
{
    return s("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"><infEvento "
             "Id=\"ID1101103517051122233300018155001000000123100000123402\"><cOrgao>35</cOrgao><tpAmb>") +
           e.tpAmb +
           s("</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>35170511222333000181550010000001231000001234</chNFe>"
             "<dhEvento>2017-05-23T09:10:11-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>"
             "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
             "<xCorrecao>PLACA DO VEICULO: ABC-1234 &amp; KM 45.000</xCorrecao><xCondUso>A Carta de Correcao e "
             "disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970</xCondUso>"
             "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135170000123456\">"
             "<tpAmb>") +
           e.tpAmb +
           s("</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento "
             "registrado e vinculado a NF-e</xMotivo><chNFe>35170511222333000181550010000001231000001234</chNFe>"
             "<tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>") +
           e.destinatario +
           s("<dhRegEvento>2017-05-23T09:10:12-03:00</dhRegEvento><nProt>135170000123456</nProt></infEvento>"
             "</retEvento></procEventoNFe>");
}

class FrmDMCCeTeste : public ::testing::Test {
protected:
    FrmDMCCeTeste()
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = ?, CM_TEL_NFE = ?, CM_MAIL = ?"),
              {s("OFICINA MECÂNICA DO ZÉ LTDA"), s("1133334444"), s("contato@oficinadoze.com.br")});
    }

    // The text of the letter's PDF.
    QString Pdf(const QString& sXml)
    {
        TFrmDMCCe dm(*b.dm);
        dm.iCodDanfe = 1;
        dm.sXML = sXml;
        const QString caminho = pasta.filePath(s("CC_e.pdf"));
        QFile::remove(caminho);
        EXPECT_TRUE(dm.GerarPDF(caminho)) << dm.Erro().toStdString();
        return TextoDoPDF(caminho);
    }

    TTesteBanco b;
    QTemporaryDir pasta;
};

TEST_F(FrmDMCCeTeste, PdfTrazOsRotulosEOsValoresDoEvento)
{
    const QString texto = Pdf(eventoFrmDMCCeTeste());
    for (const char* t :
         {"CC-e: Carta de Correção Eletrônica", "Razão Social:", "OFICINA MECÂNICA DO ZÉ LTDA", "Telefone:", "1133334444",
          "Email:", "contato@oficinadoze.com.br", "Orgão:", "35", "Ambiente:", "PRODUÇÃO", "Cnpj/Cpf Destinatário:",
          "99888777000166", "Chave de Acesso:", "35170511222333000181550010000001231000001234", "Cnpj/Cpf Emitente:",
          "11222333000181", "Data:", "2017-05-23", "Código do Evento:", "110110", "Sequencial do Evento:",
          "Protocolo de Autorização:", "135170000123456", "Informações da Carta de Correção Eletrônica",
          "Texto da Carta de Correção:", "PLACA DO VEICULO: ABC-1234 & KM 45.000",
          "Condições de Uso da Carta de Correção Eletrônica", "A Carta de Correcao e disciplinada"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    // The date is the event's day alone, the sequence its own number.
    EXPECT_FALSE(texto.contains(s("09:10:11")));
    EXPECT_TRUE(texto.contains(s("Sequencial do Evento: 2")) || texto.contains(s("Sequencial do Evento:\n2")))
        << texto.toStdString();
}

TEST_F(FrmDMCCeTeste, AmbienteEDocumentoDoDestinatario)
{
    const struct {
        const char* tpAmb;
        const char* destinatario;
        const char* ambiente;
        const char* documento;
    } casos[] = {
        {"2", "<CNPJDest>99888777000166</CNPJDest>", "HOMOLOGAÇÃO", "99888777000166"},
        {"1", "<CPFDest>11144477735</CPFDest>", "PRODUÇÃO", "11144477735"},
        {"3", "<CNPJDest></CNPJDest><CPFDest>52998224725</CPFDest>", "PRODUÇÃO", "52998224725"},
        {"", "<CPFDest>11144477735</CPFDest>", "PRODUÇÃO", "11144477735"},
    };
    for (const auto& c : casos) {
        const QString texto = Pdf(eventoFrmDMCCeTeste({s(c.tpAmb), s(c.destinatario)}));
        EXPECT_TRUE(texto.contains(s(c.ambiente))) << c.tpAmb;
        EXPECT_EQ(texto.contains(s("HOMOLOGAÇÃO")), s(c.tpAmb) == s("2")) << c.tpAmb;
        EXPECT_TRUE(texto.contains(s(c.documento))) << c.destinatario;
    }
}

TEST_F(FrmDMCCeTeste, ImprimirAbreAPreviaDaCarta)
{
    TFrmDMCCe dm(*b.dm);
    dm.sXML = eventoFrmDMCCeTeste();
    const QString caminho = pasta.filePath(s("previa.pdf"));
    ASSERT_TRUE(ImprimePreviaEmPDF([&] { dm.Imprimir(); }, caminho));
    const QString texto = TextoDoPDF(caminho);
    EXPECT_TRUE(texto.contains(s("PLACA DO VEICULO: ABC-1234 & KM 45.000"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("OFICINA MECÂNICA DO ZÉ LTDA")));
}

TEST_F(FrmDMCCeTeste, PdfNumaPastaQueNaoExisteFalhaSemArquivo)
{
    TFrmDMCCe dm(*b.dm);
    dm.sXML = eventoFrmDMCCeTeste();
    const QString caminho = pasta.filePath(s("nao/existe/CC_e.pdf"));
    EXPECT_FALSE(dm.GerarPDF(caminho));
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(dm.Erro().isEmpty());
}

} // namespace
