// The NF-e window's command bar and party page driven offscreen: "Salvar" is enabled exactly while
// something typed is unsaved; "ALTERAR DESTINATÁRIO PARA" asks, picks, saves the new party with
// its destination and logs the switch; a sent document refuses it; the register buttons ask their
// screen's right; "Configurações " makes the module again with the new settings; the help items
// open the maker's pages, or tell why not.
#include "AbrePrepNFeTeste.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/comum/FrmConfigDanfe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "suppliers/FrmSelFornec.h"
#include "context/ClienteBusca.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QAction>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// What a party window opened by the NF-e window was given.
struct TAbertaParteTeste {
    QString sClasse;
    QVariantMap propriedades;
};

// Takes the URLs the program asks the desktop to open, instead of a browser.
class TNavegadorParteTeste : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void abre(const QUrl& url) { urls << url; }
};

class FrmNovoPrepNFEParte : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;
    int iCod = 0;
    QList<TAbertaParteTeste> abertas;
    int iEscolha = -1; // what the pickers standing in pick (-1: none)

    // The other subsystems' party windows stand in here: each records what it was given, the
    // pickers pick iEscolha, and all close at once.
    Janelas::TRegistro cadCli{s("TFrmNovoCadcli"), fabrica("TFrmNovoCadcli")};
    Janelas::TRegistro cadFornec{s("TFrmCadFornec"), fabrica("TFrmCadFornec")};
    Janelas::TRegistro cadSeg{s("TFrmCadSeg"), fabrica("TFrmCadSeg")};
    Janelas::TRegistro locCli{s("TFrmLoccli"), fabrica("TFrmLoccli")};
    Janelas::TRegistro selSeg{s("TFrmSelSeg"), fabrica("TFrmSelSeg")};

    Janelas::Fabrica fabrica(const char* sClasse)
    {
        const QString classe = s(sClasse);
        return [this, classe](TDMPrincipal& p, QWidget* pai) -> QDialog* {
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, [this, d, classe, &p] {
                TAbertaParteTeste a{classe, {}};
                for (const QByteArray& nome : d->dynamicPropertyNames())
                    a.propriedades[QString::fromLatin1(nome)] = d->property(nome.constData());
                abertas << a;
                if (classe == s("TFrmLoccli"))
                    d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TClienteBusca{iEscolha, {}}));
                else if (classe == s("TFrmSelSeg") && iEscolha > 0)
                    d->setProperty(Janelas::kPropriedadeEscolha, iEscolha);
                d->accept();
            });
            return d;
        };
    }

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        iCod = documento(base.iCodCliSP);
    }
    int documento(int iCodCli)
    {
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), iCodCli);
        cab.Define(s("CM_DES_TINO"), 1);
        EXPECT_TRUE(prep.GravaCabecalho());
        return prep.iCodDanfeCriada;
    }
    void abre()
    {
        w = AbrePrepNFe(janela, *b.dm, iCod);
        ASSERT_NE(w, nullptr);
        b.msg.ditas.clear();
    }
    QVariant coluna(const char* c)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    QStringList log()
    {
        QSqlQuery q(b.dm->DBLOG());
        EXPECT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'ALTEROU DEST DA NFE' "
                             "ORDER BY CM_COD_LOG")));
        QStringList linhas;
        while (q.next())
            linhas << q.value(0).toString().trimmed();
        return linhas;
    }
    // A user signed in without the right of that screen, who nobody else stands in for.
    void semDireito(int iTela)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (5, 'ANA', 'ana', 'x')"));
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 5, ?, 1)"), {iTela});
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 5, 56, 1)"));
        b.dm->iCodLogado = 5;
        b.msg.tentativasID = {TMensagensRoteiro::TentativaID{QString(), QString(), QByteArray(), true}};
    }
};

TEST_F(FrmNovoPrepNFEParte, SalvarSegueODigitadoEOSalvo)
{
    abre();
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    DigitaEm(w->EdtNatOpe, s("CONSERTO"));
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    w->BtnSalvar->click();
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(coluna("CM_NAT_OPE").toString(), s("CONSERTO"));
    // Nothing to save: the commands that need saved data do not ask.
    EXPECT_TRUE(w->PedeSalvar());
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // A sent document refuses the keystroke: nothing is left to save.
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, ?, 'EV')"), {iCod});
    w->close();
    abre();
    DigitaEm(w->EdtNatOpe, s("X"));
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(w->EdtNatOpe->text(), s("CONSERTO"));
}

TEST_F(FrmNovoPrepNFEParte, ClienteParaFornecedorLogaUmaLinhaESalva)
{
    abre();
    DigitaEm(w->EdtNatOpe, s("REMESSA"));
    b.msg.respostas = {true};
    QuandoAbrir<TFrmSelFornec>([this](TFrmSelFornec* d) {
        QAbstractItemModel* m = d->DBGridFornec->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (d->QryFornec->record(i).value(s("CM_COD_FOR")).toInt() == base.iCodFor)
                d->DBGridFornec->setCurrentIndex(m->index(i, 1));
        d->BtnSelecionar->click();
    });
    w->BtnDestFornecedor->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
    EXPECT_EQ(b.msg.ditas[0].texto, s("Essa opção vai alterar o destinatário da NF-e para um: FORNECEDOR.\rDeseja continuar?"));
    EXPECT_EQ(log(), QStringList{s("ALTEROU DEST DA NFE COD:%1 DO CLIENTE[%2] PARA FORNECEDOR[%3]").arg(iCod).arg(base.iCodCliSP).arg(base.iCodFor)});
    EXPECT_EQ(coluna("CM_COD_CLI").toInt(), -1);
    EXPECT_EQ(coluna("CM_COD_FOR").toInt(), base.iCodFor);
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), -1);
    EXPECT_EQ(coluna("CM_DES_TINO").toInt(), 1); // a supplier of the company's state
    // The header went with it, typed changes and the party's name too.
    EXPECT_EQ(coluna("CM_NAT_OPE").toString(), s("REMESSA"));
    EXPECT_EQ(coluna("CM_RAZ_SOC").toString(), w->EdtForRazao->text());
    EXPECT_FALSE(w->EdtForRazao->text().isEmpty());
    EXPECT_TRUE(w->GrpCliente->isHidden());
    EXPECT_FALSE(w->GrpFornecedor->isHidden());
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(w->Prep().iCodCli, 0);
    EXPECT_EQ(w->Prep().iCodFor, base.iCodFor);
}

TEST_F(FrmNovoPrepNFEParte, SemParteLogaDoEmitenteEOutroEstadoEInterestadual)
{
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_COD_CLI = -1, CM_COD_FOR = NULL, CM_COD_SEG = 0 WHERE CM_COD_DANFE = ?"), {iCod});
    abre();
    iEscolha = base.iCodSeg;
    b.msg.respostas = {true};
    w->BtnDestSeguradora->click();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].sClasse, s("TFrmSelSeg"));
    EXPECT_EQ(b.msg.ditas[0].texto, s("Essa opção vai alterar o destinatário da NF-e para uma: SEGURADORA.\rDeseja continuar?"));
    EXPECT_EQ(log(), QStringList{s("ALTEROU DEST DA NFE COD:%1 DO EMITENTE PARA SEGURADORA[%2]").arg(iCod).arg(base.iCodSeg)});
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), base.iCodSeg);
    EXPECT_EQ(coluna("CM_DES_TINO").toInt(), 2); // an insurer of another state
    EXPECT_FALSE(w->GrpSeguradora->isHidden());

    // Back to a customer, picked in the finder's general mode.
    iEscolha = base.iCodCliMG;
    b.msg.respostas = {true};
    w->BtnDestCliente->click();
    ASSERT_EQ(abertas.size(), 2);
    EXPECT_EQ(abertas[1].sClasse, s("TFrmLoccli"));
    EXPECT_TRUE(abertas[1].propriedades.value(s("bGeral")).toBool());
    EXPECT_EQ(log().last(), s("ALTEROU DEST DA NFE COD:%1 DA SEGURADORA[%2] PARA CLIENTE[%3]").arg(iCod).arg(base.iCodSeg).arg(base.iCodCliMG));
    EXPECT_EQ(coluna("CM_COD_CLI").toInt(), base.iCodCliMG);
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), -1);
}

TEST_F(FrmNovoPrepNFEParte, NaoOuNadaEscolhidoNaoMudaNada)
{
    abre();
    b.msg.respostas = {false};
    w->BtnDestCliente->click();
    EXPECT_TRUE(abertas.isEmpty());
    b.msg.respostas = {true};
    iEscolha = -1;
    w->BtnDestCliente->click();
    EXPECT_EQ(abertas.size(), 1);
    EXPECT_EQ(coluna("CM_COD_CLI").toInt(), base.iCodCliSP);
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(FrmNovoPrepNFEParte, DocumentoEnviadoRecusaATroca)
{
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, ?, 'AT')"), {iCod});
    abre();
    iEscolha = base.iCodSeg;
    b.msg.respostas = {true};
    w->BtnDestSeguradora->click();
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[1].texto, s("Essa NF-e já foi enviada e autorizada, portanto, não pode ser modificada."));
    EXPECT_EQ(coluna("CM_COD_CLI").toInt(), base.iCodCliSP);
    EXPECT_EQ(coluna("CM_COD_SEG").toInt(), 0);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_FALSE(w->GrpCliente->isHidden());
}

TEST_F(FrmNovoPrepNFEParte, CadastroDoClienteAbreNoCliente)
{
    abre();
    w->BtnEditaCli->click();
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].sClasse, s("TFrmNovoCadcli"));
    EXPECT_EQ(abertas[0].propriedades.value(s("iCodAbre")).toInt(), base.iCodCliSP);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

struct CasoDireitoParte {
    int iTela;
    const char* sSemAcesso;
    const char* sCampo;  // the party column the document has
    const char* sClasse; // the register that opens with the right
    const char* sPropriedade;
};

class FrmNovoPrepNFEParteDireito : public FrmNovoPrepNFEParte, public ::testing::WithParamInterface<CasoDireitoParte> {};

TEST_P(FrmNovoPrepNFEParteDireito, SemDireitoAvisaENaoAbre)
{
    const CasoDireitoParte& c = GetParam();
    const int iParte = QString::fromLatin1(c.sCampo) == s("CM_COD_FOR") ? base.iCodFor : base.iCodSeg;
    if (QString::fromLatin1(c.sCampo) != s("CM_COD_CLI"))
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_COD_CLI = -1, %1 = ? WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c.sCampo)), {iParte, iCod});
    semDireito(c.iTela);
    abre();
    QPushButton* botoes[] = {w->BtnEditaCli, w->BtnEditaFornec, w->BtnEditaSeg};
    QPushButton* botao = nullptr;
    for (QPushButton* p : botoes)
        if (!p->parentWidget()->isHidden())
            botao = p;
    ASSERT_NE(botao, nullptr);
    botao->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s(c.sSemAcesso)});
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, c.iTela);
    EXPECT_TRUE(abertas.isEmpty());

    // With the right the register opens on the party.
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = ?"), {c.iTela});
    b.msg.ditas.clear();
    botao->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0].sClasse, s(c.sClasse));
    if (*c.sPropriedade)
        EXPECT_EQ(abertas[0].propriedades.value(s(c.sPropriedade)).toInt(), iParte);
}

INSTANTIATE_TEST_SUITE_P(
    Cadastros, FrmNovoPrepNFEParteDireito,
    ::testing::Values(CasoDireitoParte{13, "Usuário logado não tem acesso ao cadastro de cliente.", "CM_COD_CLI", "TFrmNovoCadcli", ""},
                      CasoDireitoParte{28, "Usuário logado não tem acesso ao cadastro de fornecedor.", "CM_COD_FOR", "TFrmCadFornec",
                                       "iCodSelFor"},
                      CasoDireitoParte{73, "Usuário logado não tem acesso ao cadastro de seguradora.", "CM_COD_SEG", "TFrmCadSeg",
                                       "iCodSelSeg"}));

TEST_F(FrmNovoPrepNFEParte, ConfiguracoesRecarregaOModulo)
{
    abre();
    ASSERT_NE(w->Modulo(), nullptr);
    EXPECT_EQ(w->Modulo()->Controles.rgTipoAmb, 1); // homologation
    // Production set while the settings window is open.
    QuandoAbrir<TFrmConfigDanfe>([this](TFrmConfigDanfe* c) {
        b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'"));
        c->reject();
    });
    w->BtnConfiguracoes->click();
    ASSERT_NE(w->Modulo(), nullptr);
    EXPECT_EQ(FrmNovoModuloNFE, w->Modulo());
    EXPECT_EQ(w->Modulo()->Controles.rgTipoAmb, 0);
    // The document made in homologation may now be turned into a production one.
    EXPECT_TRUE(w->BtnConverterProducao->isEnabled());
}

TEST_F(FrmNovoPrepNFEParte, AjudaAbreAsPaginasOuAvisa)
{
    abre();
    auto* passo = w->findChild<QMenu*>(s("PopVideoAula"));
    auto* geral = w->findChild<QMenu*>(s("PopVideoAulaGeral"));
    ASSERT_TRUE(passo && geral);
    QStringList itens;
    for (QAction* a : passo->actions())
        itens << a->text();
    EXPECT_EQ(itens, (QStringList{s("Alterar CFOP de produtos"), s("Remover/Excluir produtos da NF-e"), s("Alterar número da NF-e"),
                                  s("Preencher informações adicionais"), s("Reemitir, em produção, NF-e emitida em homologação "),
                                  s("Guia de referência")}));
    w->btnVideoAula->click();
    EXPECT_TRUE(passo->isVisible());
    passo->hide();

    // No site in the settings: nothing can open.
    w->findChild<QAction*>(s("AlterarCFOPdeprodutos1"))->trigger();
    w->findChild<QAction*>(s("MenuItem2"))->trigger();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Não foi possível abrir o manual passo-a-passo."),
                                           s("Não foi possível abrir o browser(navegador) para assistir a video aula.")}));

    TNavegadorParteTeste navegador;
    QDesktopServices::setUrlHandler(s("https"), &navegador, "abre");
    Instalacao::GravaConfig(s("Online/Site"), s("https://suporte.example.com/"));
    b.msg.ditas.clear();
    for (const char* item : {"AlterarCFOPdeprodutos1", "Alterarumregistro1", "AlterarDefinirvaloresdetodososprodutoas1",
                             "Preencherinformaesadicionais1", "ReemitiremproduoNFeemitidaemhomologao1", "GuiReferencia", "MenuItem2"})
        w->findChild<QAction*>(s(item))->trigger();
    QDesktopServices::unsetUrlHandler(s("https"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    QStringList urls;
    for (const QUrl& u : std::as_const(navegador.urls))
        urls << u.toString();
    EXPECT_EQ(urls, (QStringList{s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=314"),
                                 s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=185"),
                                 s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=189"),
                                 s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=264"),
                                 s("https://suporte.example.com/passoapasso/mostrapasso.php?cod=336"),
                                 s("https://suporte.example.com/guia-referencia/emissao_nf-e-produtos_e_servicos.pdf"),
                                 s("https://suporte.example.com/guia-referencia/emissao_de_nf-e-aulas.pdf")}));
}

} // namespace

#include "FrmNovoPrepNFEParteTest.moc"
