// "Excluir NF-e" on a real database: a document the authority holds or decided on is never
// deleted, one with a receipt or a key is asked of the authority first (a failed consult deletes
// nothing), the XML is copied under a free name before the rows go, a copy that cannot be
// written stops the deletion, and every row of the document goes at once.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/ExclusaoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

const QString kLocalizadaExclusao = s("Essa NF-e foi localizada na receita, portanto, não poderá ser excluída.");
const QString kExcluidaExclusao = s("A NF-e foi excluída com sucesso.");

// The rows of a document in every table the deletion empties.
int linhasExclusao(TTesteBanco& b, int iCod)
{
    int n = 0;
    for (const char* t : {"TAB_CAB_DANFE", "TAB_ITEM_DANFE", "TAB_LOTE_DANFE", "TAB_CAD_VOL", "TAB_ADICOES_II", "TAB_PGTS_NFE",
                          "TAB_CTR_DANFE"})
        n += b.Valor(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_DANFE = ?").arg(QLatin1String(t)), {iCod}).toInt();
    return n;
}

// A document with a row in each of its tables (volume, payment, import addition besides its
// header, line and link row).
int documentoCompletoExclusao(TTesteBanco& b, int iCodOS)
{
    const int iCod = DocumentoInteiroNFe::DaOrdem(b, iCodOS);
    b.Sql(s("INSERT INTO TAB_CAD_VOL (CM_COD_VOL, CM_COD_DANFE, CM_QTD_VOL) VALUES (?, ?, 1)"), {iCodOS, iCod});
    b.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_VAL_PGT, CM_FORMA) VALUES (?, ?, 90, '01')"), {iCodOS, iCod});
    b.Sql(s("INSERT INTO TAB_ADICOES_II (CM_COD_ADI, CM_COD_DANFE, CM_COD_ITE_DANFE, CM_NUM_ADI) VALUES (?, ?, "
            "(SELECT MIN(CM_COD_ITE_DANFE) FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?), 1)"),
          {iCodOS, iCod, iCod});
    return iCod;
}

// The command once on the document; its result.
bool excluiExclusao(TTesteBanco& b, int iCod, const QList<bool>& respostas, TFrmNovoModuloNFE* modulo = nullptr,
                    QString* copia = nullptr)
{
    TPrepNFe prep(*b.dm);
    EXPECT_TRUE(prep.Abre(iCod));
    b.msg.ditas.clear();
    b.msg.respostas = respostas;
    TExclusaoNFe e(prep, modulo);
    const bool bExcluiu = e.Exclui();
    if (copia)
        *copia = e.sArquivoCopia;
    return bExcluiu;
}

class ExclusaoNFe : public ::testing::Test {
public:
    TTesteBanco b;
    void SetUp() override
    {
        FixturaNFe::Base(*b.dm);
        FixturaNFe::ProdutoEmissao(*b.dm);
    }
};

// The batch status and receipt decide: only a document never sent (or prepared, without a
// receipt) is asked about and deleted, with every row and a log line; a receipt without a module
// to consult it, and a "No", delete nothing.
TEST_F(ExclusaoNFe, PorStatusERecibo)
{
    struct Caso {
        const char* status; // "" without a batch row
        qint64 recibo;
        bool resposta;
        bool exclui;
        const char* ultima; // the last thing said
    } casos[] = {
        {"", 0, true, true, "A NF-e foi excluída com sucesso."},
        {"PR", 0, true, true, "A NF-e foi excluída com sucesso."},
        {"PR", 0, false, false, "Deseja excluir essa NF-e?"},
        {"EV", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"ED", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"AT", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"AD", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"AO", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"CN", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"DN", 0, true, false, "Essa NF-e foi localizada na receita, portanto, não poderá ser excluída."},
        {"PR", 351000000000077, true, false, "Não foi possível consultar a NF-e na receita, portanto, ela não será excluída."},
    };
    int iOs = 5100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.recibo) + (c.resposta ? " sim" : " não"));
        const int iCod = documentoCompletoExclusao(b, ++iOs);
        if (*c.status)
            DocumentoInteiroNFe::Lote(b, iCod, s(c.status), iOs, c.recibo);
        const int iAntes = linhasExclusao(b, iCod);
        ASSERT_EQ(iAntes, *c.status ? 7 : 6);
        EXPECT_EQ(excluiExclusao(b, iCod, {c.resposta}), c.exclui);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_TRUE(b.msg.ditas.last().texto.endsWith(s(c.ultima))) << b.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(linhasExclusao(b, iCod), c.exclui ? 0 : iAntes);
        // Refused before the question: nobody is asked about a document that stays.
        const bool bPerguntou = b.msg.Textos().join(s("|")).contains(s("Deseja excluir essa NF-e?"));
        EXPECT_EQ(bPerguntou, c.exclui || !c.resposta);
        // The order it came from stays.
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {iOs}).toInt(), 1);
        if (c.exclui) {
            QSqlQuery q(b.dm->DBLOG());
            ASSERT_TRUE(q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toString(), s("NFE/NFSE"));
            EXPECT_EQ(q.value(1).toString(), s("EXCLUSAO EXCLUIU NFE - Cod:%1 Numero:").arg(iCod));
        }
    }
}

// The XML kept under "XML/EXCLUIDAS": the code's name when free, else the first free "[n]"; the
// SCAN column for a SCAN document; no file for a document that has no XML.
TEST_F(ExclusaoNFe, CopiaDoXMLComONomeLivre)
{
    const QString sPasta = TExclusaoNFe::PastaCopias();
    EXPECT_EQ(sPasta, Instalacao::Pasta() + s("/XML/EXCLUIDAS"));
    ASSERT_TRUE(QDir().mkpath(sPasta));

    const int iCod = documentoCompletoExclusao(b, 5201);
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ?, CM_NUM_NF = 1234 WHERE CM_COD_DANFE = ?"), {QByteArray("<NFe>entrega</NFe>"), iCod});
    const QString sLivre = sPasta + s("/%1.xml").arg(iCod);
    EXPECT_EQ(TExclusaoNFe::NomeCopia(sPasta, iCod), sLivre);
    {
        QFile ocupado(sLivre);
        ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
        ocupado.write("outra");
    }
    QString sCopia;
    ASSERT_TRUE(excluiExclusao(b, iCod, {true}, nullptr, &sCopia));
    EXPECT_EQ(sCopia, sPasta + s("/%1[1].xml").arg(iCod));
    QFile f(sCopia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("<NFe>entrega</NFe>"));
    EXPECT_EQ(TExclusaoNFe::NomeCopia(sPasta, iCod), sPasta + s("/%1[2].xml").arg(iCod));
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("EXCLUSAO EXCLUIU NFE - Cod:%1 Numero:1234").arg(iCod));

    const int iScan = documentoCompletoExclusao(b, 5202);
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 3, CM_XML_ENTRG = ?, CM_XML_SCAN = ? WHERE CM_COD_DANFE = ?"),
          {QByteArray("<NFe>entrega</NFe>"), QByteArray("<NFe>scan</NFe>"), iScan});
    ASSERT_TRUE(excluiExclusao(b, iScan, {true}, nullptr, &sCopia));
    EXPECT_EQ(sCopia, sPasta + s("/%1.xml").arg(iScan));
    QFile scan(sCopia);
    ASSERT_TRUE(scan.open(QIODevice::ReadOnly));
    EXPECT_EQ(scan.readAll(), QByteArray("<NFe>scan</NFe>"));

    const int iSemXml = documentoCompletoExclusao(b, 5203);
    ASSERT_TRUE(excluiExclusao(b, iSemXml, {true}, nullptr, &sCopia));
    EXPECT_TRUE(sCopia.isEmpty());
    EXPECT_FALSE(QFile::exists(sPasta + s("/%1.xml").arg(iSemXml)));
}

// Where the copy cannot be written the document stays whole: its XML would be lost with it.
TEST_F(ExclusaoNFe, CopiaQueFalhaNaoExcluiNada)
{
    // A file where the folder of the copies should be: no folder can be made there.
    QDir(Instalacao::Pasta()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(Instalacao::Pasta()));
    {
        QFile bloqueio(Instalacao::Pasta() + s("/XML"));
        ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    }
    const int iCod = documentoCompletoExclusao(b, 5301);
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {QByteArray("<NFe>x</NFe>"), iCod});
    const int iAntes = linhasExclusao(b, iCod);
    EXPECT_FALSE(excluiExclusao(b, iCod, {true}));
    EXPECT_EQ(linhasExclusao(b, iCod), iAntes);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível gravar a cópia do XML da NF-e"))) << b.msg.Textos().join(s(" | ")).toStdString();
    EXPECT_FALSE(b.msg.Textos().contains(kExcluidaExclusao));
}

// With the loopback authority: a receipt or a key it knows refuses, an unknown receipt lets the
// document go, and a consult that cannot be made deletes nothing.
class ExclusaoNFeNaReceita : public TEmissaoNFeTeste {
public:
    void SetUp() override { FixturaNFe::ProdutoEmissao(*banco.dm); }
};

TEST_F(ExclusaoNFeNaReceita, ConsultaPeloReciboEPelaChave)
{
    // Document A went to the authority and was authorised: its receipt and key are known there.
    const int iA = DocumentoInteiroNFe::DaOrdem(banco, 5401);
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 1 WHERE CM_COD_DANFE = ?"), {iA});
    DocumentoInteiroNFe::Lote(banco, iA, s("PR"), 41);
    TFrmNovoModuloNFE& m = Modulo();
    // Decided in a moment, not at once: the send's reply is a receipt, consulted.
    TAutoridadeNFe::Roteiro comRecibo;
    comRecibo.iEmProcessamento = 1;
    autoridade.Proxima(comRecibo);
    ASSERT_TRUE(FixturaEmissao::Envia(m, s("41"), iA).bOk) << msg.Textos().join(s(" | ")).toStdString();
    const qint64 iReciboA = banco.Valor(s("SELECT CAST(CM_NUM_RCB AS BIGINT) FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iA}).toLongLong();
    const QString sChaveA = banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iA}).toString().trimmed();
    ASSERT_GT(iReciboA, 0);
    ASSERT_EQ(sChaveA.size(), 44);

    struct Caso {
        const char* nome;
        qint64 recibo; // -1: no batch row
        bool chaveDeA;
        bool exclui;
    } casos[] = {
        {"recibo conhecido", iReciboA, false, false},
        {"chave conhecida", -1, true, false},
        {"recibo desconhecido", 351999999999999, false, true},
    };
    int iOs = 5410;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const int iCod = documentoCompletoExclusao(banco, ++iOs);
        if (c.recibo >= 0)
            DocumentoInteiroNFe::Lote(banco, iCod, s("PR"), iOs, c.recibo);
        if (c.chaveDeA)
            banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_CHA_VE_NFE = ? WHERE CM_COD_DANFE = ?"), {sChaveA, iCod});
        const int iAntes = linhasExclusao(banco, iCod);
        const int iLote = autoridade.Pedidos(s("retAutorizacao")), iChave = autoridade.Pedidos(s("consultaProtocolo"));
        EXPECT_EQ(excluiExclusao(banco, iCod, {true}, &m), c.exclui) << banco.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(linhasExclusao(banco, iCod), c.exclui ? 0 : iAntes);
        EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")) - iLote, c.recibo > 0 ? 1 : 0);
        EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")) - iChave, c.chaveDeA ? 1 : 0);
        if (!c.exclui)
            EXPECT_EQ(banco.msg.Textos(), QStringList{kLocalizadaExclusao});
    }
    // Authorised A itself is refused by its status, without asking the authority.
    const int iAntesA = autoridade.Pedidos(s("retAutorizacao")) + autoridade.Pedidos(s("consultaProtocolo"));
    banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?"), {iA});
    EXPECT_FALSE(excluiExclusao(banco, iA, {true}, &m));
    EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")) + autoridade.Pedidos(s("consultaProtocolo")), iAntesA);
}

TEST_F(ExclusaoNFeNaReceita, ConsultaQueFalhaNaoExcluiNada)
{
    // The services pointed at a port where nobody answers.
    quint16 iPortaMorta = 0;
    {
        QTcpServer s0;
        ASSERT_TRUE(s0.listen(QHostAddress::LocalHost));
        iPortaMorta = s0.serverPort();
    }
    FixturaEmissao::Prepara(*banco.dm, iPortaMorta);
    TFrmNovoModuloNFE& m = Modulo();
    const int iCod = documentoCompletoExclusao(banco, 5501);
    DocumentoInteiroNFe::Lote(banco, iCod, s("PR"), 55, 351000000000055);
    const int iAntes = linhasExclusao(banco, iCod);
    EXPECT_FALSE(excluiExclusao(banco, iCod, {true}, &m));
    EXPECT_EQ(linhasExclusao(banco, iCod), iAntes);
    ASSERT_EQ(banco.msg.ditas.size(), 1);
    EXPECT_TRUE(banco.msg.ditas[0].texto.startsWith(s("Não foi possível consultar a NF-e na receita"))) << banco.msg.Textos().join(s(" | ")).toStdString();
}

} // namespace
