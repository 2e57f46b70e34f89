// The road a new shop in an IPM or an Acessor Público city takes, offscreen, from the launcher:
// "Ordem de Serviço" on the customer, "Impressão / e-mail", "Preparar NFS-e", the settings on first
// use, "PREPARAR NFS-e", "Emitir" to "EM" with the order's note number and the print page; then the
// launcher's "NFS-e": the family's list, its consult and its cancel, against the loopback services.
#include "FixturaIpm.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/AcessorFrm.h"
#include "fiscal/nfse/IpmFrm.h"
#include "orders/FrmOs.h"
#include "orders/FrmoptionsOS.h"
#include "principal/FrmBotoes.h"
#include "support/CaminhoNFSe.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"
#include "support/PkiFiscal.h"
#include "support/ProvedorGinfes.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QByteArray kUpload = "/datacenter/include/nfw/importa_nfw/nfw_import_upload.php";

// A family of the walk: IPM on its plain-http upload service (recorded replies), Acessor Público
// on the loopback city that keeps what it got (https, no client certificate).
struct TFamiliaCaminhoIpm {
    const char* nome;
    bool bIpm;
};
const TFamiliaCaminhoIpm kFamiliasCaminhoIpm[] = {{"Ipm", true}, {"Acessor", false}};

class CaminhoIpm : public TFixturaIpm, public ::testing::WithParamInterface<TFamiliaCaminhoIpm> {
protected:
    CaminhoIpm() : TFixturaIpm(GetParam().bIpm)
    {
        if (ipm()) {
            Instalacao::GravaConfig(s("NFSe/IPM/Endereco"), servidor.Endereco());
        } else {
            acessor = std::make_unique<TProvedorGinfes>(
                TServidorSoap::Opcoes{PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false},
                TProvedorGinfes::TFamilia::Acessor);
            Instalacao::GravaConfig(s("NFSe/Acessor/Endereco"), s("https://127.0.0.1:%1").arg(acessor->Porta()));
            Instalacao::GravaConfig(s("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
        }
        banco.Sql(ipm() ? s("DELETE FROM TAB_CFG_NFSE_IPM") : s("DELETE FROM TAB_CFG_NFSE_ACESSOR")); // the settings on first use
        banco.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_MODELO) VALUES (77, ?, 'ABC1D23', 'GOL')"),
                  {FixturaNFe::kClienteOrdem});
        // The program's windows with the test's boxes.
        if (ipm()) {
            prep = std::make_unique<Janelas::TRegistro>(s("TFrmPrepNFSeIPM"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                return new TFrmPrepNFSeIPM(p, pai, &caixas);
            });
            lista = std::make_unique<Janelas::TRegistro>(s("TFrmCtrNFSeIPM"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                return new TFrmCtrNFSeIPM(p, pai, &caixas);
            });
        } else {
            prep = std::make_unique<Janelas::TRegistro>(s("TFrmPrepNFSeAcessorPublico"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                return new TFrmPrepNFSeAcessorPublico(p, pai, &caixas);
            });
            lista = std::make_unique<Janelas::TRegistro>(s("TFrmCtrNFSeAcessor"), [this](TDMPrincipal& p, QWidget* pai) -> QDialog* {
                return new TFrmCtrNFSeAcessor(p, pai, &caixas);
            });
        }
    }
    bool ipm() const { return GetParam().bIpm; }
    void lanca(const char* botao)
    {
        TFrmBotoes botoes(*banco.dm);
        const TAcaoLancamento* acao = AcoesLancamento::Procura(s(botao));
        ASSERT_NE(acao, nullptr);
        TLancamento l{*banco.dm, botoes, *acao, nullptr};
        ASSERT_TRUE(Janelas::ExecutaLancador(s(botao), l));
    }
    TServidorHttp servidor;
    std::unique_ptr<TProvedorGinfes> acessor;
    std::unique_ptr<Janelas::TRegistro> prep, lista;
};

} // namespace

// The road a new shop takes from the launcher in a city of each family: the order, "Preparar
// NFS-e", the settings typed on first use, "PREPARAR NFS-e", "Salvar", "Emitir" to "EM" with the
// order's note number and the print page; then the launcher's "NFS-e": IPM's list consults and
// cancels at the provider ("CA"); Acessor Público's provider cancels on the city's site only,
// which its list says, the note staying issued.
TEST_P(CaminhoIpm, DoLancadorAoCancelamento)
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
    const char* tabelaCfg = ipm() ? "TAB_CFG_NFSE_IPM" : "TAB_CFG_NFSE_ACESSOR";

    QuandoAbrir<TFrmCfgNFSeFamilia>([&](TFrmCfgNFSeFamilia* w) {
        DigitaEm(w->EdtSerie, s("A1"));
        DigitaEm(w->EdtUsuario, s("11222333000181"));
        DigitaEm(w->EdtSenha, s("senha-ipm"));
        if (auto* tipo = AchaControle<QComboBox>(w, "CbxTipoRps"))
            tipo->setCurrentIndex(tipo->findData(s("1")));
        if (auto* iss = AchaControle<TEditValor>(w, "EdtAlqISS"))
            iss->DefineValor(2.0);
        if (!ipm()) {
            if (auto* atividade = AchaControle<QLineEdit>(w, "Edt_CM_COD_ATI_VID"))
                DigitaEm(atividade, s("4520001"));
            if (auto* cadastro = AchaControle<QLineEdit>(w, "Edt_CM_CAD_ECO"))
                DigitaEm(cadastro, s("777"));
        }
        w->BtnSalvaClick();
        configurou = banco.Valor(s("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabelaCfg))).toInt() == 1;
        w->accept();
    });
    QuandoAbrir<TFrmPrepNFSeFamilia>([&](TFrmPrepNFSeFamilia* w) {
        const auto mostra = [&](const QString& u) {
            paginas << u;
            return true;
        };
        if (auto* i = qobject_cast<TFrmPrepNFSeIPM*>(w))
            i->Prep().Cliente().MostraPagina = mostra;
        else if (auto* a = qobject_cast<TFrmPrepNFSeAcessorPublico*>(w))
            a->Prep().MostraPagina = mostra;
        banco.msg.ditas.clear();
        w->BtnSalvar->click(); // the new RPS, as the order made it
        // "Deseja EMITIR", then IPM's plain-http question or Acessor's "visualizar/imprimir".
        banco.msg.respostas = {true, true};
        w->BtnEmitir->click();
        // Issued: IPM's "Emitir" is done with; Acessor's stays for the print.
        emitiu = w->EdtSituacao->text() == s("EMITIDO") && w->BtnEmitir->isEnabled() == !ipm();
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
    lanca("BtnOS");
    ASSERT_GT(ordem, 0);
    EXPECT_TRUE(configurou) << Ditas().join('\n').toStdString();
    ASSERT_TRUE(emitiu) << Ditas().join('\n').toStdString() << caixas.Linhas().join('\n').toStdString();
    EXPECT_EQ(paginas.size(), 1);
    EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM %1 WHERE CM_COD_OS = ?").arg(ipm() ? s("TAB_RPS_IPM") : s("TAB_RPS_ACESSOR")),
                          {ordem})
                  .toString(),
              "EM");
    if (ipm()) {
        EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(), "901");
        ASSERT_EQ(servidor.pedidos.size(), 1);
        EXPECT_EQ(PartesForm(servidor.pedidos[0]).value(1).dados, "senha-ipm");
    } else {
        const QList<TProvedorGinfes::Lote> lotes = acessor->Aceitos();
        ASSERT_EQ(lotes.size(), 1);
        EXPECT_EQ(lotes[0].rps.value(0).numero, "1");
        EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(),
                  QString::fromLatin1(lotes[0].rps.value(0).nfse));
    }

    if (ipm()) {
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

        // Made again from the order: the question on the cancelled note answered Yes, a new RPS
        // (the next number) saved and issued, the order's note number the new one.
        servidor.Responde(kUpload, {200, RespostasIpm::Sucesso("902"), "text/html; charset=ISO-8859-1"});
        emitiu = false;
        QStringList perguntas;
        QuandoAbrir<TFrmPrepNFSeFamilia>([&](TFrmPrepNFSeFamilia* w) {
            qobject_cast<TFrmPrepNFSeIPM*>(w)->Prep().Cliente().MostraPagina = [](const QString&) { return true; };
            perguntas = Ditas();
            w->BtnSalvar->click();
            banco.msg.respostas = {true, true};
            w->BtnEmitir->click();
            emitiu = w->EdtSituacao->text() == s("EMITIDO");
            w->accept();
        });
        CaminhoNFSe::PreparaDaOrdem(banco.msg, {true}); // "Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e ..."
        lanca("BtnOS");
        EXPECT_TRUE(perguntas.value(0).startsWith(s("Essa NFS-e foi cancelada."))) << perguntas.join('\n').toStdString();
        EXPECT_TRUE(emitiu) << Ditas().join('\n').toStdString() << caixas.Linhas().join('\n').toStdString();
        ASSERT_EQ(servidor.pedidos.size(), 4);
        EXPECT_TRUE(PartesForm(servidor.pedidos[3]).value(2).dados.contains("<nro_recibo_provisorio>2</nro_recibo_provisorio>"))
            << PartesForm(servidor.pedidos[3]).value(2).dados.toStdString();
        EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {ordem}).toString(), "902");
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_RPS_IPM WHERE CM_SITU_RPS = 'CA'")).toInt(), 1);
        EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_IPM WHERE CM_COD_OS = ?"), {ordem}).toString(), "EM");
    } else {
        QuandoAbrir<TFrmCtrNFSeAcessor>([&](TFrmCtrNFSeAcessor* w) {
            QCoreApplication::processEvents(); // the opening's checks and the list
            listou = w->wwDBGrid1->rowCount() == 1;
            banco.msg.ditas.clear();
            banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
            w->BtnCancelar->click();
            w->accept();
        });
        lanca("BtnCtrNFSESP");
        EXPECT_TRUE(listou);
        EXPECT_TRUE(Ditas().join('\n').contains(s("site da prefeitura"))) << Ditas().join('\n').toStdString();
        EXPECT_EQ(banco.Valor(s("SELECT CM_SITU_RPS FROM TAB_RPS_ACESSOR WHERE CM_COD_OS = ?"), {ordem}).toString(), "EM");
        EXPECT_TRUE(acessor->Cancelados().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, CaminhoIpm, ::testing::ValuesIn(kFamiliasCaminhoIpm),
                         [](const ::testing::TestParamInfo<TFamiliaCaminhoIpm>& i) { return std::string(i.param.nome); });
