// "Transmitir" against the loopback authority, through the real emission module: what each way a
// send can end leaves in the document's batch row and number, what the user is told, and the
// batch consult that waits a bounded number of rounds (or until the user cancels) and then leaves
// the document sent for the control list.
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "online/FrmEnviodeEmail.h"
#include "fiscal/nfe/preparacao/GeraNFeEstoque.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/GeraNFeVenda.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "context/DMPrincipal.h"
#include "support/DocumentoInteiroNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/FixturaNFeEstoque.h"
#include "support/FixturaNFeVenda.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kOsDesfecho = 3101;

class TransmissaoNFeDesfecho : public TEmissaoNFeTeste {
public:
    int iCod = 0;
    QStringList notas;

    void SetUp() override
    {
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::ProdutoEmissao(*banco.dm);
        iCod = documento(kOsDesfecho);
    }
    // A document made from an order of the SP customer with one part.
    int documento(int iCodOS) { return DocumentoInteiroNFe::DaOrdem(banco, iCodOS); }
    QString status() { return DocumentoInteiroNFe::Status(banco, iCod); }
    qint64 idLote()
    {
        return static_cast<qint64>(banco.Valor(s("SELECT CM_ID_LOTE FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toDouble());
    }
    qint64 numero()
    {
        const QVariant v = banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        return v.isNull() ? 0 : static_cast<qint64>(v.toDouble());
    }
    // What the user was told or asked, the module's notices and the command's alike, in order.
    QStringList ditas() const { return banco.msg.Textos() + msg.Textos(); }

    // The command once; iCancelaNaEspera: the wait the user cancels (1 the first), 0 none.
    void transmite(const QList<bool>& respostas, int iCancelaNaEspera = 0)
    {
        TPrepNFe prep(*banco.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE& m = Modulo();
        TTransmissaoNFe t(prep, m);
        // The outcomes of the send are what is looked at here, not the pre-validation's findings.
        t.PreValida = [] { return true; };
        int iEsperas = 0;
        t.Nota = [&iEsperas, iCancelaNaEspera](const QString& sTexto, int, bool bCancelavel) {
            if (!bCancelavel)
                return true;
            EXPECT_EQ(sTexto, s("Aguardando proc. do lote"));
            return ++iEsperas != iCancelaNaEspera;
        };
        banco.msg.ditas.clear();
        msg.ditas.clear();
        banco.msg.respostas = respostas;
        t.Transmitir();
        notas = t.Notas;
    }
};

const QString kPerguntaEnvioDesfecho = s("Confira todas as informações antes de enviar a NF-e.\rUtilize o botão: PRÉ-VALIDAÇÃO - "
                                         "para verificar se existem problemas e descobrir se o destinatário não possui nenhuma "
                                         "pendência junto ao SEFAZ, que impossibilite a emissão de NF-e.\rDeseja enviar a NF-e agora?");
const QString kJaEnviadaDesfecho =
    s("Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e.");

// Authorised: "AT", the number in the order, the DANFE prepared and the e-mail offered; a second
// press only prints again.
TEST_F(TransmissaoNFeDesfecho, AutorizadaNumeraAOrdemEOfereceOEmail)
{
    QTemporaryDir pasta;
    const QString sPdf = pasta.filePath(s("danfe.pdf"));
    EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({true, false}); }, sPdf));
    EXPECT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
    {
        const QString sTexto = TextoDoPDF(sPdf);
        EXPECT_TRUE(sTexto.contains(s("DANFE")) && sTexto.contains(s("PECA PF-1"))) << sTexto.left(600).toStdString();
    }
    EXPECT_EQ(numero(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NFE FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOsDesfecho}).toInt(), 1);
    EXPECT_TRUE(notas.contains(s("Uso da NFe autorizado...")));
    EXPECT_TRUE(notas.contains(s("Preparando DANFE...")));
    EXPECT_TRUE(banco.msg.Textos().contains(s("Deseja enviar essa NF-e por E-MAIL?")));
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_EQ(autoridade.Recebidas()[0].nNF, 1);

    EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({}); }, pasta.filePath(s("outra.pdf"))));
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_FALSE(banco.msg.Textos().contains(kPerguntaEnvioDesfecho));
    EXPECT_FALSE(banco.msg.Textos().contains(s("Deseja enviar essa NF-e por E-MAIL?")));
    EXPECT_EQ(notas, (QStringList{s("Uso da NFe autorizado..."), s("Preparando DANFE...")}));
    EXPECT_EQ(status(), s("AT"));
}

// Every source of an NF-e goes alone, so it asks the synchronous reply the authority demands of a
// batch of one (it refuses the asynchronous one, 452): the order's, the counter sale's, the return
// to a supplier's and the stock entry's are each authorised in the send's own reply, "AT" with
// the authority's protocol, no receipt consulted.
TEST_F(TransmissaoNFeDesfecho, CadaFonteAutorizadaNaRespostaDoEnvio)
{
    TDMPrincipal& dm = *banco.dm;
    const int iCli = banco.Valor(s("SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = '45678901000175'")).toInt();
    constexpr int kFornecedor = 961;
    banco.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_PES_SOA, CM_CNPJ_FOR, CM_UF_FOR, CM_COD_MUN, CM_COD_PAIS, "
                "CM_END_FOR, CM_NUM_END, CM_BAI_FOR, CM_CID_FOR, CM_CEP_FOR) VALUES (?, 'DISTRIBUIDORA DE PECAS LTDA', 'J', "
                "'11444777000161', 'SP', '3550308', '1058', 'RUA DAS PECAS', '100', 'CENTRO', 'SAO PAULO', '01001000')"),
              {kFornecedor});
    // The stock side takes the line's unit from the catalogue.
    banco.Sql(s("UPDATE TAB_CAD_PROD SET CM_UNI_DAD = 'PC' WHERE CM_COD_EST = ?"), {FixturaNFe::kProdutoCest});
    const struct {
        const char* nome;
        std::function<int()> documento;
    } casos[] = {
        {"order", [&] { return iCod; }},
        {"counter sale",
         [&] {
             FixturaNFeVenda::Venda(dm, 3201, iCli);
             FixturaNFeVenda::ItemVenda(dm, 32011, 3201, FixturaNFe::kProdutoCest, s("PF-1"), 2, 0, 45);
             FixturaNFeVenda::FechaVenda(dm, 3201, 0);
             TPrepNFe prep(dm);
             prep.iCodCli = iCli;
             EXPECT_TRUE(GeraNFeVenda(prep, 3201, true));
             return prep.iCodDanfeCriada;
         }},
        {"return to the supplier",
         [&] {
             FixturaNFeEstoque::Devolucao(dm, 3301, kFornecedor);
             FixturaNFeEstoque::LinhaDevolucao(dm, 33011, 3301, FixturaNFe::kProdutoCest, s("PF-1"), 1, 45);
             TPrepNFe prep(dm);
             EXPECT_TRUE(GeraNFeDevolucao(prep, 3301, kFornecedor));
             return prep.iCodDanfeCriada;
         }},
        {"stock entry",
         [&] {
             FixturaNFeEstoque::Entrada(dm, 3401, kFornecedor);
             FixturaNFeEstoque::LinhaEntrada(dm, 34011, 3401, {FixturaNFe::kProdutoCest, s("PF-1"), 1, 45});
             TPrepNFe prep(dm);
             EXPECT_TRUE(GeraNFeEntrada(prep, 3401, kFornecedor));
             return prep.iCodDanfeCriada;
         }},
    };
    QTemporaryDir pasta;
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        iCod = c.documento();
        ASSERT_GT(iCod, 0);
        const int iRecebidas = autoridade.Recebidas().size();
        ImprimePreviaEmPDF([this] { transmite({true, false}); }, pasta.filePath(s("danfe%1.pdf").arg(++n)));
        EXPECT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
        ASSERT_EQ(autoridade.Recebidas().size(), iRecebidas + 1) << ditas().join(s(" | ")).toStdString();
        const TAutoridadeNFe::Nota recebida = autoridade.Recebidas().last();
        EXPECT_EQ(recebida.cStat, 100);
        EXPECT_EQ(banco.Valor(s("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed(),
                  QString::fromLatin1(recebida.nProt));
        EXPECT_TRUE(banco.Valor(s("SELECT CM_NUM_RCB FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).isNull());
        EXPECT_FALSE(ditas().join(s("|")).contains(s("452")));
    }
    EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")), 0);
}

// The ways a send can end: a denial leaves "DN", a rejection leaves the document to correct and
// send again ("PR", its number kept).
TEST_F(TransmissaoNFeDesfecho, DenegadaOuRejeitada)
{
    struct Caso {
        int cStat;
        const char* status;
        const char* ultima;
    } casos[] = {{302, "DN", "Denegado."}, {539, "PR", "Faça as correções necessárias e tente enviar novamente."}};
    int iOs = kOsDesfecho;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cStat);
        iCod = documento(++iOs);
        TAutoridadeNFe::Roteiro r;
        r.cStat = c.cStat;
        autoridade.Proxima(r);
        transmite({true});
        EXPECT_EQ(status(), s(c.status)) << ditas().join(s(" | ")).toStdString();
        EXPECT_TRUE(banco.msg.Textos().contains(s(c.ultima))) << ditas().join(s(" | ")).toStdString();
        EXPECT_GT(numero(), 0);
    }
}

// The link dropped while the authority denied the document: the next press finds the verdict by
// the document's key (there is no receipt to consult) and records the denial, sending nothing.
TEST_F(TransmissaoNFeDesfecho, DenegadaSemRespostaEncontradaPelaChave)
{
    TAutoridadeNFe::Roteiro r;
    r.cStat = 302;
    r.bSegura = true;
    r.bGuarda = true;
    autoridade.Proxima(r);
    transmite({true});
    ASSERT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_NE(status(), s("DN"));

    transmite({true, false});
    EXPECT_EQ(status(), s("DN")) << ditas().join(s(" | ")).toStdString();
    EXPECT_TRUE(banco.msg.Textos().contains(s("Denegado."))) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

// A send whose answer never came (the link dropped while the authority held it): the document is
// sent ("EV"), not to be edited, and the user is told its outcome is unknown, with nothing to
// correct. The next press asks nothing and settles it by its key: found authorised, it is recorded
// and nothing goes again; unknown, the very same signed bytes go.
TEST_F(TransmissaoNFeDesfecho, SemRespostaFicaEnviadaETravadaEAProximaResolvePelaChave)
{
    int iOs = kOsDesfecho + 20;
    for (const bool bGuarda : {true, false}) {
        SCOPED_TRACE(bGuarda ? "authorised before the link dropped" : "the authority kept nothing");
        iCod = documento(++iOs);
        TAutoridadeNFe::Roteiro r;
        r.bSegura = true;
        r.bGuarda = bGuarda;
        autoridade.Proxima(r);
        const int nAntes = autoridade.Recebidas().size();
        transmite({true});
        EXPECT_EQ(status(), s("EV")) << ditas().join(s(" | ")).toStdString();
        const QStringList ditasEnvio = ditas();
        EXPECT_FALSE(ditasEnvio.contains(s("Faça as correções necessárias e tente enviar novamente.")));
        EXPECT_TRUE(std::any_of(ditasEnvio.cbegin(), ditasEnvio.cend(), [](const QString& t) {
            return t.startsWith(s("A NF-e foi enviada à SEFAZ, mas a resposta não chegou: ela pode ter sido autorizada."));
        })) << ditasEnvio.join(s(" | ")).toStdString();
        {
            TPrepNFe prep(*banco.dm);
            ASSERT_TRUE(prep.Abre(iCod));
            banco.msg.ditas.clear();
            EXPECT_FALSE(prep.PodeEditar(nullptr));
            EXPECT_EQ(banco.msg.Textos(), QStringList{s("Essa NF-e foi enviada, portanto, não pode ser modificada.")});
        }

        QTemporaryDir pasta;
        EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({false}); }, pasta.filePath(s("danfe.pdf"))));
        EXPECT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
        EXPECT_FALSE(banco.msg.Textos().contains(kPerguntaEnvioDesfecho));
        const QList<TAutoridadeNFe::Nota> recebidas = autoridade.Recebidas();
        ASSERT_EQ(recebidas.size(), nAntes + (bGuarda ? 1 : 2));
        EXPECT_EQ(recebidas.last().xml, recebidas[nAntes].xml);
    }
}

// Authorised by the authority, its verdict not recorded here whole (the database server lost while
// the answer was stored, or before the status was written): the next press asks the authority by
// the key at once and records the authorisation, sending nothing (before, it only said that the
// NF-e was sent and to go to the control list, and the document stayed "EV" with no protocol). A
// stored document whose digest is not the one the authority authorised is not recorded.
TEST_F(TransmissaoNFeDesfecho, EnviadaSemOVeredictoGravadoEConsultadaPelaChaveNaProximaVez)
{
    enum class Corte { Protocolo, Status, OutroDigest };
    const struct Caso {
        Corte corte;
        const char* nome;
    } casos[] = {{Corte::Protocolo, "the nfeProc stored, the protocol not"},
                 {Corte::Status, "everything stored but the status"},
                 {Corte::OutroDigest, "the stored document is not the one authorised"}};
    int iOs = kOsDesfecho + 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        iCod = documento(++iOs);
        QTemporaryDir pasta;
        EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({true, false}); }, pasta.filePath(s("danfe.pdf"))));
        ASSERT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
        const QString sChave = banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
        const QByteArray nProt = autoridade.DaChave(sChave.toLatin1()).nProt;
        ASSERT_FALSE(nProt.isEmpty());
        // What the cut left.
        banco.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'EV' WHERE CM_COD_DANFE = ?"), {iCod});
        if (c.corte != Corte::Status) {
            banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_PRT_COL = NULL, CM_DAT_PRT = NULL, CM_HOR_PRT = NULL WHERE CM_COD_DANFE = ?"), {iCod});
            banco.Sql(s("DELETE FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ?"), {iCod});
        }
        if (c.corte == Corte::OutroDigest) {
            QByteArray xml = banco.Valor(s("SELECT CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toByteArray();
            const qsizetype de = xml.indexOf("<DigestValue>", xml.indexOf("<Signature"));
            const qsizetype ate = xml.indexOf("</DigestValue>", de);
            ASSERT_TRUE(de > 0 && ate > de);
            xml.replace(de + 13, ate - de - 13, "AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
            banco.Sql(s("UPDATE TAB_CAB_DANFE SET CM_XML_ENTRG = ? WHERE CM_COD_DANFE = ?"), {xml, iCod});
        }
        const int nRecebidas = autoridade.Recebidas().size();
        const int nConsultas = autoridade.Pedidos(s("consultaProtocolo"));

        const bool bImprimiu = ImprimePreviaEmPDF([this] { transmite({false}); }, pasta.filePath(s("outra.pdf")));
        EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")) - nConsultas, 1);
        EXPECT_EQ(autoridade.Recebidas().size(), nRecebidas);
        EXPECT_FALSE(banco.msg.Textos().contains(kPerguntaEnvioDesfecho));
        EXPECT_FALSE(banco.msg.Textos().contains(kJaEnviadaDesfecho)) << ditas().join(s(" | ")).toStdString();
        const QString sPrtCol = banco.Valor(s("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
        const int nProtocolos =
            banco.Valor(s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = ? AND CM_NUM_PRT = ?"), {iCod, QString::fromLatin1(nProt)}).toInt();
        if (c.corte == Corte::OutroDigest) {
            EXPECT_EQ(status(), s("EV"));
            EXPECT_EQ(sPrtCol, QString());
            EXPECT_EQ(nProtocolos, 0);
            const QStringList d = ditas();
            EXPECT_TRUE(std::any_of(d.cbegin(), d.cend(), [](const QString& t) { return t.contains(s("diferem do documento que ela autorizou")); }))
                << d.join(s(" | ")).toStdString();
        } else {
            EXPECT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
            EXPECT_TRUE(bImprimiu);
            EXPECT_EQ(sPrtCol, QString::fromLatin1(nProt));
            EXPECT_GE(nProtocolos, 1);
            EXPECT_TRUE(banco.msg.Textos().contains(s("Deseja enviar essa NF-e por E-MAIL?")));
        }
    }
}

// A batch the authority keeps processing: a bounded number of consults, then the document stays
// sent ("EV") with the notice to consult it from the control list; a cancelled wait stops at once.
TEST_F(TransmissaoNFeDesfecho, EsperaLimitadaECancelavel)
{
    TAutoridadeNFe::Roteiro r;
    r.iEmProcessamento = -1;
    autoridade.Proxima(r);
    const int iAntes = autoridade.Pedidos(s("retAutorizacao"));
    transmite({true});
    EXPECT_EQ(status(), s("EV")) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(notas.count(s("Aguardando proc. do lote")), 10);
    ASSERT_FALSE(banco.msg.ditas.isEmpty());
    EXPECT_EQ(banco.msg.ditas.last().texto, kJaEnviadaDesfecho);
    const int iRodadas = autoridade.Pedidos(s("retAutorizacao")) - iAntes;

    iCod = documento(kOsDesfecho + 9);
    autoridade.Proxima(r);
    const int iAntes2 = autoridade.Pedidos(s("retAutorizacao"));
    transmite({true}, 2);
    EXPECT_EQ(status(), s("EV"));
    EXPECT_EQ(notas.count(s("Aguardando proc. do lote")), 2);
    EXPECT_EQ(banco.msg.ditas.last().texto, kJaEnviadaDesfecho);
    // Cancelled at the second wait: 9 consults fewer than the full run.
    EXPECT_EQ(autoridade.Pedidos(s("retAutorizacao")) - iAntes2, iRodadas - 9);
}

// A batch the authority does not know: its row goes, the user is told to send again, and the next
// press asks again, makes a new batch with a new number, and finds the document authorised by
// its key instead of sending it twice.
TEST_F(TransmissaoNFeDesfecho, LoteNaoLocalizadoSaiEONovoLoteTemOutroNumero)
{
    TAutoridadeNFe::Roteiro r;
    r.nRecOutro = "351000000099999";
    autoridade.Proxima(r);
    transmite({true});
    EXPECT_EQ(status(), s("(nenhum)")) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(banco.msg.ditas.last().texto, s("Tente enviar a NF-e novamente."));
    const qint64 iPrimeiroLote = banco.Valor(s("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 0) FROM RDB$DATABASE")).toLongLong();

    QTemporaryDir pasta;
    EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({true, false}); }, pasta.filePath(s("danfe.pdf"))));
    EXPECT_TRUE(banco.msg.Textos().contains(kPerguntaEnvioDesfecho));
    EXPECT_EQ(status(), s("AT")) << ditas().join(s(" | ")).toStdString();
    EXPECT_GT(idLote(), iPrimeiroLote);
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

// A duplicate in the batch: the user may have the document consulted by its key.
TEST_F(TransmissaoNFeDesfecho, DuplicidadeConsultaPelaChave)
{
    const QString kPergunta = s("O programa constatou que houve uma rejeição da NF-e por duplicidade.Nesse caso, o programa pode "
                                "verificar a situação dessa NF-e junto à fazenda.\rDeseja consultar a situação dessa NF-e agora?");
    for (const bool bConsulta : {false, true}) {
        SCOPED_TRACE(bConsulta);
        if (bConsulta)
            iCod = documento(kOsDesfecho + 20);
        TAutoridadeNFe::Roteiro r;
        r.cStat = 204;
        r.iEmProcessamento = 1; // the verdict comes from the batch consult
        autoridade.Proxima(r);
        const int iAntes = autoridade.Pedidos(s("consultaProtocolo"));
        transmite({true, bConsulta});
        EXPECT_TRUE(banco.msg.Textos().contains(kPergunta)) << ditas().join(s(" | ")).toStdString();
        EXPECT_EQ(autoridade.Pedidos(s("consultaProtocolo")) - iAntes, bConsulta ? 1 : 0);
        EXPECT_EQ(status(), s("EV"));
    }
}

// "Enviado com sucesso." only for a mail that went out: the send window closed without sending
// says nothing, and leaves no file of the document behind.
TEST_F(TransmissaoNFeDesfecho, EmailNaoEnviadoNaoEDadoComoEnviado)
{
    QTemporaryDir pasta;
    EXPECT_TRUE(ImprimePreviaEmPDF([this] { transmite({true, false}); }, pasta.filePath(s("danfe.pdf"))));
    ASSERT_EQ(status(), s("AT"));
    TPrepNFe prep(*banco.dm);
    ASSERT_TRUE(prep.Abre(iCod));
    TFrmNovoModuloNFE& m = Modulo();
    TTransmissaoNFe t(prep, m);
    QStringList anexos;
    QuandoAbrir<TFrmEnviodeEmail>([&anexos](TFrmEnviodeEmail* e) {
        for (const TAnexo* a : e->Anexos())
            anexos << a->caminho;
        e->reject();
    });
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    t.EnviaPorEmail();
    EXPECT_EQ(banco.msg.Textos(), QStringList{s("Deseja enviar essa NF-e por E-MAIL?")}) << ditas().join(s(" | ")).toStdString();
    EXPECT_EQ(t.Notas, QStringList{s("Enviando NF-e por e-mail...")});
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_TRUE(anexos[0].endsWith(s("/Arquivo_NFE.zip"))) << anexos[0].toStdString();
    EXPECT_FALSE(QFile::exists(anexos[0]));
    EXPECT_FALSE(QFile::exists(m.ArquivoTemporario(s("NFe_1.XML"))));
}

} // namespace
