// The control lists' XML files and support actions on documents really issued to the loopback
// authority: the current document's XML with and without its protocol, the relation of XMLs into
// a folder (names, counts), and behind the support gate the XML replaced from a file (checked to
// be the document's, its protocol recorded), the key, number and emission date changed, the
// document deleted with its rows or unlinked from its orders; and the small XML reader.
#include "fiscalemis/ConsultaNFeTeste.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/controle/SuporteCtrNF.h"
#include "dfe/core/ChaveAcesso.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/ListaCtrNFTeste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray leSuporte(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaSuporte(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// The signed NFe element of a stored text, byte for byte.
QByteArray nfeSuporte(const QByteArray& xml)
{
    const qsizetype de = xml.indexOf("<NFe xmlns");
    const qsizetype ate = xml.indexOf("</NFe>");
    return de < 0 || ate < 0 ? QByteArray() : xml.mid(de, ate + 6 - de);
}

class SuporteCtrNF : public TConsultaNFeTeste {
protected:
    TFrmNovoModuloNFE* m = nullptr;
    TListaCtrNFTeste lista{*banco.dm, banco.msg};
    TSuporteCtrNF suporte{lista};
    QTemporaryDir pasta;

    void SetUp() override
    {
        FixturaNFe::ProdutoEmissao(*banco.dm);
        // The receipt times in the issuer's state whatever this computer's zone.
        m = &Consultor();
        lista.modulo = m;
    }

    // A document made from an order, numbered nNF, with its batch row "PR".
    int preparada(int iCodOS, int nNF)
    {
        const int i = DocumentoInteiroNFe::DaOrdem(banco, iCodOS);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {nNF, i});
        DocumentoInteiroNFe::Lote(banco, i, s("PR"), iCodOS);
        return i;
    }
    // The same sent to the authority and authorised ("AT"): its nfeProc stored, its protocol row.
    int autorizada(int iCodOS, int nNF)
    {
        const int i = preparada(iCodOS, nNF);
        EXPECT_TRUE(FixturaEmissao::Envia(*m, QString::number(iCodOS), i).bOk);
        banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'AT' WHERE CM_COD_DANFE = ?"), {i});
        EXPECT_TRUE(xml(i).contains("<protNFe"));
        return i;
    }
    // An authorised document whose protocol the program never learnt: sent ("EV"), only its
    // signed NFe stored, no protocol recorded.
    int semProtocolo(int iCodOS, int nNF)
    {
        const int i = autorizada(iCodOS, nNF);
        banco.Sql(s("DELETE FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {i});
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ?, CM_PRT_COL = NULL, CM_DAT_PRT = NULL, CM_HOR_PRT = NULL "
                    "WHERE CM_COD_DANFE = ?"),
                  {nfeSuporte(xml(i)), i});
        status(i, "EV");
        return i;
    }
    // A document of the order iOS numbered iOS, authorised by the loopback or only prepared, in the
    // batch status given (null: no batch row).
    int naSituacao(int iOS, const char* sStatus, bool bAutorizada)
    {
        const int i = bAutorizada ? autorizada(iOS, iOS) : preparada(iOS, iOS);
        if (!sStatus)
            banco.Sql(s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {i});
        else
            status(i, sStatus);
        return i;
    }
    void status(int i, const char* sStatus)
    {
        banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = ? WHERE CM_COD_DANFE = ?"), {QString::fromLatin1(sStatus), i});
    }
    QByteArray xml(int i, const char* coluna = "CM_XML_ENTRG")
    {
        return banco.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QLatin1String(coluna)), {i}).toByteArray();
    }
    QVariantMap cab(int i) { return banco.Linha(s("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {i}); }
    QString chave(int i) { return cab(i).value(s("CM_CHA_VE_NFE")).toString().trimmed(); }
    int conta(const char* tabela, int i)
    {
        return banco.Valor(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_DANFE = ?").arg(QLatin1String(tabela)), {i}).toInt();
    }
    QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    QStringList ditas() const { return banco.msg.Textos(); }
    // The last log row (kind and text).
    QStringList ultimoLog()
    {
        QSqlQuery q(banco.dm->DBLOG());
        if (!q.exec(s("SELECT CM_TIPO, CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")) || !q.next())
            return {};
        return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    }
    int logs()
    {
        QSqlQuery q(banco.dm->DBLOG());
        return q.exec(s("SELECT COUNT(*) FROM TAB_LOG")) && q.next() ? q.value(0).toInt() : -1;
    }
};

// ---- A ----

// The document's XML under the proposed name "NFE" + nine digits, the old file replaced: without
// the protocol its signed NFe alone, with it the stored nfeProc.
TEST_F(SuporteCtrNF, SalvaOXmlDoDocumentoComESemProtocolo)
{
    const int i = autorizada(7101, 123);
    lista.iAtual = i;
    const struct {
        bool bCom;
        const char* arquivo;
    } casos[] = {{false, "sem.xml"}, {true, "com.xml"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        gravaSuporte(arquivo(c.arquivo), "velho");
        banco.msg.ditas.clear();
        lista.pedidos.clear();
        lista.arquivos = {arquivo(c.arquivo)};
        c.bCom ? suporte.Comprotocolodeautorizao1Click() : suporte.Semprotocolodeautorizao1Click();
        ASSERT_EQ(lista.pedidos.size(), 1);
        EXPECT_EQ(lista.pedidos[0].sNome, s("NFE000000123"));
        EXPECT_EQ(lista.pedidos[0].sObjeto, s("SaveXML"));
        EXPECT_EQ(lista.pedidos[0].sTitulo, s("Selecione onde salvar o arquivo"));
        EXPECT_EQ(ditas(), QStringList{s("Arquivo gerado com sucesso.")});
        const QByteArray feito = leSuporte(arquivo(c.arquivo));
        EXPECT_TRUE(feito.contains(nfeSuporte(xml(i))));
        EXPECT_EQ(feito.contains("<protNFe"), c.bCom);
        if (c.bCom)
            EXPECT_EQ(feito, xml(i));
    }
    // An empty list, and a dialog cancelled.
    banco.msg.ditas.clear();
    lista.iAtual = 0;
    suporte.Semprotocolodeautorizao1Click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhuma NF-e selecionada.")});
    lista.iAtual = i;
    banco.msg.ditas.clear();
    suporte.Semprotocolodeautorizao1Click();
    EXPECT_TRUE(ditas().isEmpty());
}

// A DPEC document (type 4) is asked for CM_XML_ENTRG but written from CM_XML_DPEC.
TEST_F(SuporteCtrNF, DPECPedeAEntregaEUsaOXmlDPEC)
{
    const int i = autorizada(7102, 124);
    const QByteArray nfe = nfeSuporte(xml(i));
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 4, CM_XML_DPEC = ? WHERE CM_COD_DANFE = ?"), {nfe, i});
    lista.iAtual = i;
    const struct {
        bool bEntrega;
        const char* ultima;
    } casos[] = {{false, "Arquivo XML não encontrado."}, {true, "Arquivo gerado com sucesso."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ultima);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"),
                  {c.bEntrega ? QVariant(QByteArray("<outra/>")) : QVariant(QMetaType::fromType<QByteArray>()), i});
        banco.msg.ditas.clear();
        QFile::remove(arquivo("dpec.xml"));
        lista.arquivos = {arquivo("dpec.xml")};
        suporte.Semprotocolodeautorizao1Click();
        EXPECT_EQ(ditas(), QStringList{s(c.ultima)});
        EXPECT_EQ(QFile::exists(arquivo("dpec.xml")), c.bEntrega);
        if (c.bEntrega)
            EXPECT_TRUE(leSuporte(arquivo("dpec.xml")).contains(nfe));
    }
}

// "Com protocolo" only from a protocol of the document's own: one sent without a known protocol,
// or holding an nfeProc of another key, gets no file, no dialog, and its stored XML stays.
TEST_F(SuporteCtrNF, ComProtocoloSoComProtocoloProprio)
{
    const int iOutra = autorizada(7103, 125);
    const int i = semProtocolo(7104, 126);
    const QByteArray alheio = nfeSuporte(xml(i)) + xml(iOutra).mid(xml(iOutra).indexOf("<protNFe"));
    const struct {
        const char* nome;
        QByteArray guardado;
    } casos[] = {{"sem protocolo", nfeSuporte(xml(i))}, {"protocolo de outra chave", alheio}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {c.guardado, i});
        banco.msg.ditas.clear();
        lista.pedidos.clear();
        lista.iAtual = i;
        lista.arquivos = {arquivo("proc.xml")};
        suporte.Comprotocolodeautorizao1Click();
        EXPECT_TRUE(lista.pedidos.isEmpty());
        EXPECT_EQ(ditas(), QStringList{s("Essa NF-e não possui protocolo de autorização: o XML com protocolo não foi gerado.")});
        EXPECT_FALSE(QFile::exists(arquivo("proc.xml")));
        EXPECT_EQ(xml(i), c.guardado);

        // The relation with protocols writes the authorised one only.
        banco.msg.ditas.clear();
        lista.codigos = QList<int>{iOutra, i};
        lista.arquivos.clear();
        banco.msg.respostas = {true};
        const QString sPasta = pasta.filePath(QString::fromLatin1(c.nome));
        QDir().mkpath(sPasta);
        lista.pastas = {sPasta};
        suporte.RelaodeXMLcomprotocolodeautorizao1Click();
        EXPECT_EQ(QDir(sPasta).entryList(QDir::Files), QStringList{chave(iOutra) + s(".XML")});
        EXPECT_TRUE(ditas().contains(s("Foram gerados 1 arquivos.")));
        EXPECT_TRUE(ditas().contains(s("NÃO foram gerados 1 das NF-e selecionadas.")));
        EXPECT_EQ(xml(i), c.guardado);
    }
    EXPECT_TRUE(msg.ditas.isEmpty()) << msg.Textos().join(s(" | ")).toStdString();
}

// ---- B ----

// A prepared document, one without a batch row and an authorised one: one file named by the key,
// then the count of those not made; a list where nothing can be made says so.
TEST_F(SuporteCtrNF, RelacaoContaOsGeradosEOsNao)
{
    const int iPR = preparada(7111, 131);
    const int iSemLote = preparada(7112, 132);
    banco.Sql(s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iSemLote});
    const int iAT = autorizada(7113, 133);
    const struct {
        bool bCom;
        QList<int> codigos;
        QStringList avisos;
        int arquivos;
    } casos[] = {
        {false, {iPR, iSemLote, iAT}, {s("Foram gerados 1 arquivos."), s("NÃO foram gerados 2 das NF-e selecionadas.")}, 1},
        {true, {iPR, iSemLote, iAT}, {s("Foram gerados 1 arquivos."), s("NÃO foram gerados 2 das NF-e selecionadas.")}, 1},
        {false, {iPR, iSemLote}, {s("Nenhum arquivo gerado."), s("NÃO foram gerados 2 das NF-e selecionadas.")}, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(n);
        const QString sPasta = pasta.filePath(QString::number(++n));
        QDir().mkpath(sPasta);
        lista.codigos = c.codigos;
        lista.pastas = {sPasta};
        lista.pedidos.clear();
        banco.msg.ditas.clear();
        banco.msg.aguarde.clear();
        banco.msg.respostas = {true};
        c.bCom ? suporte.RelaodeXMLcomprotocolodeautorizao1Click() : suporte.ComXML1Click();
        ASSERT_GE(ditas().size(), 3);
        EXPECT_EQ(ditas()[0], s("Essa opção gera a relação de arquivos XML referente as NF-e \"autorizadas\" selecionadas na "
                                "grade.\rDeseja gerar o arquivo?"));
        EXPECT_EQ(ditas().mid(1), c.avisos);
        ASSERT_EQ(lista.pedidos.size(), 1);
        EXPECT_EQ(lista.pedidos[0].sTitulo, s("Selecione o diretório onde criar os arquivos"));
        EXPECT_TRUE(banco.msg.aguarde.contains(s("Gerando arquivos (XML)")));
        const QStringList feitos = QDir(sPasta).entryList(QDir::Files);
        ASSERT_EQ(feitos.size(), c.arquivos);
        if (c.arquivos) {
            EXPECT_EQ(feitos[0], chave(iAT) + s(".XML"));
            EXPECT_EQ(leSuporte(QDir(sPasta).filePath(feitos[0])).contains("<protNFe"), c.bCom);
        }
    }
    // Answered No, or the folder dialog cancelled: nothing.
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    lista.pedidos.clear();
    suporte.ComXML1Click();
    EXPECT_TRUE(lista.pedidos.isEmpty());
    EXPECT_EQ(ditas().size(), 1);
}

// Documents whose XML cannot be loaded nor carries a key are named "SemChave[n]", one n each.
TEST_F(SuporteCtrNF, SemChaveComUmNumeroPorDocumento)
{
    QList<int> cods;
    for (int k = 0; k < 2; ++k) {
        const int i = preparada(7121 + k, 141 + k);
        status(i, "EV");
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"),
                  {QByteArray("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\"><ide><nNF>") + QByteArray::number(141 + k)
                       + "</nNF></ide></infNFe><Signature/></NFe>",
                   i});
        cods << i;
    }
    gravaSuporte(arquivo("SemChave[1].XML"), "de uma rodada anterior");
    lista.codigos = cods;
    lista.pastas = {pasta.path()};
    banco.msg.respostas = {true};
    suporte.ComXML1Click();
    EXPECT_TRUE(ditas().contains(s("Foram gerados 2 arquivos."))) << ditas().join(s(" | ")).toStdString();
    EXPECT_TRUE(leSuporte(arquivo("SemChave[1].XML")).contains("<nNF>141</nNF>"));
    EXPECT_TRUE(leSuporte(arquivo("SemChave[2].XML")).contains("<nNF>142</nNF>"));
}

// ---- C ----

class SuporteCtrNFXml : public SuporteCtrNF {
protected:
    int i = 0;
    QByteArray nfe;
    // The document as sent without its protocol known ("EV"), total 0: the file replaces it.
    void SetUp() override
    {
        SuporteCtrNF::SetUp();
        i = semProtocolo(7131, 151);
        nfe = nfeSuporte(xml(i));
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TOT_NF = 0 WHERE CM_COD_DANFE = ?"), {i});
        lista.iAtual = i;
    }
    // The authority's protocol of the document's key, received 22/05/2017 10:11:12 in SP.
    QByteArray protocolo(const QString& sChave) const
    {
        return "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><chNFe>" + sChave.toLatin1()
               + "</chNFe><dhRecbto>2017-05-22T10:11:12-03:00</dhRecbto><nProt>135170000009876</nProt><digVal>"
                 "dGVzdGUtZGlnZXN0LXZhbHVlLTEyMzQ=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                 "</infProt></protNFe>";
    }
    QByteArray nfeProc(const QByteArray& documento, const QByteArray& prot) const
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
               + documento + prot + "</nfeProc>";
    }
    void altera(const QByteArray& conteudo)
    {
        gravaSuporte(arquivo("novo.xml"), conteudo);
        lista.arquivos = {arquivo("novo.xml")};
        banco.msg.ditas.clear();
        suporte.AlterarXML1Click();
    }
};

const QString kAvisoSelecaoSuporte = s("Selecione o arquivo da XML da NF-e correspondente.\rA ZAVOR não se responsabiliza caso "
                                       "você selecione o arquivo incorreto.\rou XML de uma NF-e não autorizada.");

// A file with its protocol: the XML, a protocol row with the whole receipt time, the header's
// protocol, date and time, "AT", the total from vNF; two messages, the list refreshed.
TEST_F(SuporteCtrNFXml, ComProtocoloGravaTudo)
{
    QByteArray documento = nfe;
    const qsizetype v = documento.indexOf("<vNF>");
    ASSERT_GT(v, 0);
    documento.replace(v, documento.indexOf("</vNF>") - v, "<vNF>1234.56");
    const QByteArray conteudo = nfeProc(documento, protocolo(chave(i)));
    altera(conteudo);
    EXPECT_EQ(ditas(), (QStringList{kAvisoSelecaoSuporte, s("XML alterado com sucesso."), s("Protocolo importado com sucesso.")}));
    EXPECT_EQ(xml(i), conteudo);
    const QVariantMap c = cab(i);
    EXPECT_EQ(c.value(s("CM_PRT_COL")).toString().trimmed(), s("135170000009876"));
    EXPECT_EQ(c.value(s("CM_DAT_PRT")).toDate(), QDate(2017, 5, 22));
    EXPECT_EQ(c.value(s("CM_HOR_PRT")).toTime(), QTime(10, 11, 12));
    EXPECT_EQ(c.value(s("CM_TOT_NF")).toDouble(), 1234.56);
    const QVariantMap p = banco.Linha(s("SELECT * FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {i});
    EXPECT_EQ(p.value(s("CM_DAT_HORA_RCB")).toString().trimmed(), s("2017-05-22T10:11:12-03:00"));
    EXPECT_EQ(p.value(s("CM_NUM_PRT")).toString().trimmed(), s("135170000009876"));
    EXPECT_EQ(p.value(s("CM_CHA_VE_NFE")).toString().trimmed(), chave(i));
    EXPECT_EQ(p.value(s("CM_STA_TUS")).toString().trimmed(), s("100"));
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, i), s("AT"));
    EXPECT_EQ(lista.iFiltra, 1);
    EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("IMPORTOU PROTOCOLO")}));
    // With the protocol now recorded the document's nfeProc can be saved.
    banco.msg.ditas.clear();
    lista.arquivos = {arquivo("salvo.xml")};
    suporte.Comprotocolodeautorizao1Click();
    EXPECT_TRUE(leSuporte(arquivo("salvo.xml")).contains("<dhRecbto>2017-05-22T10:11:12-03:00</dhRecbto>"));
}

// A cancelled document whose XML is replaced stays cancelled: its protocol is recorded, the
// status is not taken back to "AT".
TEST_F(SuporteCtrNFXml, CanceladaContinuaCancelada)
{
    status(i, "CN");
    altera(nfeProc(nfe, protocolo(chave(i))));
    EXPECT_TRUE(ditas().contains(s("Protocolo importado com sucesso.")));
    EXPECT_EQ(conta("TAB_PRT_AUT_NFE", i), 1);
    EXPECT_EQ(DocumentoInteiroNFe::Status(banco, i), s("CN"));
}

// A file without a protocol, or whose protocol is no authorisation (a denial): only the XML
// changes; a positive total is kept.
TEST_F(SuporteCtrNFXml, SemAutorizacaoSoOXml)
{
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TOT_NF = 90 WHERE CM_COD_DANFE = ?"), {i});
    QByteArray denegado = nfeProc(nfe, protocolo(chave(i)));
    denegado.replace("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e", "<cStat>302</cStat><xMotivo>Uso Denegado");
    for (const QByteArray& conteudo : {nfe, denegado}) {
        SCOPED_TRACE(conteudo.right(80).toStdString());
        altera(conteudo);
        EXPECT_EQ(ditas(), (QStringList{kAvisoSelecaoSuporte, s("XML alterado com sucesso."),
                                        s("O XML selecionado não corresponde a uma NF-e autorizada.")}));
        EXPECT_EQ(xml(i), conteudo);
        EXPECT_EQ(conta("TAB_PRT_AUT_NFE", i), 0);
        EXPECT_TRUE(cab(i).value(s("CM_PRT_COL")).isNull());
        EXPECT_EQ(cab(i).value(s("CM_TOT_NF")).toDouble(), 90.0);
        EXPECT_EQ(DocumentoInteiroNFe::Status(banco, i), s("EV"));
        EXPECT_EQ(lista.iFiltra, 0);
        EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("ALTEROU XML")}));
    }
}

// A file that is not the document's (its key, model or number), or the gate refused: nothing
// changes.
TEST_F(SuporteCtrNFXml, ArquivoDeOutraNotaRecusado)
{
    const int iOutra = autorizada(7132, 152);
    QByteArray modelo = nfeProc(nfe, protocolo(chave(i)));
    modelo.replace("<mod>55</mod>", "<mod>65</mod>");
    const struct {
        const char* nome;
        QByteArray conteudo;
        int numero;
    } casos[] = {
        {"chave", xml(iOutra), 151},
        {"modelo", modelo, 151},
        {"numero", nfeProc(nfe, protocolo(chave(i))), 999},
        {"protocolo de outra chave", nfeProc(nfe, protocolo(chave(iOutra))), 151},
    };
    const QByteArray antes = xml(i);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {c.numero, i});
        const int iLogs = logs();
        altera(c.conteudo);
        ASSERT_EQ(ditas().size(), 2);
        EXPECT_EQ(ditas()[1], s("O XML selecionado não é dessa NF-e: a chave, o modelo e o número do arquivo precisam ser os dela. "
                                "Nada foi alterado."));
        EXPECT_EQ(xml(i), antes);
        EXPECT_EQ(conta("TAB_PRT_AUT_NFE", i), 0);
        EXPECT_EQ(DocumentoInteiroNFe::Status(banco, i), s("EV"));
        EXPECT_EQ(logs(), iLogs);
    }
    banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 151 WHERE CM_COD_DANFE = ?"), {i});
    lista.bSenha = false;
    altera(nfeProc(nfe, protocolo(chave(i))));
    EXPECT_TRUE(ditas().isEmpty());
    EXPECT_EQ(xml(i), antes);
}

// ---- D, E ----

// A key typed: trimmed 44 digits with their check digit are stored trimmed; any other answer is
// refused with its message and the key stays.
TEST_F(SuporteCtrNF, AlteraChave)
{
    const int i = preparada(7141, 161);
    lista.iAtual = i;
    const QString base = s("3517051122233300018155001000000161112345678");
    int dv = 0;
    ASSERT_TRUE(zvAuxiliar::CalcularDigitoChave(dv, base));
    const QString valida = base + QString::number(dv);
    const QString errada = base + QString::number((dv + 1) % 10);
    const QString kTamanho = s("A chave deve possuir 44 caracteres sem o prefixo NFE.");
    // Letters may stand in the issuer's CNPJ places only (the alphanumeric CNPJ).
    const QString kSoNumeros = s("A chave deve possuir apenas números, exceto o CNPJ do emitente (7º ao 20º caracteres), que "
                                 "pode ter letras maiúsculas.");
    const struct {
        std::optional<QString> resposta;
        QString mensagem;
        bool bAltera;
    } casos[] = {
        {valida.left(43), kTamanho, false},
        {valida + s("1"), kTamanho, false},
        {std::nullopt, kTamanho, false},
        {errada, s("A chave informada é inválida: o dígito verificador não confere."), false},
        {s("NFe") + valida.left(41), kSoNumeros, false},
        {valida.left(2) + s("A") + valida.mid(3), kSoNumeros, false}, // a letter outside the CNPJ's places
        {s("  ") + valida + s(" "), s("Chave alterada."), true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        const QString antes = chave(i);
        banco.msg.ditas.clear();
        lista.iFiltra = 0;
        lista.textos = {c.resposta};
        suporte.AlterarChavedaNota1Click();
        EXPECT_EQ(ditas(), QStringList{c.mensagem});
        EXPECT_EQ(chave(i), c.bAltera ? valida : antes);
        if (c.bAltera)
            EXPECT_EQ(cab(i).value(s("CM_CHA_VE_NFE")).toString(), valida);
        EXPECT_EQ(lista.iFiltra, c.bAltera ? 1 : 0);
        if (c.bAltera)
            EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("MODO ADM ALTEROU CHAVE DA NFe DE:") + antes + s(" PARA:") + valida}));
    }
    EXPECT_EQ(lista.titulosTexto.first(), s("Nova chave|Nova chave"));
}

// The key and the number of a document sent, authorised or without a batch row are refused
// before the gate.
TEST_F(SuporteCtrNF, ChaveENumeroSoDePreparada)
{
    const int i = preparada(7151, 171);
    const struct {
        const char* nome;
        const char* status; // null: no batch row
    } casos[] = {{"enviada", "EV"}, {"autorizada", "AT"}, {"sem lote", nullptr}};
    lista.iAtual = i;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.status)
            status(i, c.status);
        else
            banco.Sql(s("DELETE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {i});
        banco.msg.ditas.clear();
        lista.iSenhas = 0;
        suporte.AlterarChavedaNota1Click();
        suporte.AlterarNmero1Click();
        EXPECT_EQ(ditas(), (QStringList{s("Só é possível alterar a chave de uma NFC-e preparada."),
                                        s("Só é possível alterar o número de uma NF-e preparada.")}));
        EXPECT_EQ(lista.iSenhas, 0);
    }
}

// A number typed: blank and "abc" refused with their messages; one another document holds, or
// one inside a voided range, refused as the preparation window's "Alterar Nº" refuses it; a free
// one written and logged, the key left as it was.
TEST_F(SuporteCtrNF, AlteraNumero)
{
    const int i = preparada(7161, 181);
    preparada(7162, 182);
    banco.Sql(s("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_NUM_INI, CM_NUM_FIM, CM_TIP_AMB) "
                "VALUES (1, '55', '1', 190, 195, '2')"));
    lista.iAtual = i;
    const QString sChave = chave(i);
    const struct {
        QString resposta;
        QString mensagem;
        qint64 numero;
    } casos[] = {
        {s("   "), s("Necessário informar um número."), 181},
        {s("abc"), s("Número incorreto."), 181},
        {s("182"), s("O número informado já pertence a outra NF-e deste modelo, série e ambiente."), 181},
        {s("192"), s("O número informado está em uma faixa de numeração inutilizada."), 181},
        {s(" 185 "), s("Número alterado."), 185},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.toStdString());
        banco.msg.ditas.clear();
        lista.textos = {c.resposta};
        suporte.AlterarNmero1Click();
        EXPECT_EQ(ditas(), QStringList{c.mensagem});
        EXPECT_EQ(cab(i).value(s("CM_NUM_NF")).toDouble(), c.numero);
    }
    EXPECT_EQ(chave(i), sChave);
    EXPECT_EQ(lista.iFiltra, 1);
    EXPECT_EQ(lista.titulosTexto.first(), s("Novo número|Novo Número"));
    QSqlQuery q(banco.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), s("MODO ADM ALTEROU NUMERO DE:181 PARA:185"));
}

// ---- F ----

// The NFC-e's emission date: cancelled, nothing changes and nothing is logged; chosen, written.
TEST_F(SuporteCtrNF, AlteraDataDeEmissaoDaNFCe)
{
    TListaCtrNFTeste nfce(*banco.dm, banco.msg, true);
    TSuporteCtrNF suporteNFCe(nfce);
    const int i = banco.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE"));
    banco.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_NUM_NF, CM_DAT_EMI) VALUES (?, '65', 7, '2024-03-10')"), {i});
    nfce.iAtual = i;
    const int iLogs = logs();
    suporteNFCe.Alterardatadeemisso1Click();
    EXPECT_EQ(cab(i).value(s("CM_DAT_EMI")).toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(logs(), iLogs);
    EXPECT_EQ(nfce.iFiltra, 0);

    banco.msg.ditas.clear();
    banco.msg.datas = {QDateTime(QDate(2024, 3, 9), QTime(0, 0))};
    suporteNFCe.Alterardatadeemisso1Click();
    EXPECT_EQ(cab(i).value(s("CM_DAT_EMI")).toDate(), QDate(2024, 3, 9));
    EXPECT_TRUE(ditas().contains(s("Data alterada.")));
    EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("MODO ADM ALTEROU DATA DE EMISSÃO DA NFCe DE:10/03/2024 PARA:09/03/2024")}));
    EXPECT_EQ(nfce.iFiltra, 1);

    banco.msg.ditas.clear();
    nfce.iAtual = 0;
    suporteNFCe.Alterardatadeemisso1Click();
    EXPECT_EQ(ditas(), QStringList{s("Nenhuma NFC-e selecionada para ser alterado.")});
}

// A document the authority has keeps the day its XML was signed with: the list's date may only be
// put back to it; a prepared one, or one without a batch row, takes any day.
TEST_F(SuporteCtrNF, DataDeEmissaoDaEnviadaSoADoXml)
{
    TListaCtrNFTeste nfce(*banco.dm, banco.msg, true);
    TSuporteCtrNF suporteNFCe(nfce);
    const struct {
        const char* nome;
        const char* status; // null: no batch row
        bool bAutorizada;
        bool bQualquerDia;
    } casos[] = {{"preparada", "PR", false, true},      {"sem lote", nullptr, false, true}, {"enviada", "EV", true, false},
                 {"autorizada", "AT", true, false},     {"cancelada", "CN", true, false},   {"denegada", "DN", true, false},
                 {"offline", "AO", true, false},        {"protocolo sem lote", nullptr, true, false}};
    int iOS = 7190;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++iOS;
        const int i = naSituacao(iOS, c.status, c.bAutorizada);
        const QDate dXml = c.bAutorizada ? QDate::fromString(QString::fromUtf8(xml(i)).section(s("<dhEmi>"), 1).left(10), Qt::ISODate)
                                         : QDate(2026, 12, 30);
        ASSERT_TRUE(dXml.isValid());
        const QDate dLista = dXml.addDays(2);
        banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"), {dLista, i});
        nfce.iAtual = i;

        // Another day than the XML's.
        const int iLogs = logs();
        banco.msg.ditas.clear();
        banco.msg.datas = {QDateTime(dXml.addDays(-1), QTime(0, 0))};
        suporteNFCe.Alterardatadeemisso1Click();
        EXPECT_EQ(cab(i).value(s("CM_DAT_EMI")).toDate(), c.bQualquerDia ? dXml.addDays(-1) : dLista);
        EXPECT_EQ(logs(), c.bQualquerDia ? iLogs + 1 : iLogs);
        if (!c.bQualquerDia)
            EXPECT_TRUE(ditas().contains(s("Essa NFC-e já foi enviada para a receita com a data de emissão %1, a do XML dela: só é "
                                           "possível corrigir a data da lista para essa. Nada foi alterado.")
                                             .arg(dXml.toString(s("dd/MM/yyyy")))))
                << ditas().join(QLatin1Char('|')).toStdString();

        // The XML's own day is always taken.
        banco.msg.ditas.clear();
        banco.msg.datas = {QDateTime(dXml, QTime(0, 0))};
        suporteNFCe.Alterardatadeemisso1Click();
        EXPECT_EQ(cab(i).value(s("CM_DAT_EMI")).toDate(), dXml);
        EXPECT_TRUE(ditas().contains(s("Data alterada.")));
    }
}

// ---- G ----

// A prepared document or one without a batch row goes with every row of it at once; one sent,
// authorised or cancelled stays whole.
TEST_F(SuporteCtrNF, ExcluiSoOQueAReceitaNaoTem)
{
    const char* const kTabelas[] = {"TAB_LOTE_DANFE", "TAB_ITEM_DANFE", "TAB_CTR_DANFE", "TAB_CAD_VOL", "TAB_PGTS_NFE", "TAB_CAB_DANFE"};
    const struct {
        const char* nome;
        const char* status; // null: no batch row
        bool bAutorizada;
        bool bExclui;
    } casos[] = {{"preparada", "PR", false, true},
                 {"sem lote", nullptr, false, true},
                 {"enviada", "EV", false, false},
                 {"autorizada", "AT", true, false},
                 {"cancelada", "CN", true, false}};
    int iOS = 7170;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ++iOS;
        const int i = naSituacao(iOS, c.status, c.bAutorizada);
        banco.Sql(s("INSERT INTO TAB_CAD_VOL (CM_COD_VOL, CM_COD_DANFE, CM_QTD_VOL) VALUES (?, ?, 1)"),
                  {banco.dm->Incrementa(s("TAB_CAD_VOL"), s("CM_COD_VOL")), i});
        banco.Sql(s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_VAL_PGT) VALUES (?, ?, 90)"),
                  {banco.dm->Incrementa(s("TAB_PGTS_NFE"), s("CM_COD_PGT_NFE")), i});
        QList<int> antes;
        for (const char* t : kTabelas)
            antes << conta(t, i);
        ASSERT_GT(antes[1], 0);
        ASSERT_GT(antes[2], 0);
        lista.iAtual = i;
        lista.iFiltra = 0;
        banco.msg.ditas.clear();
        banco.msg.respostas = {true};
        suporte.ExcluiressaNFe1Click();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(conta(kTabelas[k], i), c.bExclui ? 0 : antes[k]) << kTabelas[k];
        EXPECT_EQ(lista.iFiltra, c.bExclui ? 1 : 0);
        if (c.bExclui) {
            EXPECT_EQ(ditas(), (QStringList{s("Deseja excluir essa NF-e?"), s("A NF-e foi excluída com sucesso!")}));
            EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("MODO ADM EXCLUIU NFE - Cod:%1 Numero:%2").arg(i).arg(iOS)}));
        } else {
            EXPECT_EQ(ditas(), QStringList{s("Só é possível excluir uma NF-e preparada ou sem lote. Essa NF-e já foi enviada para a "
                                             "receita, portanto, não poderá ser excluída.")});
        }
    }
}

// ---- H ----

// Every link row of the document loses its order, sale and return, keeps its entry link.
TEST_F(SuporteCtrNF, DesvinculaMantendoAEntrada)
{
    const int i = preparada(7181, 191);
    banco.Sql(s("DELETE FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {i});
    for (int k = 1; k <= 2; ++k)
        banco.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF) "
                    "VALUES (?, ?, ?, ?, ?, ?)"),
                  {banco.dm->Incrementa(s("TAB_CTR_DANFE"), s("CM_COD_CTR_DANFE")), i, 10 * k, 20 * k, 30 * k, 40 * k});
    lista.iAtual = i;
    banco.msg.respostas = {true};
    suporte.DesvincularOSVenda1Click();
    EXPECT_EQ(ditas(), (QStringList{s("Deseja desvincular as OSs/Vendas/Devoluções da NF-e selecionada?"),
                                    s("NF-e desvinculada com sucesso.")}));
    QSqlQuery q(banco.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_OS, CM_COD_VND, CM_COD_DEV, CM_COD_NF FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = %1 "
                         "ORDER BY CM_COD_NF").arg(i)));
    int k = 0;
    while (q.next()) {
        ++k;
        EXPECT_EQ(q.value(0).toInt(), -1);
        EXPECT_EQ(q.value(1).toInt(), -1);
        EXPECT_EQ(q.value(2).toInt(), -1);
        EXPECT_EQ(q.value(3).toInt(), 40 * k);
    }
    EXPECT_EQ(k, 2);
    EXPECT_EQ(ultimoLog(), (QStringList{s("NFE/NFSE"), s("MODO ADM DESVINCULOU NFE - Cod:%1 Numero:191").arg(i)}));
    EXPECT_EQ(lista.iFiltra, 0);
}

// ---- I, J ----

TEST(SuporteCtrNFLeitor, DevolveValorNode)
{
    const struct {
        const char* xml;
        const char* valor;
    } casos[] = {{"<infProt><nProt> 135 </nProt><nProt>2</nProt></infProt>", " 135 "},
                 {"<infProt><cStat>100</cStat></infProt>", "N/A"},
                 {"<infProt><nProt></nProt></infProt>", ""},
                 {"<infProt><nProt x=\"1\">9</nProt></infProt>", "N/A"}};
    for (const auto& c : casos)
        EXPECT_EQ(TSuporteCtrNF::DevolveValorNode(s("nProt"), QString::fromUtf8(c.xml)), QString::fromUtf8(c.valor)) << c.xml;
}

} // namespace
