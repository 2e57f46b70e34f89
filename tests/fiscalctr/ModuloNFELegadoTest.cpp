// The older emitter against the loopback authority: the key behind a receipt by every answer,
// the stored document sent again only when the authority does not know its key (under its
// batch number, the new receipt kept), and the key of a stored XML by the emission type's column.
#include "fiscalemis/ConsultaNFeTeste.h"

#include "core/Utf8.h"
#include "fiscal/nfe/controle/ConsultasCtrNF.h"
#include "fiscal/nfe/legado/ModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaNFe.h"
#include "support/ListaCtrNFTeste.h"
#include "support/Previa.h"

#include <gtest/gtest.h>

namespace {

class EmissorLegado : public TConsultaNFeTeste {
protected:
    EmissorLegado() { Consultor(); }
    ~EmissorLegado() override { LiberaModuloNFELegado(); }

    TFrmModuloNFE& Emissor()
    {
        TFrmModuloNFE& e = ModuloNFELegado(*banco.dm, msg);
        // The receipt poll asks again at once.
        e.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        return e;
    }
};

TEST_F(EmissorLegado, ChaveDoReciboPorResposta)
{
    struct Caso {
        int cStatLote, cStatProtocolo; // 0: no protocol in the reply
        QByteArray chave;
        QString aviso; // empty: none
    };
    const Caso casos[] = {
        {105, 0, {}, s("Lote ainda não foi processado. Tente novamente")},
        {106, 0, {}, s("Lote não encontrado. Tente enviar a nota novamente.")},
        {104, 100, kChave, {}},
        {104, 150, kChave, {}},
        {104, 110, {}, s("Denegado.")},
        {104, 303, {}, s("Denegado.")},
        {104, 204, {}, {}},
        {104, 539, {}, s("Falha ao consultar. Tente novamente.")},
        {225, 0, {}, s("Consulte o lote novamente.")},
    };
    TFrmModuloNFE& e = Emissor();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.cStatLote).arg(c.cStatProtocolo).toStdString());
        msg.ditas.clear();
        Recibo(c.cStatLote, c.cStatProtocolo ? ProtNFe(c.cStatProtocolo) : QByteArray());
        EXPECT_EQ(e.DescobreChave(s("351000000012345")), QString::fromLatin1(c.chave));
        EXPECT_EQ(msg.Textos(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso});
        EXPECT_EQ(e.sStatusConsLote, QString::number(c.cStatLote == 104 ? c.cStatProtocolo : c.cStatLote));
        EXPECT_TRUE(e.bPesqChave == c.chave.isEmpty());
    }
}

// A document the authority does not know is sent again, its own signed bytes under its batch
// number, answered at once (a batch of one asks the synchronous reply) and the old receipt,
// which no batch of the authority's has, dropped; then the list's situation consult finds the key authorised
// and records it, nothing sent; the next finds it by its key.
TEST_F(EmissorLegado, ReenviaSoOQueAAutoridadeNaoTem)
{
    FixturaNFe::ProdutoEmissao(*banco.dm);
    const int iCod = DocumentoInteiroNFe::DaOrdem(banco, 8001);
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 8001 WHERE CM_COD_DANFE = ?"), {iCod});
    TFrmNovoModuloNFE& m = Consultor();
    m.MontaNFE(iCod, TModoEnvioNFe::Envio);
    NotaFiscal& nota = m.ZvNFe1().NotasFiscais()[0];
    nota.Assinar();
    const QByteArray assinado = nota.XMLAssinado();
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ?, CM_CHA_VE_NFE = NULL WHERE CM_COD_DANFE = ?"), {assinado, iCod});
    DocumentoInteiroNFe::Lote(banco, iCod, s("EV"), 8123, 351000000099999);
    Emissor();

    TListaCtrNFTeste lista(*banco.dm, msg);
    lista.modulo = &m;
    lista.iAtual = iCod;
    TConsultasCtrNF consultas(lista);
    consultas.iEsperaAutorizada = 0;
    const auto recibo = [&] {
        return banco.Valor(s("SELECT CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toLongLong();
    };

    const TPreviaVista previa = FechaPreviaAoAbrir([&] { Emissor().ProtocoloAutorizacao(iCod); });
    EXPECT_EQ(msg.Textos(), QStringList());
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    const qsizetype ini = assinado.indexOf("<NFe");
    EXPECT_EQ(autoridade.Recebidas()[0].xml, assinado.mid(ini, assinado.indexOf("</NFe>") + 6 - ini));
    QByteArray idLote;
    for (const TServidorSoap::Pedido& p : autoridade.Servidor().Pedidos())
        if (p.corpo.contains("<enviNFe"))
            idLote = TServidorSoap::Elemento(p.corpo, "idLote");
    EXPECT_EQ(idLote, "8123");
    const qint64 iNovo = recibo();
    EXPECT_EQ(iNovo, 0);
    EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")), 0);
    EXPECT_FALSE(previa.nome.isEmpty()); // the DANFE of the authorised document on the preview

    msg.ditas.clear();
    consultas.BtnConsultaFazendaClick();
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(recibo(), iNovo);
    EXPECT_EQ(Protocolos(iCod), 1);
    EXPECT_EQ(Cab(iCod).value("CM_CHA_VE_NFE").toString(), QString::fromLatin1(autoridade.Recebidas()[0].chave));

    msg.ditas.clear();
    consultas.BtnConsultaFazendaClick();
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AT"));
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

TEST_F(EmissorLegado, SemDocumentoNadaEnviado)
{
    Cabecalho(1);
    DocumentoInteiroNFe::Lote(banco, 1, s("EV"), 8123, 351000000099999);
    try {
        Emissor().ProtocoloAutorizacao(1);
        ADD_FAILURE() << "nothing to send, and no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), s("ERRO: Nenhuma NF-e adicionada ao Lote"));
    }
    EXPECT_EQ(autoridade.Pedidos(s("autorizacao")), 0);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = 1")).toLongLong(), 351000000099999);
}

TEST_F(EmissorLegado, ChaveDoXmlGuardadoPelaColunaDoTipo)
{
    FixturaNFe::ProdutoEmissao(*banco.dm);
    const int iCod = DocumentoInteiroNFe::DaOrdem(banco, 8002);
    TFrmNovoModuloNFE& m = Consultor();
    m.MontaNFE(iCod, TModoEnvioNFe::Envio);
    const QByteArray xml = m.ZvNFe1().NotasFiscais()[0].XMLOriginal();
    const QString chave = m.sChaveNFE;
    ASSERT_EQ(chave.size(), 44);
    struct Caso {
        int iTipEmi;
        const char* coluna;
    };
    for (const Caso& c : {Caso{1, "CM_XML_ENTRG"}, Caso{3, "CM_XML_SCAN"}, Caso{4, "CM_XML_DPEC"}, Caso{6, "CM_XML_ENTRG"}}) {
        SCOPED_TRACE(c.iTipEmi);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = ?, CM_XML_ENTRG = NULL, CM_XML_SCAN = NULL, CM_XML_DPEC = NULL "
                    "WHERE CM_COD_DANFE = ?"),
                  {c.iTipEmi, iCod});
        EXPECT_EQ(Emissor().DevolveChaveNFE(iCod), QString());
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET %1 = ? WHERE CM_COD_DANFE = ?").arg(QLatin1String(c.coluna)), {xml, iCod});
        EXPECT_EQ(Emissor().DevolveChaveNFE(iCod), chave);
    }
}

} // namespace
