// "Re-transmitir DPEC" against the loopback authority: the XML signed in DPEC contingency goes
// again, byte for byte, as a normal batch; its receipt makes the batch "EV", an authorisation in
// the send makes it "AD" again and one found by the batch consult "AT"; a send whose reply was
// lost is found by the key on the next press instead of going twice; a refusal leaves the
// document authorised in DPEC; anything but an "AD" document only gets the notice.
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PreviaPDF.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const QString kSoDPECReenvio = s("Função utilizada apenas para reeinviar em modo normal as NF-e emitidas em DPEC.");
const QString kPerguntaReenvio = s("Deseja reenviar essa NF-e em modo normal?");

class ReenvioDPEC : public TEmissaoNFeTeste {
public:
    int iCod = 0;
    QByteArray xmlDpec;
    QStringList notas;

    void SetUp() override
    {
        FixturaNFe::ProdutoEmissao(*banco.dm);
        iCod = documentoDPEC(6101);
    }
    // A document numbered, issued in DPEC contingency by an earlier version and authorised there
    // ("AD"): its signed XML kept in CM_XML_DPEC, as the contingency left it. The program no longer
    // assembles a type 4, so the kept XML is made as a contingency one (6) and the row then marked 4.
    int documentoDPEC(int iCodOS)
    {
        const int i = DocumentoInteiroNFe::DaOrdem(banco, iCodOS);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ?, CM_TIP_EMI = 6, CM_DAT_DPEC = CURRENT_DATE, CM_HOR_DPEC = '10:00:00', "
                    "CM_JUST_DPEC = 'SEFAZ FORA DO AR NO MOMENTO DA EMISSAO' WHERE CM_COD_DANFE = ?"),
                  {iCodOS, i});
        TFrmNovoModuloNFE& m = Modulo();
        m.MontaNFE(i, TModoEnvioNFe::Envio);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 4 WHERE CM_COD_DANFE = ?"), {i});
        NotaFiscal& nota = m.ZvNFe1().NotasFiscais()[0];
        nota.Assinar();
        xmlDpec = nota.XMLAssinado();
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_DPEC = ? WHERE CM_COD_DANFE = ?"), {xmlDpec, i});
        DocumentoInteiroNFe::Lote(banco, i, s("AD"), iCodOS);
        return i;
    }
    QVariant coluna(const char* c)
    {
        return banco.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    QStringList ditas() const { return banco.msg.Textos() + msg.Textos(); }

    // The command once, its DANFE (when one is printed) into a PDF.
    void reenvia(const QList<bool>& respostas)
    {
        TPrepNFe prep(*banco.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE& m = Modulo();
        TTransmissaoNFe t(prep, m);
        banco.msg.ditas.clear();
        msg.ditas.clear();
        banco.msg.respostas = respostas;
        QTemporaryDir pasta;
        ImprimePreviaEmPDF([&t] { t.ReenviaDPEC(); }, pasta.filePath(s("danfe.pdf")));
        notas = t.Notas;
    }
};

// Accepted and authorised in the send's own reply: "AD" with the protocol, the very bytes of
// the contingency sent, the DANFE prepared and the e-mail offered; the order's number is left
// as it was.
TEST_F(ReenvioDPEC, AutorizadaNoEnvioVoltaAAD)
{
    const QVariant numeroOS = banco.Valor(s("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = 6101"));
    reenvia({true, false});
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AD")) << ditas().join(s(" | ")).toStdString();
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    const qsizetype ini = xmlDpec.indexOf("<NFe");
    EXPECT_EQ(autoridade.Recebidas()[0].xml, xmlDpec.mid(ini, xmlDpec.indexOf("</NFe>") + 6 - ini));
    EXPECT_TRUE(banco.Valor(s("SELECT CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).isNull());
    EXPECT_FALSE(coluna("CM_PRT_COL").toString().trimmed().isEmpty());
    EXPECT_TRUE(coluna("CM_XML_ENTRG").toByteArray().contains("<protNFe"));
    EXPECT_EQ(banco.msg.Textos().first(), kPerguntaReenvio);
    EXPECT_TRUE(banco.msg.Textos().contains(s("Deseja enviar essa NF-e por E-MAIL?")));
    EXPECT_EQ(notas, (QStringList{s("Uso da NFe autorizado..."), s("Preparando DANFE...")}));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = 6101")), numeroOS);
}

// Still in processing when the send ends: the batch is "EV" with its receipt and the batch
// consult finds the authorisation ("AT").
TEST_F(ReenvioDPEC, AutorizadaPelaConsultaDoLote)
{
    TAutoridadeNFe::Roteiro r;
    r.iEmProcessamento = 4; // longer than the engine's own polls after the send
    autoridade.Proxima(r);
    const int iAntes = autoridade.Pedidos(s("retAutorizacao"));
    reenvia({true, false});
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AT")) << ditas().join(s(" | ")).toStdString();
    EXPECT_GT(autoridade.Pedidos(s("retAutorizacao")), iAntes);
    EXPECT_TRUE(notas.contains(s("Aguardando proc. do lote")));
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_FALSE(coluna("CM_PRT_COL").toString().trimmed().isEmpty());
}

// The reply lost on the way: the document stays authorised in DPEC, and the next press finds
// the authorisation by its key, sending nothing a second time (a DPEC document's consult by key
// records no protocol: it keeps the contingency's).
TEST_F(ReenvioDPEC, RespostaPerdidaAchadaPelaChave)
{
    TAutoridadeNFe::Roteiro r;
    r.bSegura = true;
    r.bGuarda = true;
    autoridade.Proxima(r);
    reenvia({true, false});
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AD"));
    EXPECT_TRUE(coluna("CM_PRT_COL").toString().trimmed().isEmpty());

    const int iChave = autoridade.Pedidos(s("consultaProtocolo"));
    reenvia({true, false});
    EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")) - iChave, 1);
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AD")) << ditas().join(s(" | ")).toStdString();
    EXPECT_TRUE(notas.contains(s("Uso da NFe autorizado...")));
}

// Refused by the authority: the document keeps its DPEC authorisation and may be re-sent.
TEST_F(ReenvioDPEC, RecusadaContinuaAD)
{
    TAutoridadeNFe::Roteiro r;
    r.cStat = 539;
    autoridade.Proxima(r);
    reenvia({true});
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, iCod), s("AD"));
    // The refusal is told in the authority's words; a document authorised in DPEC is not the
    // user's to correct (it cannot be edited).
    const QStringList textos = ditas();
    EXPECT_TRUE(std::any_of(textos.begin(), textos.end(), [](const QString& t) { return t.contains(s("Rejeição: Duplicidade de NF-e")); }))
        << ditas().join(s(" | ")).toStdString();
    EXPECT_FALSE(textos.contains(s("Faça as correções necessárias e tente enviar novamente.")))
        << ditas().join(s(" | ")).toStdString();
}

// What stops before anything is sent: another status or none (only the first notice), the
// user's "No", the contingency's reason missing.
TEST_F(ReenvioDPEC, ParaAntesDeEnviar)
{
    struct Caso {
        const char* nome;
        const char* sql;
        QList<bool> respostas;
        QStringList ditas;
    } casos[] = {
        {"AT", "UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?", {true}, {kSoDPECReenvio}},
        {"PR", "UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'PR' WHERE CM_COD_DANFE = ?", {true}, {kSoDPECReenvio}},
        {"sem lote", "DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?", {true}, {kSoDPECReenvio}},
        {"não", "UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AD' WHERE CM_COD_DANFE = ?", {false}, {kPerguntaReenvio}},
        {"sem justificativa", "UPDATE TAB_CAB_DANFE SET CM_JUST_DPEC = '  ' WHERE CM_COD_DANFE = ?", {true},
         {kPerguntaReenvio, s("A justificativa DPEC deve ser informada para tipo de emissão 4.")}},
        {"sem hora", "UPDATE TAB_CAB_DANFE SET CM_HOR_DPEC = NULL WHERE CM_COD_DANFE = ?", {true},
         {kPerguntaReenvio, s("A data/hora DPEC deve ser informada para tipo de emissão 4.")}},
    };
    int iOs = 6200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        iCod = documentoDPEC(++iOs);
        banco.Sql(s(c.sql), {iCod});
        reenvia(c.respostas);
        EXPECT_EQ(banco.msg.Textos(), c.ditas) << ditas().join(s(" | ")).toStdString();
        EXPECT_TRUE(notas.isEmpty());
    }
    EXPECT_TRUE(autoridade.Recebidas().isEmpty());
}

} // namespace
