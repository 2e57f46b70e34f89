// The road a new shop in a Betha or a Ginfes city takes, offscreen, from the launcher, one case
// per city: "Ordem de Serviço" on the customer, "Impressão / e-mail", "Preparar NFS-e", the settings on first use (the company's
// test certificate picked in its window, series, RPS kind, Simples, rates), "PREPARAR NFS-e",
// "Emitir", the lote consulted to "EM" and the print page; then the launcher's "NFS-e", the list,
// "Consultar situação", "Cancelar NFS-e" ("CA") and the link by e-mail to a typed address, against
// the loopback provider and SMTP server.
#include "FixturaBetha.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/FrmSelCertificado.h"
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/BethaFrmPrep.h"
#include "fiscal/nfse/FrmCtrNFSeBetha.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/CaminhoNFSe.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/PkiFiscal.h"
#include "support/SenhasTeste.h"
#include "support/ContaSmtp.h"
#include "support/ServidorSmtp.h"
#include "ui/AcoesLancamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace RespostasBetha;

namespace {

// A city of the walk: its family, the operations its provider answers and the reply each is
// wrapped in, and the note it issues.
struct TCidadeBetha {
    const char* nome;
    bool bGinfes;
    const char *envio, *situacao, *consulta, *cancela;
    const char* nota;
    const char* link;   // as the provider writes it
    const char* pagina; // as the program opens it
};

const TCidadeBetha kCidadesBetha[] = {
    {"Betha", false, "recepcionarLoteRps", "consultarSituacaoLoteRps", "consultarNfsePorRps", "cancelarNfse", "89",
     "https://e-gov.betha.com.br/nota?id=89&amp;c=AB12", "https://e-gov.betha.com.br/nota?id=89&c=AB12"},
    {"Ginfes", true, "RecepcionarLoteRpsV3", "ConsultarSituacaoLoteRpsV3", "ConsultarNfsePorRpsV3", "CancelarNfseV3", "91",
     "https://homologacao.ginfes.com.br/nota?x=1&amp;c=CD34", "https://homologacao.ginfes.com.br/nota?x=1&c=CD34"},
};

class PercursoBetha : public TFixturaBetha, public ::testing::WithParamInterface<TCidadeBetha> {
protected:
    std::unique_ptr<Janelas::TRegistro> prep, lista;

    PercursoBetha() : TFixturaBetha(GetParam().bGinfes)
    {
        banco.Sql(s("DELETE FROM TAB_CFG_NFSE_BETHA")); // the settings on first use
        banco.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
                  {FixturaNFe::kClienteOrdem});
        // The program's windows, their boxes the test's.
        const bool bGinfes = GetParam().bGinfes;
        prep = std::make_unique<Janelas::TRegistro>(bGinfes ? s("TFrmPrepNFSeGinfes") : s("TFrmPrepNFSeBetha"),
                                                    [this, bGinfes](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                                                        if (bGinfes)
                                                            return new TFrmPrepNFSeGinfes(p, pai, &caixas);
                                                        return new TFrmPrepNFSeBetha(p, pai, &caixas);
                                                    });
        lista = std::make_unique<Janelas::TRegistro>(bGinfes ? s("TFrmCtrNFSeGinfes") : s("TFrmCtrNFSeBetha"),
                                                     [this, bGinfes](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                                                         if (bGinfes)
                                                             return new TFrmCtrNFSeGinfes(p, pai, &caixas);
                                                         return new TFrmCtrNFSeBetha(p, pai, &caixas);
                                                     });
    }
    // A reply as the city's provider carries it (Ginfes's are wrapped by the fixture's queue).
    QByteArray resposta(const QByteArray& corpo) const { return GetParam().bGinfes ? corpo : Envelope(corpo); }
    void lanca(TFrmBotoes& botoes, const char* botao)
    {
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(botao), l));
    }
};

} // namespace

TEST_P(PercursoBetha, DoLancadorAoCancelamentoEEmail)
{
    const TCidadeBetha& cidade = GetParam();
    Fila(cidade.envio, {{200, resposta(LoteAceito())}});
    Fila(cidade.situacao, {{200, resposta(Situacao("4"))}});
    Fila(cidade.consulta, {{200, resposta(NotaEmitida(cidade.nota, cidade.link))}});
    Fila(cidade.cancela, {{200, resposta(CancelamentoAceito())}});
    TFrmBotoes botoes(*banco.dm);
    int ordem = -1;
    bool configurou = false;
    QString situacaoNaPreparacao;
    QStringList paginas;

    // The settings: the certificate's password typed (the family's own, not the NF-e settings'),
    // the certificate picked in its window, then the defaults typed, "Salvar".
    QuandoAbrir<TFrmCfgNFSeBethaBase>([&](TFrmCfgNFSeBethaBase* w) {
        DigitaEm(w->EdtSenhaCert, QString::fromUtf8(PkiFiscal().senha));
        QuandoAbrir<TFrmSelCertificado>([&](TFrmSelCertificado* j) {
            QCoreApplication::processEvents();
            // The company's certificate, by its CNPJ.
            for (int r = 0; r < j->GrdCertificados->rowCount(); ++r)
                for (int c = 0; c < j->GrdCertificados->columnCount(); ++c)
                    if (j->GrdCertificados->item(r, c) && j->GrdCertificados->item(r, c)->text().contains(s("11222333000181")))
                        j->GrdCertificados->setCurrentCell(r, 0);
            QTest::mouseClick(j->BtnSelecionar, Qt::LeftButton);
            if (j->isVisible())
                j->reject();
        });
        w->ImgLocProd->click();
        w->CbxTipoCert->setCurrentIndex(w->CbxTipoCert->findData(s("A1")));
        DigitaEm(w->EdtSerie, s("A1"));
        w->CbxTipoRps->setCurrentIndex(w->CbxTipoRps->findData(s("1")));
        w->CbxNatureza->setCurrentIndex(w->CbxNatureza->findData(s("1")));
        w->ChkSimples->setChecked(true);
        DigitaEm(AchaControle<QLineEdit>(w, "EdtAlqPIS"), s("0,65"));
        DigitaEm(AchaControle<QLineEdit>(w, "EdtAlqISS"), s("2,00"));
        banco.msg.respostas = {};
        w->BtnSalvaClick();
        configurou = banco.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_BETHA")).toInt() == 1;
        w->close();
    });
    // "PREPARAR NFS-e": "Emitir" (Yes), then the print (Yes), closed.
    QuandoAbrir<TFrmPrepNFSeBethaBase>([&](TFrmPrepNFSeBethaBase* w) {
        w->Prep().Cliente().MostraPagina = [&](const QString& u) {
            paginas << u;
            return true;
        };
        w->BtnSalvar->click();
        banco.msg.respostas = {true, true};
        w->BtnEmitir->click();
        situacaoNaPreparacao = w->EdtSituacao->text();
        w->accept();
    });
    QuandoAbrir<TFrmoptionsOS>([&](TFrmoptionsOS* w) {
        w->BtnPrepNFSe->click();
        w->reject();
    });
    QuandoAbrir<TFrmOs>([&](TFrmOs* w) {
        ordem = w->Logica().Codigo();
        w->BtnImprimir->click();
        w->reject();
    });
    banco.dm->ClienteAtual.iCodCli = FixturaNFe::kClienteOrdem;
    banco.dm->ClienteAtual.iCodCtr = 77;
    lanca(botoes, "BtnOS");
    ASSERT_GT(ordem, 0);
    ASSERT_TRUE(configurou) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(situacaoNaPreparacao, s("EMITIDO")) << Textos(banco.msg).join(s(" | ")).toStdString();
    const QVariantMap rps = banco.Linha(s("SELECT * FROM TAB_RPS_BETHA WHERE CM_COD_OS = ?"), {ordem});
    ASSERT_FALSE(rps.isEmpty());
    const int codRps = rps.value(s("CM_COD_RPS_BETHA")).toInt();
    EXPECT_EQ(rps.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(rps.value(s("CM_NUM_NFSE")).toInt(), QByteArray(cidade.nota).toInt());
    EXPECT_EQ(paginas, QStringList{s(cidade.pagina)});
    EXPECT_TRUE(PedidosDe(cidade.envio).first().clienteCN.contains(s("11222333000181")));

    // The launcher's "NFS-e": the list of the month, consult (issued, print No), cancel (Yes), then
    // the link to a typed address.
    TServidorSmtp smtp(SmtpComTls());
    ContaPadraoSmtp(banco, smtp.Porta());
    QStringList situacoes;
    int linhas = -1;
    banco.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_MAIL_PDR) VALUES (7, 'MARIA', 'maria', 'S')"));
    QuandoAbrir<TFrmCtrNFSeBethaBase>([&](TFrmCtrNFSeBethaBase* w) {
        QCoreApplication::processEvents();
        linhas = w->wwDBGrid1->rowCount();
        EXPECT_EQ(w->CodRpsAtual(), codRps);
        banco.msg.ditas.clear();
        banco.msg.respostas = {false};
        w->BtnConsultar->click();
        situacoes << w->wwDBGrid1->Texto(0, 6);
        // The link to a typed address, sent by the signed-in user's (the default) account.
        w->Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
            t = s("cliente@casa.test");
            return true;
        };
        const int logado = banco.dm->iCodLogado;
        banco.dm->iCodLogado = 7;
        banco.dm->sLogado = s("MARIA");
        w->PopEmail->actions().at(1)->trigger();
        banco.dm->iCodLogado = logado;
        banco.msg.respostas = {true};
        w->BtnCancelar->click();
        situacoes << w->wwDBGrid1->Texto(0, 6);
        w->accept();
    });
    lanca(botoes, "BtnCtrNFSESP");
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(situacoes, (QStringList{s("EMITIDO"), s("CANCELADO")})) << Textos(banco.msg).join(s(" | ")).toStdString();
    EXPECT_EQ(Pedidos(cidade.cancela), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = ?"), {codRps}).toString(), s("CA"));
    EXPECT_TRUE(Textos(banco.msg).contains(s("E-mail enviado com sucesso."))) << Textos(banco.msg).join(s(" | ")).toStdString();
    const auto recebidas = smtp.Mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0].para, QList<QByteArray>{"cliente@casa.test"});
    EXPECT_TRUE(recebidas[0].dados.contains(QUrl(s(cidade.pagina)).host().toUtf8() + "/nota")) << recebidas[0].dados.toStdString();

    // Made again from the order: the question on the cancelled note answered Yes, a new RPS
    // saved and issued (the next number) with the provider's new note.
    Fila(cidade.consulta, {{200, resposta(NotaEmitida("92", cidade.link))}});
    QStringList perguntas;
    situacaoNaPreparacao.clear();
    QuandoAbrir<TFrmPrepNFSeBethaBase>([&](TFrmPrepNFSeBethaBase* w) {
        w->Prep().Cliente().MostraPagina = [](const QString&) { return true; };
        perguntas = Textos(banco.msg);
        w->BtnSalvar->click();
        banco.msg.respostas = {true, false};
        w->BtnEmitir->click();
        situacaoNaPreparacao = w->EdtSituacao->text();
        w->accept();
    });
    CaminhoNFSe::PreparaDaOrdem(banco.msg, {true}); // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
    lanca(botoes, "BtnOS");
    EXPECT_TRUE(perguntas.value(0).startsWith(s("Essa NFS-e foi cancelada."))) << perguntas.join(s(" | ")).toStdString();
    EXPECT_EQ(situacaoNaPreparacao, s("EMITIDO")) << Textos(banco.msg).join(s(" | ")).toStdString();
    ASSERT_EQ(Pedidos(cidade.envio), 2);
    const QVariantMap nova = banco.Linha(s("SELECT * FROM TAB_RPS_BETHA WHERE CM_COD_OS = ?"), {ordem});
    EXPECT_NE(nova.value(s("CM_COD_RPS_BETHA")).toInt(), codRps);
    EXPECT_EQ(nova.value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(nova.value(s("CM_NUM_RPS")).toInt(), rps.value(s("CM_NUM_RPS")).toInt() + 1);
    EXPECT_EQ(nova.value(s("CM_NUM_NFSE")).toInt(), 92);
}

INSTANTIATE_TEST_SUITE_P(Cidades, PercursoBetha, ::testing::ValuesIn(kCidadesBetha),
                         [](const ::testing::TestParamInfo<TCidadeBetha>& i) { return std::string(i.param.nome); });
