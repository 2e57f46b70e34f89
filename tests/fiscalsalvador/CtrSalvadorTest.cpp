// "CONTROLE DE NFS-e SALVADOR": the three consults, the cancel (Salvador cancels only at the
// city: the list consults and follows), the print choice by the link, the PDF name, the
// administrative changes behind the right and the support password, logged.
#include "FixturaSalvador.h"

#include "context/DMPrincipal.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/SalvadorNFSe.h"
#include "support/SenhasTeste.h"

#include <QMenu>
#include <QSqlQuery>
#include <QTableWidget>

using namespace RespostasSalvador;

namespace {

struct CtrSalvador : TFixturaSalvador {
    // An RPS of the order sent (protocol P-1) or in another situation, dated today.
    int rps(const char* situ, const char* url = "", const char* prot = "P-1")
    {
        TPrepNFSeSalvador prep(*banco.dm, caixas, &banco.msg);
        const int r = RpsSalvo(prep, kOrdemSalvador);
        banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = ?, CM_URL_NFSE = ?, CM_NUM_PROT = ?, CM_NUM_RPS = '5', CM_NUM_LOTE = '101271', "
                    "CM_DAT_EMI = ? WHERE CM_COD_RPS_SALVADOR = ?"),
                  {s(situ), s(url), s(prot), banco.dm->DataServidor(), r});
        return r;
    }
    QString situacao(int r) { return Rps(r).value(s("CM_SITU_RPS")).toString(); }
    void senhaCerta()
    {
        const QString segredo = SenhasTeste::SenhaTexto("suporte");
        Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
        banco.msg.senhasInt = {[segredo](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
    }
};

} // namespace

TEST_F(CtrSalvador, ConsultasAteEmitida)
{
    const int r = rps("EV");
    TFrmCtrNFSeSalvador w(*banco.dm, nullptr, &caixas);
    w.Filtra();
    ASSERT_EQ(w.CodRpsAtual(), r);
    EXPECT_EQ(w.windowTitle(), s("CONTROLE DE NFS-e SALVADOR"));
    // Still in process: "EV" stays, no failure notice.
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("2"))}});
    w.Consulta(1);
    EXPECT_EQ(situacao(r), s("EV"));
    EXPECT_FALSE(Textos(banco.msg).contains(s("A consulta do lote de RPS falhou.")));
    EXPECT_EQ(caixas.retornos.last().paineis.value(1), s("Situação: 2 – Não Processado"));
    // Done: "Consultar Lote" stores the note; without a link the print menu opens.
    Fila(kSituacao, {{200, Envelope("ConsultarSituacaoLoteRPS", Situacao("4"))}});
    Fila(kLote, {{200, Envelope("ConsultarLoteRPS", LoteComNota("2027055"))}});
    w.Consulta(0);
    EXPECT_EQ(situacao(r), s("EM"));
    EXPECT_EQ(Rps(r).value(s("CM_NUM_NFSE")).toString(), s("2027055"));
    EXPECT_TRUE(w.PopImpPdf->isVisible());
    w.PopImpPdf->hide();
    // An issued row: "NFS-e por RPS" asks the city and records what it says (its link here).
    Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027055", "https://nfse.salvador.ba.gov.br/n?55"))}});
    const int antes = Pedidos(kNfseRps);
    banco.msg.respostas = {false};
    w.Consulta(2);
    EXPECT_EQ(Pedidos(kNfseRps), antes + 1);
    EXPECT_EQ(situacao(r), s("EM")) << Textos(banco.msg).toStdString();
    EXPECT_EQ(Rps(r).value(s("CM_URL_NFSE")).toString(), s("https://nfse.salvador.ba.gov.br/n?55"));
    // A provider that cannot be reached: the failure notice, the row kept.
    banco.Sql(s("UPDATE TAB_RPS_SALVADOR SET CM_SITU_RPS = 'EV'"));
    w.Filtra();
    Fila(kSituacao, {{500, "<html>erro</html>", "text/html"}});
    banco.msg.ditas.clear();
    w.Consulta(1);
    EXPECT_TRUE(Textos(banco.msg).contains(s("A consulta do lote de RPS falhou. Tente novamente.")));
    EXPECT_EQ(situacao(r), s("EV"));
}

TEST_F(CtrSalvador, CancelarSoNaPrefeituraDepoisConsulta)
{
    const int r = rps("EM", "https://nfse.salvador.ba.gov.br/n?1");
    TFrmCtrNFSeSalvador w(*banco.dm, nullptr, &caixas);
    w.Filtra();
    // Not yet cancelled at the city: the row stays issued.
    Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027055", "https://nfse.salvador.ba.gov.br/n?1"))}});
    banco.msg.respostas = {true};
    w.Cancela(2);
    EXPECT_EQ(situacao(r), s("EM"));
    EXPECT_TRUE(Textos(banco.msg).contains(s("processo administrativo")));
    // Cancelled there ("2 - Serviço não concluido"): the consult marks it "CA".
    Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027055", "", true))}});
    banco.msg.respostas = {true};
    w.Cancela(2);
    EXPECT_EQ(situacao(r), s("CA"));
    // A row not issued: the notice, nothing asked of the provider.
    const int antes = Pedidos(kNfseRps);
    banco.msg.ditas.clear();
    w.Cancela(1);
    EXPECT_TRUE(Textos(banco.msg).contains(s("Função disponível apenas para NFS-e emitidas.")));
    EXPECT_EQ(Pedidos(kNfseRps), antes);
}

TEST_F(CtrSalvador, ImpressaoPeloLink)
{
    const struct {
        const char* url;
        bool resposta; // Yes: in the program; No: the browser
        bool menu;
        int navegador;
    } casos[] = {{"ab", true, true, 0}, {"https://nfse.salvador.ba.gov.br/n?1", false, false, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.url);
        banco.Sql(s("DELETE FROM TAB_RPS_SALVADOR"));
        rps("EM", c.url);
        TFrmCtrNFSeSalvador w(*banco.dm, nullptr, &caixas);
        w.Filtra();
        caixas.navegador.clear();
        banco.msg.respostas = {c.resposta};
        w.Imprime();
        EXPECT_EQ(w.PopImpPdf->isVisible(), c.menu);
        EXPECT_EQ(caixas.navegador.size(), c.navegador);
    }
    // The PDF's proposed name is "NFSE_" and the RPS key; a cancelled dialog writes nothing.
    TFrmCtrNFSeSalvador w(*banco.dm, nullptr, &caixas);
    w.Filtra();
    QString proposto;
    w.PedeArquivo = [&](const QString& n, bool) {
        proposto = n;
        return QString();
    };
    w.SalvaPdf();
    EXPECT_EQ(proposto, s("NFSE_") + QString::number(w.CodRpsAtual()));
}

TEST_F(CtrSalvador, ModoAdministrativo)
{
    const int r = rps("EV");
    TFrmCtrNFSeSalvador w(*banco.dm, nullptr, &caixas);
    w.Filtra();
    // A wrong password changes nothing.
    Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, SenhasTeste::SenhaTexto("suporte"));
    banco.msg.senhasInt = {[](const QString&) { return s("ERRADA00"); }};
    w.AlteraStatusNFE(s("CA"));
    EXPECT_EQ(situacao(r), s("EV"));
    // A user without the right is refused before the password is asked.
    banco.dm->iCodLogado = 4;
    banco.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (99001, 4, 2216, 1)"));
    senhaCerta();
    w.AlteraStatusNFE(s("CA"));
    EXPECT_EQ(situacao(r), s("EV"));
    EXPECT_EQ(banco.msg.senhasInt.size(), 1);
    banco.dm->iCodLogado = -1;
    w.AlteraStatusNFE(s("CA"));
    EXPECT_EQ(situacao(r), s("CA"));
    // The protocol: an empty answer changes nothing and still asks to consult.
    senhaCerta();
    w.Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
        t = s("  ");
        return true;
    };
    banco.msg.ditas.clear();
    w.AlteraProtocolo();
    EXPECT_EQ(Rps(r).value(s("CM_NUM_PROT")).toString(), s("P-1"));
    EXPECT_TRUE(Textos(banco.msg).contains(s("Deseja consultar a nota?")));
    senhaCerta();
    w.Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
        t = s("P-77");
        return true;
    };
    w.AlteraProtocolo();
    EXPECT_EQ(Rps(r).value(s("CM_NUM_PROT")).toString(), s("P-77"));
    banco.dm->ConectaLOG();
    QSqlQuery q(banco.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_TIPO = 'NFE/NFSE' ORDER BY CM_COD_LOG")));
    QStringList log;
    while (q.next())
        log << q.value(0).toString();
    EXPECT_EQ(log, (QStringList{s("MODO ADM ALTEROU STATUS NFSE ZV PARA:CA CodPK:") + QString::number(r),
                                s("MODO ADM ALTEROU PROTOCOLO DA NFSE ZV PARA: P-77 CodPK: ") + QString::number(r)}));
}
