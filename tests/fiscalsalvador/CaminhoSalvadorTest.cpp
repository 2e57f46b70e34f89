// The road a new shop in Salvador takes, offscreen, from the launcher: "Ordem de Serviço" on the
// customer, "Impressão / e-mail", "Preparar NFS-e", the settings on first use (the company's test
// certificate picked, the ISS due by default), saved and closed, then "PREPARAR NFS-e SALVADOR", "Emitir", the countdown,
// "EM" with the order's note number; then the launcher's "NFS-e", "CONTROLE DE NFS-e SALVADOR",
// its consult, its print and the cancel ("2 - Serviço não concluido") followed to "CA".
#include "FixturaSalvador.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/FrmCtrNFSeZv.h"
#include "fiscal/nfse/SalvadorFrm.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/CaminhoNFSe.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/PkiFiscal.h"
#include "ui/AcoesLancamento.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

using namespace RespostasSalvador;

namespace {

class CaminhoSalvador : public TFixturaSalvador {
protected:
    // The family's windows as the program makes them, their boxes and waits the test's.
    std::unique_ptr<Janelas::TRegistro> prep, ctr;
    CaminhoSalvador()
    {
        banco.Sql(s("DELETE FROM TAB_CFG_NFSE_SALVADOR")); // the settings on first use
        banco.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
                  {FixturaNFe::kClienteOrdem});
        prep = std::make_unique<Janelas::TRegistro>(s("TFrmPrepNFSeSalvador"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            return new TFrmPrepNFSeSalvador(p, pai, &caixas);
        });
        ctr = std::make_unique<Janelas::TRegistro>(s("TFrmCtrNFSeSalvador"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            return new TFrmCtrNFSeSalvador(p, pai, &caixas);
        });
    }
    void lanca(TFrmBotoes& botoes, const char* botao)
    {
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(botao), l));
    }
};

} // namespace

TEST_F(CaminhoSalvador, DoLancadorAoCancelamento)
{
    ProvedorEmite("2027001");
    TFrmBotoes botoes(*banco.dm);
    banco.dm->ClienteAtual.iCodCli = FixturaNFe::kClienteOrdem;
    banco.dm->ClienteAtual.iCodCtr = 77;
    int ordem = -1, configurou = 0;
    QString situacaoNaJanela, exigibilidade, exigibilidadeGravada;
    // The settings on first use: the certificate of the store picked, its password, the series and
    // kind typed, "Salvar", closed.
    QuandoAbrir<TFrmCfgNFSeSalvador>([&](TFrmCfgNFSeSalvador* w) {
        DigitaEm(w->findChild<QLineEdit*>(s("CM_SENHA_CERT")), QString::fromUtf8(PkiFiscal().senha));
        const TLinhaCertificado c = CertificadosNFe::LinhaPFX(PkiFiscal().clienteEmpresaPfx, PkiFiscal().senha);
        w->Config.DefineCertificado(c.Nome, c.NumSerie, c.thumb, QDate::fromString(c.Emissao, s("dd/MM/yyyy")),
                                    QDate::fromString(c.Vencimento, s("dd/MM/yyyy")));
        w->Config.Define(s("CM_TIP_CERT"), s("A1"));
        w->Config.Define(s("CM_SER_IE"), s("A1"));
        w->Config.Define(s("CM_TIP_RPS"), s("1"));
        w->Config.Define(s("CM_NAT_OPE"), s("1"));
        w->Config.Define(s("CM_ITEM_LIST_SV"), s("1401"));
        w->Config.Define(s("CM_ISS_RET"), s("2"));
        w->Config.Define(s("CM_ALQ_ISS"), 5.0);
        exigibilidade = w->findChild<QComboBox*>(s("CM_EXIG_ISS")) ? w->findChild<QComboBox*>(s("CM_EXIG_ISS"))->currentText()
                                                                       : s("?");
        w->Config.Posta();
        configurou = banco.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_SALVADOR")).toInt();
        exigibilidadeGravada = banco.Valor(s("SELECT CM_EXIG_ISS FROM TAB_CFG_NFSE_SALVADOR")).toString();
        w->close();
    });
    // Saved and closed, the settings let the preparation open at once.
    QuandoAbrir<TFrmoptionsOS>([&](TFrmoptionsOS* w) {
        QuandoAbrir<TFrmPrepNFSeSalvador>([&](TFrmPrepNFSeSalvador* p) {
            p->BtnSalvar->click();
            banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
            p->BtnEmitir->click();
            situacaoNaJanela = p->findChild<QLineEdit*>(s("EdtSituacao"))->text();
            p->accept();
        });
        w->BtnPrepNFSe->click(); // the settings, then the preparation
        w->reject();
    });
    QuandoAbrir<TFrmOs>([&](TFrmOs* w) {
        ordem = w->Logica().Codigo();
        w->BtnImprimir->click();
        w->reject();
    });
    lanca(botoes, "BtnOS");
    ASSERT_GT(ordem, 0);
    EXPECT_EQ(configurou, 1);
    EXPECT_EQ(exigibilidade, s("Exigivel"));
    EXPECT_EQ(exigibilidadeGravada, s("0"));
    EXPECT_FALSE(Textos(banco.msg).contains(s("É necessário configurar a NFs-e"))) << Textos(banco.msg).toStdString();
    EXPECT_EQ(situacaoNaJanela, s("EMITIDO")) << Textos(banco.msg).toStdString();
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(), s("2027001"));
    EXPECT_GE(caixas.progresso.indexOf(s("PROCESSANDO (-1)")), 0);
    ASSERT_EQ(Pedidos(kEnvio), 1);

    // The list: consult (an issued note asked again), print (no link: the print menu), cancel.
    const int rps = banco.Valor(s("SELECT CM_COD_RPS_SALVADOR FROM TAB_RPS_SALVADOR WHERE CM_COD_OS = ?"), {ordem}).toInt();
    bool menu = false;
    int consultasPorRps = -1;
    QString depois;
    QuandoAbrir<TFrmCtrNFSeSalvador>([&](TFrmCtrNFSeSalvador* w) {
        w->Filtra();
        Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027001"))}});
        consultasPorRps = Pedidos(kNfseRps);
        w->Consulta(2);
        consultasPorRps = Pedidos(kNfseRps) - consultasPorRps;
        w->Imprime();
        menu = w->PopImpPdf->isVisible();
        w->PopImpPdf->hide();
        Fila(kNfseRps, {{200, Envelope("ConsultarNfsePorRPS", NotaPorRps("2027001", "", true))}});
        banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
        for (QAction* a : w->PopCancelar->actions())
            if (a->text() == s("2 - Serviço não concluido"))
                a->trigger();
        depois = Rps(rps).value(s("CM_SITU_RPS")).toString();
        w->reject();
    });
    lanca(botoes, "BtnCtrNFSESP");
    EXPECT_EQ(consultasPorRps, 1);
    EXPECT_TRUE(menu);
    EXPECT_EQ(depois, s("CA"));

    // Made again from the order: the question on the cancelled note answered Yes, a new RPS
    // saved and issued, the order's note number the new one.
    ProvedorEmite("2027002");
    QStringList perguntas;
    situacaoNaJanela.clear();
    QuandoAbrir<TFrmPrepNFSeSalvador>([&](TFrmPrepNFSeSalvador* p) {
        perguntas = Textos(banco.msg).split(s(" | "));
        // The service item typed as the law writes it.
        DigitaEm(p->findChild<QLineEdit*>(s("CM_ITEM_LIST_SV")), s("14.01"));
        p->BtnSalvar->click();
        banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"
        p->BtnEmitir->click();
        situacaoNaJanela = p->findChild<QLineEdit*>(s("EdtSituacao"))->text();
        p->accept();
    });
    CaminhoNFSe::PreparaDaOrdem(banco.msg, {true}); // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
    lanca(botoes, "BtnOS");
    EXPECT_TRUE(perguntas.value(0).startsWith(s("Essa NFS-e foi cancelada."))) << perguntas.join('\n').toStdString();
    EXPECT_EQ(situacaoNaJanela, s("EMITIDO")) << Textos(banco.msg).toStdString();
    EXPECT_EQ(Pedidos(kEnvio), 2);
    const int nova = banco.Valor(s("SELECT CM_COD_RPS_SALVADOR FROM TAB_RPS_SALVADOR WHERE CM_COD_OS = ?"), {ordem}).toInt();
    EXPECT_NE(nova, rps);
    EXPECT_EQ(Rps(nova).value(s("CM_SITU_RPS")).toString(), s("EM"));
    EXPECT_EQ(Rps(nova).value(s("CM_ITEM_LIST_SV")).toString(), s("1401"));
    EXPECT_TRUE(Mensagem(PedidosDe(kEnvio).last()).contains("<ItemListaServico>1401</ItemListaServico>"));
    EXPECT_EQ(Rps(rps).value(s("CM_SITU_RPS")).toString(), s("CA"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(), s("2027002"));
}
