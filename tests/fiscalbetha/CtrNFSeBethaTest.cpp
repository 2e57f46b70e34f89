// The Betha and Ginfes control lists against the loopback provider: each state's consult ending
// in the row's right state (the lote situations, an issued note consulted, a cancelled one asked
// again, a prepared one sent back to the order), the cancel of an issued note only, the print
// page of an issued note only, a list whose opening stopped, and the window's read-only grid with
// its guarded status change.
#include "FixturaBetha.h"

#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/BethaNFSe.h"
#include "fiscal/nfse/CtrNFSeBetha.h"
#include "fiscal/nfse/FrmCtrNFSeBetha.h"
#include "support/FixturaNFe.h"
#include "support/RespostasGinfes.h"
#include "support/SchemasPublicados.h"
#include "support/SenhasTeste.h"

#include <QAbstractItemView>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace RespostasBetha;

namespace {

class CtrBetha : public TFixturaBetha {
protected:
    explicit CtrBetha(bool bGinfes = false) : TFixturaBetha(bGinfes) {}
    // An RPS row in a state, numbered and (when sent) with its protocol.
    int rps(const char* situ, const char* prot = "PROT-77", int iNfse = 0)
    {
        const int k = ++m_chave;
        banco.Sql(s("INSERT INTO TAB_RPS_BETHA (CM_COD_RPS_BETHA, CM_COD_OS, CM_COD_CLI, CM_DAT_EMI, CM_RAZ_SOC, CM_NUM_RPS, CM_SER_IE, "
                    "CM_TIP_RPS, CM_NUM_PROT, CM_SITU_RPS, CM_NUM_NFSE, CM_VAL_SV, CM_URL_NFSE) "
                    "VALUES (?, ?, ?, ?, 'CLIENTE', ?, 'A1', '1', ?, ?, ?, 1000, ?)"),
                  {k, kOrdemBetha, FixturaNFe::kClienteOrdem, banco.dm->DataServidor(), QString::number(k), s(prot), s(situ),
                   iNfse > 0 ? QVariant(iNfse) : QVariant(QMetaType::fromType<int>()),
                   iNfse > 0 ? s("https://e-gov.betha.com.br/nota?id=%1").arg(iNfse) : QString()});
        return k;
    }
    QString situ(int k) { return Rps(k).value(s("CM_SITU_RPS")).toString(); }
    // The list's work as its window makes it, opened (the company and settings are there).
    struct TLista {
        TCtrNFSe ctr;
        TCtrNFSeBetha familia;
        QStringList paginas;
        TLista(CtrBetha& f, const TListaNFSe& l, bool bGinfes) : ctr(*f.banco.dm, l), familia(*f.banco.dm, ctr, f.caixas, bGinfes)
        {
            familia.Cliente().MostraPagina = [this](const QString& u) {
                paginas << u;
                return true;
            };
        }
    };
    int m_chave = 0;

    // "Consultar situação" of a sent row (the lote's situation, then the note by its RPS) and
    // "Cancelar NFS-e" of an issued one, then each request's message against the schema the
    // family's provider publishes (the shared reference data): what was not sent or what the
    // schema refuses, one line each.
    QStringList consultaECancelaNoSchema(const TListaNFSe& lista)
    {
        struct TMensagem {
            const char* operacao;
            const char* raiz;
            const char* schema;
        };
        static const TMensagem betha[] = {
            {"consultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsEnvio", "BETHA/servico_consultar_situacao_lote_rps_envio_v01.xsd"},
            {"consultarNfsePorRps", "ConsultarNfsePorRpsEnvio", "BETHA/servico_consultar_nfse_rps_envio_v01.xsd"},
            {"cancelarNfse", "CancelarNfseEnvio", "BETHA/servico_cancelar_nfse_envio_v01.xsd"}};
        static const TMensagem ginfes[] = {
            {"ConsultarSituacaoLoteRpsV3", nullptr, "GINFES_V03/servico_consultar_situacao_lote_rps_envio_v03.xsd"},
            {"ConsultarNfsePorRpsV3", nullptr, "GINFES_V03/servico_consultar_nfse_rps_envio_v03.xsd"},
            {"CancelarNfseV3", nullptr, "GINFES_V03/servico_cancelar_nfse_envio_v03.xsd"}};
        const bool bGinfes = m_bGinfes;
        const auto& mensagens = bGinfes ? ginfes : betha;
        // Betha's replies go in its envelope; the Ginfes family's as they are.
        const auto resposta = [bGinfes](const QByteArray& r) { return TServidorSoap::Resposta{200, bGinfes ? r : Envelope(r)}; };
        Fila(mensagens[0].operacao, {resposta(Situacao("4"))});
        Fila(mensagens[1].operacao, {resposta(NotaEmitida("89", "https://e-gov.betha.com.br/nota?id=89"))});
        Fila(mensagens[2].operacao, {resposta(CancelamentoAceito())});
        TLista l(*this, lista, bGinfes);
        if (!l.familia.Abertura())
            return {s("a lista não abriu")};
        const int r = rps("EV", "2026000123"); // the schemas' protocol is a number
        banco.msg.respostas = {false, true}; // no print, then cancel
        l.familia.Consulta(r);
        l.familia.Cancela(r);
        const QString publicados = SchemasNFSePublicados() + QLatin1Char('/');
        QStringList falhas;
        for (const TMensagem& m : mensagens) {
            const QList<TServidorSoap::Pedido> pedidos = PedidosDe(m.operacao);
            if (pedidos.isEmpty()) {
                falhas << s("%1 não enviada").arg(QString::fromLatin1(m.operacao));
                continue;
            }
            const QByteArray corpo = pedidos.first().corpo;
            QByteArray msg;
            if (m.raiz) {
                // Betha's message is the SOAP body's element itself, its namespace on it.
                const QByteArray raiz = QByteArray(":") + m.raiz;
                const qsizetype ini = corpo.lastIndexOf('<', corpo.indexOf(raiz));
                const QByteArray fim = QByteArray("</") + corpo.mid(ini + 1, corpo.indexOf(raiz, ini) - ini - 1) + raiz + '>';
                msg = corpo.mid(ini, corpo.indexOf(fim, ini) + fim.size() - ini);
            } else {
                msg = RespostasGinfes::DadosDe(corpo);
            }
            if (const QString erro = ValidaXmllint(msg, publicados + QString::fromLatin1(m.schema)); !erro.isEmpty())
                falhas << s("%1: %2").arg(QString::fromLatin1(m.operacao), erro.left(400));
        }
        if (situ(r) != s("CA"))
            falhas << s("o RPS terminou em %1").arg(situ(r));
        return falhas;
    }
};

class CtrGinfes : public CtrBetha {
protected:
    CtrGinfes() : CtrBetha(true) {}
};

} // namespace

// "Consultar situação" of a sent row, for each lote situation: where the row ends, what is said,
// and whether the RPS was consulted and the print offered.
TEST_F(CtrBetha, ConsultaDeUmLoteEnviado)
{
    const struct {
        const char* lote;
        const char* fim;
        const char* aviso;
        int consultasRps;
    } casos[] = {
        {"1", "PR", "Lote voltou a ficar preparado. Envie novamente.", 0},
        {"2", "EV", "Lote em processamento. Aguarde alguns instantes e clique em emitir novamente.", 0},
        {"3", "PR", "Lote possui erros. Corrigir e enviar novamente.", 0},
        {"4", "EM", "Deseja visualizar/imprimir a NFS-e agora?", 1},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.lote);
        Fila("consultarSituacaoLoteRps", {{200, Envelope(Situacao(k.lote))}});
        Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("89", "https://e-gov.betha.com.br/nota?id=89&amp;c=1"))}});
        const int antes = Pedidos("consultarNfsePorRps");
        TLista l(*this, kListaNFSeBetha, false);
        ASSERT_TRUE(l.familia.Abertura());
        const int r = rps("EV");
        banco.msg.ditas.clear();
        banco.msg.respostas = {true}; // the print
        EXPECT_TRUE(l.familia.Consulta(r));
        EXPECT_EQ(situ(r), s(k.fim));
        EXPECT_TRUE(Textos(banco.msg).contains(s(k.aviso))) << Textos(banco.msg).join(s(" | ")).toStdString();
        EXPECT_EQ(Pedidos("consultarNfsePorRps") - antes, k.consultasRps);
        if (k.consultasRps) {
            EXPECT_EQ(Rps(r).value(s("CM_NUM_NFSE")).toInt(), 89);
            EXPECT_EQ(l.paginas, QStringList{s("https://e-gov.betha.com.br/nota?id=89&c=1")});
        }
        EXPECT_EQ(PedidosDe("consultarSituacaoLoteRps").last().corpo.contains("<Protocolo>PROT-77</Protocolo>"), true);
    }
}

// The other states: a lote without situation asks to consult the RPS; a sent row without a
// protocol (its reply lost) goes straight to that question; an issued one is consulted; a
// cancelled one is asked first; a prepared one is sent back to its order.
TEST_F(CtrBetha, ConsultaDosOutrosEstados)
{
    TLista l(*this, kListaNFSeBetha, false);
    ASSERT_TRUE(l.familia.Abertura());
    Fila("consultarSituacaoLoteRps", {{200, Envelope(SoMensagens("E4", "Lote nao encontrado"))}});
    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("90", "https://e-gov.betha.com.br/nota?id=90"))}});
    const int semSituacao = rps("EV");
    banco.msg.respostas = {true, false}; // consult the RPS, no print
    l.familia.Consulta(semSituacao);
    EXPECT_EQ(situ(semSituacao), s("EM"));
    EXPECT_EQ(Textos(banco.msg), (QStringList{s("Deseja consultar a NFS-e com base no RPS?"), s("Deseja visualizar/imprimir a NFS-e agora?")}));

    const int semProtocolo = rps("EV", "");
    const int lotes = Pedidos("consultarSituacaoLoteRps");
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    l.familia.Consulta(semProtocolo);
    EXPECT_EQ(Pedidos("consultarSituacaoLoteRps"), lotes);
    EXPECT_EQ(situ(semProtocolo), s("EV"));

    const int cancelado = rps("CA", "PROT-77", 70);
    const int rpsAntes = Pedidos("consultarNfsePorRps");
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    l.familia.Consulta(cancelado);
    EXPECT_EQ(Textos(banco.msg), QStringList{s("Essa NFS-e está cancelada. Deseja consultar a situação novamente??")});
    EXPECT_EQ(Pedidos("consultarNfsePorRps"), rpsAntes);
    EXPECT_EQ(situ(cancelado), s("CA"));

    Fila("consultarNfsePorRps", {{200, Envelope(NotaEmitida("70", "https://e-gov.betha.com.br/nota?id=70", true))}});
    banco.msg.ditas.clear();
    banco.msg.respostas = {true};
    l.familia.Consulta(cancelado);
    EXPECT_EQ(situ(cancelado), s("CA"));
    EXPECT_EQ(Pedidos("consultarNfsePorRps"), rpsAntes + 1);

    const int preparado = rps("PR", "");
    banco.msg.ditas.clear();
    l.familia.Consulta(preparado);
    EXPECT_EQ(Textos(banco.msg),
              QStringList{s("Esse RPS está preparado. Necessário acessar a Ordem de serviço referente e emitir a NFS-e")});
    EXPECT_EQ(Pedidos("consultarNfsePorRps"), rpsAntes + 1);
}

// Cancel and print act on an issued note only; the cancel asks first and the row ends "CA",
// committed (another connection sees it).
TEST_F(CtrBetha, CancelaEImprimeSoEmitida)
{
    Fila("cancelarNfse", {{200, Envelope(CancelamentoAceito())}});
    TLista l(*this, kListaNFSeBetha, false);
    ASSERT_TRUE(l.familia.Abertura());
    const int preparado = rps("PR", "");
    l.familia.Cancela(preparado);
    l.familia.Imprime(preparado);
    EXPECT_EQ(Textos(banco.msg), (QStringList{s("Função disponível apenas para NFS-e emitidas."), s("Função disponível apenas para NFS-e emitidas.")}));
    EXPECT_EQ(Pedidos("cancelarNfse"), 0);
    EXPECT_TRUE(l.paginas.isEmpty());

    const int emitido = rps("EM", "PROT-77", 89);
    l.familia.Imprime(emitido);
    EXPECT_EQ(l.paginas, QStringList{s("https://e-gov.betha.com.br/nota?id=89")});
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    l.familia.Cancela(emitido);
    EXPECT_EQ(Pedidos("cancelarNfse"), 0);
    banco.msg.respostas = {true};
    l.familia.Cancela(emitido);
    EXPECT_EQ(Pedidos("cancelarNfse"), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = ?"), {emitido}).toString(), s("CA"));
    const QByteArray pedido = PedidosDe("cancelarNfse").first().corpo;
    EXPECT_TRUE(pedido.contains("<Numero>89</Numero>"));
    const qsizetype ini = pedido.indexOf("<e:CancelarNfseEnvio");
    EXPECT_EQ(VerificaXmlsec(pedido.mid(ini, pedido.indexOf("</e:CancelarNfseEnvio>") + 22 - ini), {s("InfPedidoCancelamento")}),
              QString());
}

// A list whose opening stopped (the settings window left without saving) has no client: its
// consult runs the opening again before anything is asked of the provider.
TEST_F(CtrBetha, SemClienteAConsultaAbreDeNovo)
{
    banco.Sql(s("DELETE FROM TAB_CFG_NFSE_BETHA"));
    TLista l(*this, kListaNFSeBetha, false);
    int configuracoes = 0;
    l.ctr.AbreConfiguracao = [&] {
        ++configuracoes;
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(l.familia.Abertura());
    EXPECT_FALSE(l.familia.TemCliente());
    const int r = rps("EV");
    banco.msg.ditas.clear();
    l.familia.Consulta(r);
    EXPECT_EQ(configuracoes, 2);
    EXPECT_EQ(Textos(banco.msg), QStringList{s("É necessário configurar a NFS-e antes de utilizá-la.")});
    EXPECT_EQ(Pedidos("consultarSituacaoLoteRps"), 0);
    EXPECT_EQ(situ(r), s("EV"));
}

// The Ginfes list: the same chain over the version 3 messages, valid against their schemas.
TEST_F(CtrGinfes, ConsultaECancelaPelaVersao3)
{
    Fila("ConsultarSituacaoLoteRpsV3", {{200, Situacao("4")}});
    Fila("ConsultarNfsePorRpsV3", {{200, NotaEmitida("91", "https://homologacao.ginfes.com.br/nota?x=1")}});
    Fila("CancelarNfseV3", {{200, CancelamentoAceito()}});
    TLista l(*this, kListaNFSeGinfes, true);
    ASSERT_TRUE(l.familia.Abertura());
    const int r = rps("EV");
    banco.msg.respostas = {false, true}; // no print, then cancel
    l.familia.Consulta(r);
    EXPECT_EQ(situ(r), s("EM"));
    l.familia.Cancela(r);
    EXPECT_EQ(situ(r), s("CA"));
    EXPECT_EQ(Pedidos("CancelarNfseV3"), 1);
}

// The consults and the cancel of both lists, each message valid against its provider's
// published schema.
TEST_F(CtrBetha, ConsultasECancelamentoNoSchemaDoProvedor)
{
    const QStringList falhas = consultaECancelaNoSchema(kListaNFSeBetha);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

TEST_F(CtrGinfes, ConsultasECancelamentoNoSchemaDoProvedor)
{
    const QStringList falhas = consultaECancelaNoSchema(kListaNFSeGinfes);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
}

// The window: its columns, a grid nobody types into, and "Alterar situação" behind the support
// password and the right, logged with the family's text.
TEST_F(CtrBetha, JanelaSomenteLeituraEStatusGuardado)
{
    const int r = rps("EV");
    TFrmCtrNFSeBetha w(*banco.dm, nullptr, &caixas);
    w.Filtra();
    ASSERT_EQ(w.wwDBGrid1->rowCount(), 1);
    EXPECT_EQ(w.wwDBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w.wwDBGrid1->Titulo(0), s("Emissão"));
    EXPECT_EQ(w.wwDBGrid1->Titulo(5), s("Total Serviços"));
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 5), s("1.000,00"));
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 6), s("ENVIADO"));
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 7), s("PROT-77"));
    EXPECT_EQ(w.windowTitle(), s("CONTROLE DE NFS-E"));

    const QString segredo = SenhasTeste::SenhaTexto("suporte");
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    banco.msg.senhasInt = {[](const QString&) { return s("ERRADA00"); }};
    w.AlteraStatusNFE(s("PR"));
    EXPECT_EQ(situ(r), s("EV"));
    // A user without the right, the support password given: refused after the identification.
    banco.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (99001, 7, ?, 1)"),
              {kTelaAlteraSituacaoNFSe});
    const int logado = banco.dm->iCodLogado;
    banco.dm->iCodLogado = 7;
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    w.AlteraStatusNFE(s("PR"));
    EXPECT_EQ(situ(r), s("EV"));
    ASSERT_EQ(banco.msg.pedidosID.size(), 1);
    EXPECT_EQ(banco.msg.pedidosID.first().iCodTel, kTelaAlteraSituacaoNFSe);
    banco.dm->iCodLogado = logado;
    banco.msg.senhasInt = {[segredo](const QString& c) { return TSenhaInt::Resposta(c, segredo); }};
    w.AlteraStatusNFE(s("PR"));
    EXPECT_EQ(situ(r), s("PR"));
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 6), s("PREPARADO"));
    banco.dm->ConectaLOG();
    QSqlQuery q(banco.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("MODO ADM ALTEROU STATUS NFSE BETHA PARA:PR CodPK:%1").arg(r));
}
