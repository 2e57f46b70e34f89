// The NF-e window's "PRODUTOS" and "SERVIÇOS" pages.
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasOutrosNFe.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <QScopeGuard>


// Builds the products page and the services page from one routine, and carries out the commands on
// their lines. montaLinhas lays out the grid, its buttons and the tax tabs, with bServico choosing
// the list, the fields filled and the slots connected. A change in a tab comes back through
// LinhaAlterada. The larger commands find the current line, ask the edit guard or the user, write
// inside executaComando and then redraw the grid, the totals and the save button. The municipality
// and ISSQN commands change the line in memory instead and hand it to LinhaAlterada. The
// quick-fill group belongs to the products alone.
QWidget* TFrmNovoPrepNFE::montaLinhas(bool bServico)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    TModeloLinhasPrepNFe* modelo = nullptr;
    QTableView* grade = gradeLinhas(w, bServico, modelo);
    // Only the code and the description are typed in the grid (the model says which cells).
    grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The model passes just a row number, so bServico is captured to tell which list the row
    // belongs to. It is captured by value because the callback runs long after this method has
    // returned.
    modelo->AoEditar = [this, bServico](int iLinha, const QString& sCampo, const QString& sTexto) {
        return LinhaDigitada(bServico, iLinha, sCampo, sTexto);
    };
    v->addWidget(grade, 2);
    // The line commands under the grid.
    auto* comandos = new QHBoxLayout;
    if (bServico) {
        BtnIncluirServico = Botao(w, "BtnIncluirServico", s("Incluir um serviço"));
        BtnDelSv = Botao(w, "BtnDelSv", s("Remover esse Serviço da NF-e"));
        BtnCadServico = Botao(w, "BtnCadServico", s("Cadastro desse serviço"));
        for (QPushButton* b : {BtnIncluirServico, BtnDelSv, BtnCadServico})
            comandos->addWidget(b);
        connect(BtnIncluirServico, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton29Click);
        connect(BtnDelSv, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton15Click);
        connect(BtnCadServico, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton19Click);
    } else {
        BtnDelProd = Botao(w, "BtnDelProd", s("Remover esse produto da NF-e"));
        BtnCadProduto = Botao(w, "BtnCadProduto", s("Cadastro desse produto"));
        comandos->addWidget(BtnDelProd);
        comandos->addWidget(BtnCadProduto);
        connect(BtnDelProd, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnDelProdClick);
        connect(BtnCadProduto, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton18Click);
    }
    comandos->addStretch();
    v->addLayout(comandos);

    // The line's own pages (its taxes), showing the current line; a change there posts it.
    auto* paginas = new QTabWidget(w);
    paginas->setObjectName(bServico ? s("PageLinhaSv") : s("PageLinhaProd"));
    // Each page scrolls: the window fits a 1024 x 768 screen whatever page is the tallest.
    const auto rolavel = [paginas](QWidget* pagina) {
        auto* r = new QScrollArea(paginas);
        // Lets the page grow with the tab; without it the page would stay at its own preferred
        // size inside the scroll area.
        r->setWidgetResizable(true);
        r->setFrameShape(QFrame::NoFrame);
        // setWidget makes the scroll area the owner of the page. The tab therefore holds the
        // scroll area, not the page, so looking up a tab by PaginaICMS or by an impostos page
        // finds nothing.
        r->setWidget(pagina);
        return r;
    };
    if (!bServico) {
        PaginaICMS = new TPaginaICMSNFe(*m_prep, paginas);
        PaginaICMS->setObjectName(s("PaginaICMS"));
        paginas->addTab(rolavel(PaginaICMS), s("ICMS"));
        // The page's signal and the window's method share a name. The lambda adds what the signal
        // does not carry: that the changed line is a product.
        connect(PaginaICMS, &TPaginaICMSNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
    }
    auto* impostos = new TPaginasImpostosNFe(*m_prep, bServico, paginas);
    impostos->setObjectName(bServico ? s("PaginaImpostosSv") : s("PaginaImpostosProd"));
    paginas->addTab(rolavel(impostos), s("IMPOSTOS"));
    connect(impostos, &TPaginasImpostosNFe::LinhaAlterada, this, [this, bServico] { LinhaAlterada(bServico); });
    (bServico ? PaginaImpostosSv : PaginaImpostosProd) = impostos;
    // Both kinds of line have this button, but the slots differ: cxButton25Click clears a service
    // line and cxButton16Click a product line.
    connect(impostos->BtnRemoverIPI, &QPushButton::clicked, this,
            bServico ? &TFrmNovoPrepNFE::cxButton25Click : &TFrmNovoPrepNFE::cxButton16Click);
    if (bServico) {
        connect(impostos, &TPaginasImpostosNFe::BaseAliquotaISSQNAlterada, this, &TFrmNovoPrepNFE::wwDBEdit90Exit);
        // Six buttons fill two columns: the incidence ones write CM_COD_MUN_SV and the occurrence
        // ones CM_COD_MUN_IBGE. Each column can take a municipality picked from a list, the
        // recipient's or the issuer's.
        connect(impostos->BtnMunIncidencia, &QPushButton::clicked, this, &TFrmNovoPrepNFE::Image1Click);
        connect(impostos->BtnMunOcorrencia, &QPushButton::clicked, this, &TFrmNovoPrepNFE::Image4Click);
        connect(impostos->BtnOcorrenciaDestinatario, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton2Click);
        connect(impostos->BtnOcorrenciaEmitente, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton3Click);
        connect(impostos->BtnIncidenciaDestinatario, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton26Click);
        connect(impostos->BtnIncidenciaEmitente, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton27Click);
    } else {
        // PaginaICMS was made in the earlier product branch, so that branch has to stay above this
        // one.
        connect(PaginaICMS->BtnFazerCalculo, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCalculaCSOSN5000Click);
        // The product's data and its import follow the line the tax pages show.
        PaginasProduto = new TPaginasProdutoNFe(*m_prep, paginas);
        // PaginasProduto is not added as a tab itself. Its two pages go in separately, each in its
        // own scroll area, while the object stays as the one sender of LinhaAlterada and the
        // holder of the buttons.
        paginas->addTab(rolavel(PaginasProduto->TabProduto), s("PRODUTO"));
        paginas->addTab(rolavel(PaginasProduto->TabImportacao), s("IMPORTAÇÃO"));
        // The product pages take their line from the tax pages, not from the grid, so the two
        // cannot show different lines. If this connection is dropped they stop following the
        // selection.
        connect(impostos, &TPaginasImpostosNFe::LinhaMostrada, PaginasProduto, &TPaginasProdutoNFe::MostraLinha);
        connect(PaginasProduto, &TPaginasProdutoNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
        connect(PaginasProduto->BtnCarregarTribAprox, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton17Click);
        connect(PaginasProduto->BtnCarregarCest, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton8Click);
        connect(PaginasProduto->BtnNovaAdicao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton36Click);
        connect(PaginasProduto->BtnAlterarAdicao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton35Click);
        connect(PaginasProduto->BtnRemoverAdicao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnRemovAdiClick);
        connect(PaginasProduto->BtnRemoverDI, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnRemovDIClick);
        connect(PaginasProduto->BtnRemoverII, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnRemovIIClick);
    }
    v->addWidget(paginas, 3);

    // The service page is complete here. What follows fills fields that exist once in the window,
    // so it must run for the products alone.
    if (bServico) {
        GridSvDanfe = grade;
        m_modeloSv = modelo;
        PageLinhaSv = paginas;
        return w;
    }
    GridProdDanfe = grade;
    m_modeloProd = modelo;
    PageLinhaProd = paginas;

    GrpPreenchimentoRapido = new QGroupBox(s("PREENCHIMENTO RÁPIDO DOS DADOS DOS PRODUTOS"), w);
    GrpPreenchimentoRapido->setObjectName(s("GrpPreenchimentoRapido"));
    auto* r = new QVBoxLayout(GrpPreenchimentoRapido);
    auto* cfop = new QHBoxLayout;
    cfop->addWidget(new QLabel(s("Definir todos com CFOP:"), GrpPreenchimentoRapido));
    EdtCFOPTodos = new QLineEdit(GrpPreenchimentoRapido);
    EdtCFOPTodos->setObjectName(s("EdtCFOPTodos"));
    // A CFOP code has four digits, such as 5102.
    EdtCFOPTodos->setMaxLength(4);
    cfop->addWidget(EdtCFOPTodos);
    BtnCFOPTodos = Botao(GrpPreenchimentoRapido, "BtnCFOPTodos", s("Aplicar"));
    cfop->addWidget(BtnCFOPTodos);
    cfop->addStretch();
    r->addLayout(cfop);
    // The group, combo and button parameters are references to pointers, so the widgets made here
    // land in the window's own fields. The combos get no items here.
    const auto codigos = [&](QGroupBox*& g, const char* nomeGrupo, const QString& titulo, const QString& rotulo, QComboBox*& cmb,
                             const char* nomeCmb, QPushButton*& btn, const char* nomeBtn) {
        g = new QGroupBox(titulo, GrpPreenchimentoRapido);
        g->setObjectName(QString::fromLatin1(nomeGrupo));
        auto* gl = new QHBoxLayout(g);
        gl->addWidget(new QLabel(rotulo, g));
        cmb = new QComboBox(g);
        cmb->setObjectName(QString::fromLatin1(nomeCmb));
        gl->addWidget(cmb, 1);
        btn = Botao(g, nomeBtn, s("Aplicar"));
        gl->addWidget(btn);
        r->addWidget(g);
    };
    // CST codes serve issuers under the normal regime and CSOSN codes those under Simples
    // Nacional, so each table has its own group, combo and button.
    codigos(GrpCSTNormal, "GrpCSTNormal", s("CST PARA OPTANTES DO REGIME NORMAL"), s("Definir todos com CST:"), CmbCSTTodos,
            "CmbCSTTodos", BtnCSTTodos, "BtnCSTTodos");
    codigos(GrpCSOSNSimples, "GrpCSOSNSimples", s("CSOSN PARA OPTANTES DO SIMPLES NACIONAL"), s("Definir todos com CSOSN:"),
            CmbCSOSNTodos, "CmbCSOSNTodos", BtnCSOSNTodos, "BtnCSOSNTodos");
    connect(BtnCFOPTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCFOPTodosClick);
    connect(BtnCSTTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSTTodosClick);
    connect(BtnCSOSNTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSOSNTodosClick);
    v->addWidget(GrpPreenchimentoRapido);
    return w;
}

// ---- the commands of the two pages ----

namespace {

// The edit guard for a command that changes a line: asked at each command, as the document may
// have been sent from another station since the last one.
bool guardaPaginaLinhas(TPrepNFe& prep)
{
    return prep.PodeEditar();
}

} // namespace

// Gives the current line of the chosen grid, or null after showing sAviso. With an empty sAviso
// the null comes back without a message. Callers just have to leave on null, since the user has
// already been told.
TRegistroNFe* TFrmNovoPrepNFE::linhaParaComando(bool bServico, const QString& sAviso)
{
    TRegistroNFe* l = linhaCorrente(bServico);
    if (!l && !sAviso.isEmpty())
        m_p.Mensagens().Aviso(sAviso, kAviso);
    return l;
}

void TFrmNovoPrepNFE::BtnDelProdClick()
{
    removeLinha(false);
}

void TFrmNovoPrepNFE::cxButton15Click()
{
    removeLinha(true);
}

// Serves both register buttons. The flag picks the wording of the warning and also tells
// AbreCadastroLinhaNFe which kind of line it receives.
void TFrmNovoPrepNFE::abreCadastroLinha(bool bServico)
{
    TRegistroNFe* l = linhaParaComando(bServico, bServico ? s("Nenhum serviço selecionado") : s("Nenhum produto selecionado"));
    if (!l)
        return;
    AbreCadastroLinhaNFe(m_p, this, *l, bServico, true);
}

void TFrmNovoPrepNFE::cxButton18Click()
{
    abreCadastroLinha(false);
}

void TFrmNovoPrepNFE::cxButton19Click()
{
    abreCadastroLinha(true);
}

void TFrmNovoPrepNFE::cxButton17Click()
{
    TRegistroNFe* l = linhaCorrente(false);
    if (!l)
        return;
    // Origin and NCM are both arguments of the load below, so both are checked before anything is
    // asked. Trimming makes a value of blanks count as missing.
    const QString sOrigem = l->Texto(s("CM_ORI_GEM")).trimmed();
    const QString sNCM = l->Texto(s("CM_NCM")).trimmed();
    if (sOrigem.isEmpty()) {
        m_p.Mensagens().Aviso(s("A ORIGEM do produto deve ser informada."), kAviso);
        return;
    }
    if (sNCM.isEmpty()) {
        m_p.Mensagens().Aviso(s("O NCM do produto deve estar preenchido."), kAviso);
        return;
    }
    // The question comes up only when a percentage above zero would be lost: with 18.5 on the line
    // the user is asked, with 0 the load goes straight on.
    if (l->Numero(s("CM_POR_CNT_TRIB")) > 0
        && !m_p.Mensagens().Pergunta(s("A porcentagem atual será substituída. Deseja continuar?"), kPergunta))
        return;
    // Asked after the question, because the message may stay open for a while and the document may
    // be sent from another station meanwhile.
    if (!guardaPaginaLinhas(*m_prep))
        return;
    // The row is noted before the command and given to atualizaGrade afterwards, as refreshing the
    // grid can lose the current index.
    const int iLinha = GridProdDanfe->currentIndex().row();
    if (!executaComando([&] { m_prep->Outros().CarregaTribAprox(*l, sNCM, sOrigem); }))
        return;
    atualizaGrade(false, iLinha);
    mostraTotais();
    AtualizaSalvar();
}

void TFrmNovoPrepNFE::cxButton8Click()
{
    carregaCest();
}

void TFrmNovoPrepNFE::BtnCalculaCSOSN5000Click()
{
    calculaCSOSN500();
}

// The shared path of the clearing buttons: the caller gives the question and the function that
// clears, and this method does the confirming, the error handling and the redraw. limpa returns
// whether it cleared the line.
void TFrmNovoPrepNFE::limpaCamposLinha(bool bServico, const QString& sPergunta, const std::function<bool(TRegistroNFe&)>& limpa)
{
    TRegistroNFe* l = linhaCorrente(bServico);
    if (!l || !m_p.Mensagens().Pergunta(sPergunta, kPergunta))
        return;
    const int iLinha = (bServico ? GridSvDanfe : GridProdDanfe)->currentIndex().row();
    bool bLimpou = false;
    // The order of the test matters: bLimpou is set inside executaComando and means something only
    // once that has run. A failed command and a limpa that returns false both leave the screen as
    // it was.
    if (!executaComando([&] { bLimpou = limpa(*l); }) || !bLimpou)
        return;
    // The line as saved, its additions again, and the totals.
    atualizaGrade(bServico, iLinha);
    mostraTotais();
    AtualizaSalvar();
}

void TFrmNovoPrepNFE::cxButton16Click()
{
    limpaCamposLinha(false, s("Deseja remover as informações do IPI?"), [this](TRegistroNFe& l) { return m_prep->Outros().LimpaCamposIPI(l); });
}

void TFrmNovoPrepNFE::cxButton25Click()
{
    // The flag and the clearing function go together: true takes the line from the service grid,
    // and LimpaCamposIPISV is the variant for that line.
    limpaCamposLinha(true, s("Deseja remover as informações do IPI?"), [this](TRegistroNFe& l) { return m_prep->Outros().LimpaCamposIPISV(l); });
}

void TFrmNovoPrepNFE::btnRemovDIClick()
{
    limpaCamposLinha(false, s("Deseja remover as informações da Declaração de Importação?"),
                     [this](TRegistroNFe& l) { return m_prep->Outros().LimpaCamposDI(l); });
}

void TFrmNovoPrepNFE::btnRemovIIClick()
{
    limpaCamposLinha(false, s("Deseja remover as informações do II?"), [this](TRegistroNFe& l) { return m_prep->Outros().LimpaCamposII(l); });
}

void TFrmNovoPrepNFE::abreAdicao(bool bNova)
{
    TRegistroNFe* l = linhaParaComando(false, s("Nenhum produto selecionado para utilizar essa função."));
    if (!l)
        return;
    // A new addition is passed to the dialog as -1. When altering, a code of zero or less means
    // nothing is selected, which is why the check below leaves the new case out.
    const int iCodAdi = bNova ? -1 : PaginasProduto->AdicaoSelecionada();
    if (!bNova && iCodAdi <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma ADIÇÃO selecionada para utilizar essa função."), kAviso);
        return;
    }
    // The additions are part of the signed document as its lines are.
    if (!guardaPaginaLinhas(*m_prep))
        return;
    Janelas::AbreModalEsmaecido(s("TFrmAdicoesII"), m_p, this,
                                {{"iCodAdi", iCodAdi}, {"iCodDanfe", m_prep->Documento().CodDanfe()}, {"iCodIte", l->Chave()}});
    // Runs however the dialog was closed, so the list is read again even after a cancel.
    PaginasProduto->CarregaAdicoes();
}

void TFrmNovoPrepNFE::cxButton36Click()
{
    abreAdicao(true);
}

void TFrmNovoPrepNFE::cxButton35Click()
{
    abreAdicao(false);
}

void TFrmNovoPrepNFE::btnRemovAdiClick()
{
    TRegistroNFe* l = linhaCorrente(false);
    if (!l)
        return;
    const int iCodAdi = PaginasProduto->AdicaoSelecionada();
    if (iCodAdi <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma ADIÇÃO para ser removida."), kAviso);
        return;
    }
    // The guard comes first, and when it refuses, the user is not asked to confirm a removal that
    // could not happen.
    if (!guardaPaginaLinhas(*m_prep) || !m_p.Mensagens().Pergunta(s("Deseja remover a ADIÇÃO selecionada?"), kPergunta))
        return;
    // The key is copied to a plain number beforehand, so the command does not read the line record
    // while it works.
    const int iChave = l->Chave();
    if (!executaComando([&] { ComandosLinhasNFe::RemoveAdicao(*m_prep, iCodAdi, m_prep->Documento().CodDanfe(), iChave); }))
        return;
    PaginasProduto->CarregaAdicoes();
    m_p.Mensagens().Aviso(s("A ADIÇÃO foi removida com sucesso."), kAviso);
}

void TFrmNovoPrepNFE::cxButton29Click()
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    // A picker closed without a choice yields -1, which the next check treats as nothing chosen.
    const int iCodSv = Janelas::AbreEscolhaEsmaecido(s("TFrmPesqServGeral"), m_p, this, {{"bSeleciona", true}, {"bNFE", true}})
                           .Escolha<int>()
                           .value_or(-1);
    // The guard is asked after the picker closes, since the document may have been sent while it
    // was open.
    if (!guardaPaginaLinhas(*m_prep) || iCodSv <= 0)
        return;
    int iChave = 0;
    // Stops on two outcomes: the command failed, or it ran without giving a key, in which case
    // iChave is still zero or less.
    if (!executaComando([&] { iChave = ComandosLinhasNFe::IncluiServico(*m_prep, iCodSv); }) || iChave <= 0)
        return;
    // Selects the last row, where the included service is expected. Rows count from zero, so with
    // three services after the inclusion the row is 2.
    atualizaGrade(true, static_cast<int>(m_prep->Documento().Servicos().size()) - 1);
    mostraTotais();
    AtualizaSalvar();
}

// Writes a municipality code into the current service line and then goes the way of a change typed
// in the pages. An empty code is ignored, so a recipient or issuer without a municipality does not
// wipe what the line has.
void TFrmNovoPrepNFE::municipioNaLinha(const QString& sColuna, const QString& sCodMun)
{
    TRegistroNFe* l = linhaCorrente(true);
    if (!l || sCodMun.trimmed().isEmpty())
        return;
    l->Define(sColuna, sCodMun.trimmed());
    LinhaAlterada(true);
}

void TFrmNovoPrepNFE::escolheMunicipio(const QString& sColuna)
{
    // The line is checked here only so that the picker does not open for nothing; municipioNaLinha
    // looks it up again after the choice.
    if (!linhaCorrente(true) || !guardaPaginaLinhas(*m_prep))
        return;
    // The picker receives the issuer's state as sUF. Closing it without a choice gives an empty
    // optional, and the line stays unchanged.
    if (const std::optional<TMunicipio> municipio =
            Janelas::AbreEscolhaEsmaecido(s("TFrmSelMunicipio"), m_p, this, {{"sUF", m_prep->sUFEmitente}}).Escolha<TMunicipio>())
        municipioNaLinha(sColuna, municipio->ibge);
}

void TFrmNovoPrepNFE::Image1Click()
{
    escolheMunicipio(s("CM_COD_MUN_SV"));
}

void TFrmNovoPrepNFE::Image4Click()
{
    escolheMunicipio(s("CM_COD_MUN_IBGE"));
}

void TFrmNovoPrepNFE::cxButton2Click()
{
    // The last argument goes with the column: false here for CM_COD_MUN_IBGE, true in
    // cxButton26Click for CM_COD_MUN_SV. Change them in pairs.
    if (linhaParaComando(true, s("Nenhum serviço selecionado para utilizar essa função.")))
        municipioNaLinha(s("CM_COD_MUN_IBGE"), ComandosLinhasNFe::MunicipioDestinatario(*m_prep, false));
}

void TFrmNovoPrepNFE::cxButton3Click()
{
    if (linhaParaComando(true, s("Nenhum serviço selecionado para utilizar essa função.")))
        municipioNaLinha(s("CM_COD_MUN_IBGE"), m_prep->sCodMunEmitente);
}

void TFrmNovoPrepNFE::cxButton26Click()
{
    if (linhaParaComando(true, s("Nenhum serviço selecionado para utilizar essa função.")))
        municipioNaLinha(s("CM_COD_MUN_SV"), ComandosLinhasNFe::MunicipioDestinatario(*m_prep, true));
}

void TFrmNovoPrepNFE::cxButton27Click()
{
    if (linhaParaComando(true, s("Nenhum serviço selecionado para utilizar essa função.")))
        municipioNaLinha(s("CM_COD_MUN_SV"), m_prep->sCodMunEmitente);
}

void TFrmNovoPrepNFE::wwDBEdit90Exit()
{
    TRegistroNFe* l = linhaCorrente(true);
    if (!l)
        return;
    // The ISSQN value is worked out on the record before LinhaAlterada posts it; in the reverse
    // order the line would be posted with the old value.
    ComandosLinhasNFe::ValorISSQN(*l);
    LinhaAlterada(true);
}
