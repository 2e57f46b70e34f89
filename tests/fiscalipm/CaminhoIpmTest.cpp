// The road a new shop in an IPM city takes, offscreen, from the launcher: "Ordem de Serviço" on the
// customer, "Impressão / e-mail", "Preparar NFS-e", the settings on first use ("CONFIGURAÇÕES NFS-E
// IPM"), "PREPARAR NFS-e IPM", "Emitir" to "EM" with the order's note number and the print page;
// then the launcher's "NFS-e": "CONTROLE DE NFS-E IPM", its consult and its cancel to "CA", against
// the loopback upload service.
#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/IpmFrm.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QByteArray kUpload = "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php";

class CaminhoIpm : public TFixturaIpm {
protected:
    CaminhoIpm() : TFixturaIpm(true)
    {
        Instalacao::GravaConfig(s("NFSe/IPM/Endereco"), servidor.Endereco());
        banco.Sql(s("DELETE FROM TAB_CFG_NFSE_IPM")); // the settings on first use
        banco.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
                  {FixturaNFe::kClienteOrdem});
        // The program's windows with the test's boxes.
        prep = std::make_unique<Janelas::TRegistro>(s("TFrmPrepNFSeIPM"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            return new TFrmPrepNFSeIPM(p, pai, &caixas);
        });
        lista = std::make_unique<Janelas::TRegistro>(s("TFrmCtrNFSeIPM"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            return new TFrmCtrNFSeIPM(p, pai, &caixas);
        });
    }
    void lanca(const char* botao)
    {
        TFrmBotoes botoes(*banco.dm);
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(botao), l));
    }
    TServidorHttp servidor;
    std::unique_ptr<Janelas::TRegistro> prep, lista;
};

} // namespace

TEST_F(CaminhoIpm, DoLancadorAoCancelamento)
{
    // The dispatch finds both families' windows by the names their rows give.
    for (const char* sistema : {"IPM", "ACESSOR"}) {
        const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(s(sistema));
        ASSERT_NE(f, nullptr);
        for (const char* j : {f->sJanelaCfg, f->sJanelaPrep, f->sJanelaLista})
            ASSERT_TRUE(Janelas::Existe(s(j))) << j;
    }
    int ordem = -1;
    bool configurou = false, emitiu = false, listou = false;
    QStringList paginas;
    servidor.Responde(kUpload, {200, RespostasIpm::Sucesso("901"), "text/html; charset=ISO-8859-1"});

    QuandoAbrir<TFrmCfgNfseIPM>([&](TFrmCfgNfseIPM* w) {
        DigitaEm(w->EdtSerie, s("A1"));
        DigitaEm(w->EdtUsuario, s("11222333000181"));
        DigitaEm(w->EdtSenha, s("senha-ipm"));
        if (auto* tipo = AchaControle<QComboBox>(w, "CbxTipoRps"))
            tipo->setCurrentIndex(tipo->findData(s("1")));
        if (auto* iss = AchaControle<TEditValor>(w, "EdtAlqISS"))
            iss->DefineValor(2.0);
        w->BtnSalvaClick();
        configurou = banco.Valor(s("SELECT COUNT(*) FROM TAB_CFG_NFSE_IPM")).toInt() == 1;
        w->accept();
    });
    QuandoAbrir<TFrmPrepNFSeIPM>([&](TFrmPrepNFSeIPM* w) {
        w->Prep().Cliente().MostraPagina = [&](const QString& u) {
            paginas << u;
            return true;
        };
        banco.msg.ditas.clear();
        w->BtnSalvar->click(); // the new RPS, as the order made it
        banco.msg.respostas = {true, true}; // "Deseja EMITIR", the plain-http question
        w->BtnEmitir->click();
        emitiu = w->Prep().Texto(s("CM_SITU_RPS")) == QLatin1String("EM") && w->EdtSituacao->text() == s("EMITIDO")
                 && !w->BtnEmitir->isEnabled();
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
    banco.dm->dCodCliente = FixturaNFe::kClienteOrdem;
    banco.dm->dCodigoControle = 77;
    lanca("BtnOS");
    ASSERT_GT(ordem, 0);
    EXPECT_TRUE(configurou);
    ASSERT_TRUE(emitiu) << Ditas().join('\n').toStdString() << caixas.Linhas().join('\n').toStdString();
    EXPECT_EQ(paginas.size(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(), "901");
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(PartesForm(servidor.pedidos[0]).value(1).dados, "senha-ipm");

    // The launcher's "NFS-e": the list, its consult, then its cancel.
    QuandoAbrir<TFrmCtrNFSeIPM>([&](TFrmCtrNFSeIPM* w) {
        QCoreApplication::processEvents(); // the opening's checks and the list
        listou = w->wwDBGrid1->rowCount() == 1;
        servidor.Responde(kUpload, {200, RespostasIpm::Sucesso("901", "Emitida"), "text/html"});
        banco.msg.respostas = {true, false}; // plain http, "Deseja visualizar/imprimir"
        w->BtnConsultar->click();
        w->Ctr.PedeTexto = [](const QString&, const QString&, QString& t) {
            t = s("Erro no valor");
            return true;
        };
        servidor.Responde(kUpload, {200, RespostasIpm::Sucesso("901", "Cancelada"), "text/html"});
        banco.msg.respostas = {true, true}; // "Deseja cancelar", plain http
        w->BtnCancelar->click();
        EXPECT_EQ(w->wwDBGrid1->Texto(0, 5), s("CANCELADO"));
        w->accept();
    });
    lanca("BtnCtrNFSESP");
    EXPECT_TRUE(listou);
    ASSERT_EQ(servidor.pedidos.size(), 3);
    EXPECT_TRUE(PartesForm(servidor.pedidos[1]).value(2).dados.contains("<codigo_autenticidade>00123ABC</codigo_autenticidade>"));
    EXPECT_TRUE(PartesForm(servidor.pedidos[2]).value(2).dados.contains("<situacao>C</situacao>"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_IPM WHERE CM_COD_OS = ?"), {ordem}).toString(), "CA");
}
