// The NF-e window's command bar and its "DESTIN / REMET" page.
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "fiscal/nfe/preparacao/DestinatarioNFe.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Editores.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The screens of the party registers, whose right the edit buttons ask.
constexpr int kTelaCadCliParte = 13;
constexpr int kTelaCadFornecParte = 28;
constexpr int kTelaCadSegParte = 73;

// One item of the help menus: a topic of the step-by-step manual, or a guide on the maker's site.
struct TAjudaParte {
    const char* sAcao;  // the menu item's objectName, its handler's name
    const char* sTexto;
    int iTopico;        // 0: the guide sGuia
    const char* sGuia;
};

// The menu shows the items in this order. An item with a topic above zero opens that page of the
// manual and leaves the guide empty; the last one has topic 0 and gives a guide path instead.
const TAjudaParte kAjudaPassoParte[] = {
    {"AlterarCFOPdeprodutos1", "Alterar CFOP de produtos", 314, ""},
    {"Alterarumregistro1", "Remover/Excluir produtos da NF-e", 185, ""},
    {"AlterarDefinirvaloresdetodososprodutoas1", "Alterar número da NF-e", 189, ""},
    {"Preencherinformaesadicionais1", "Preencher informações adicionais", 264, ""},
    {"ReemitiremproduoNFeemitidaemhomologao1", "Reemitir, em produção, NF-e emitida em homologação ", 336, ""},
    {"GuiReferencia", "Guia de referência", 0, "/guia-referencia/emissao_nf-e-produtos_e_servicos.pdf"},
};
const TAjudaParte kAjudaGeralParte[] = {
    {"MenuItem2", "Guia de referência", 0, "/guia-referencia/emissao_de_nf-e-aulas.pdf"},
};

} // namespace


// Makes the command buttons, connects them and leaves the help buttons at the far end. The layout
// is returned without a parent, and montaPaginas adds it to the window's layout, which then owns
// it.
QHBoxLayout* TFrmNovoPrepNFE::montaBarra()
{
    // The command bar.
    auto* barra = new QHBoxLayout;
    BtnPreValidar = Botao(this, "BtnPreValidar", s("Pré-Validar"));
    BtnTransmitir = Botao(this, "BtnTransmitir", s("Transmitir"));
    BtnSalvar = Botao(this, "BtnSalvar", s("Salvar"));
    BtnEnviarEmail = Botao(this, "BtnEnviarEmail", s("Enviar por e-mail"));
    BtnRetransmitirDPEC = Botao(this, "BtnRetransmitirDPEC", s("Re-transmitir DPEC"));
    BtnExcluir = Botao(this, "BtnExcluir", s("Excluir NF-e"));
    BtnConfiguracoes = Botao(this, "BtnConfiguracoes", s("Configurações "));
    BtnConverterProducao = Botao(this, "BtnConverterProducao", s("Converter p/ Produção"));
    // This list sets the order on screen, left to right, whatever the order of creation above.
    for (QPushButton* b : {BtnPreValidar, BtnTransmitir, BtnSalvar, BtnEnviarEmail, BtnRetransmitirDPEC, BtnExcluir,
                           BtnConfiguracoes, BtnConverterProducao})
        barra->addWidget(b);
    // The stretch sits between the commands and the help buttons, which montaAjuda adds
    // afterwards; that is what pushes them to the right edge.
    barra->addStretch();
    connect(BtnRetransmitirDPEC, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnTransmitirDPECClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnExcluirNFEClick);
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnTransmitirClick);
    connect(BtnEnviarEmail, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnPoremailClick);
    connect(BtnConverterProducao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnConvProducaoClick);
    connect(BtnPreValidar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnPreValidarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnSalvarClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnConfigClick);
    // Nothing typed yet.
    BtnSalvar->setEnabled(false);
    montaAjuda(barra);
    return barra;
}

// Adds the two help buttons and gives each a menu built from its table. The menus are made once
// here, and the click slots only find them and pop them up.
void TFrmNovoPrepNFE::montaAjuda(QHBoxLayout* barra)
{
    btnVideoAula = Botao(this, "btnVideoAula", s("Instruções"));
    BtnVideoAulaGeral = Botao(this, "BtnVideoAulaGeral", s("Vídeo aulas"));
    barra->addWidget(btnVideoAula);
    barra->addWidget(BtnVideoAulaGeral);
    // The items parameter is generic because the two tables are arrays of different lengths. Taken
    // by reference, each keeps its length and can be walked by the range loop.
    const auto menu = [this](QPushButton* botao, const char* sNome, const auto& itens) {
        // The button owns the menu, which both frees it with the button and lets the click slot
        // find it among the button's children.
        auto* m = new QMenu(botao);
        // The click slots look the menu up by this name and use the result without a test, so a
        // new name has to be changed in both places.
        m->setObjectName(QString::fromLatin1(sNome));
        for (const TAjudaParte& item : itens) {
            QAction* a = m->addAction(s(item.sTexto));
            a->setObjectName(QString::fromLatin1(item.sAcao));
            // The item is copied into the lambda because the loop variable is gone by the time the
            // user clicks. The copy is small: its pointers lead to string literals, which last as
            // long as the program.
            connect(a, &QAction::triggered, this, [this, item] {
                // The maker's site is a setting; without it (or a browser) the user is told.
                const QUrl url = item.iTopico > 0 ? Manual::Pagina(item.iTopico) : Instalacao::PaginaDoSite(s(item.sGuia));
                // openUrl is tried only with a valid, non-empty address, and a true from it ends
                // the handler. An unusable address and a browser that will not open both fall to
                // the message below.
                if (url.isValid() && !url.isEmpty() && QDesktopServices::openUrl(url))
                    return;
                // The message follows the kind of item: one text for a manual topic, the other for
                // a guide.
                m_p.Mensagens().Aviso(item.iTopico > 0 ? s("Não foi possível abrir o manual passo-a-passo.")
                                                       : s("Não foi possível abrir o browser(navegador) para assistir a video aula."),
                                      kAviso);
            });
        }
    };
    menu(btnVideoAula, "PopVideoAula", kAjudaPassoParte);
    menu(BtnVideoAulaGeral, "PopVideoAulaGeral", kAjudaGeralParte);
    connect(btnVideoAula, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnVideoAulaClick);
    connect(BtnVideoAulaGeral, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnVideoAulaGeralMouseUp);
}

void TFrmNovoPrepNFE::btnVideoAulaClick()
{
    // popup shows the menu and returns at once, without waiting for a choice; the chosen action
    // then runs its own handler.
    btnVideoAula->findChild<QMenu*>(s("PopVideoAula"))->popup(QCursor::pos());
}

void TFrmNovoPrepNFE::BtnVideoAulaGeralMouseUp()
{
    // Connected to clicked, so the keyboard triggers it too; the menu opens at the mouse pointer
    // in either case.
    BtnVideoAulaGeral->findChild<QMenu*>(s("PopVideoAulaGeral"))->popup(QCursor::pos());
}

// Builds the recipient page: one read-only group each for client, supplier and insurer, with a
// button that opens its register, and below them the buttons that change the recipient. The field
// values are not filled here.
QWidget* TFrmNovoPrepNFE::montaDestinatario()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // Creates a group in the window's field given by reference and returns its form layout, to
    // which the caller adds the rows.
    const auto grupo = [&](QGroupBox*& g, const char* nome, const QString& titulo) {
        g = new QGroupBox(titulo, w);
        g->setObjectName(QString::fromLatin1(nome));
        v->addWidget(g);
        return new QFormLayout(g);
    };
    QFormLayout* f = grupo(GrpCliente, "GrpCliente", s("DADOS DO CLIENTE NA NF-e"));
    // Each row stores the new field in the window's member and hands it to the form in one
    // expression, so the member is set as soon as the row exists.
    f->addRow(s("Razão social/Nome:"), EdtCliRazao = Leitura(GrpCliente, "EdtCliRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtCliDoc = Leitura(GrpCliente, "EdtCliDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtCliIE = Leitura(GrpCliente, "EdtCliIE"));
    lblIsento = new QLabel(s("Isento"), GrpCliente);
    lblIsento->setObjectName(s("lblIsento"));
    // Starts hidden, and its row has no caption, so nothing of it shows until it is made visible.
    lblIsento->setVisible(false);
    f->addRow(QString(), lblIsento);
    f->addRow(s("Pessoa:"), EdtCliPessoa = Leitura(GrpCliente, "EdtCliPessoa"));
    f->addRow(s("Indicador da IE:"), EdtCliIndIE = Leitura(GrpCliente, "EdtCliIndIE"));
    f->addRow(s("Tipo:"), EdtCliTipo = Leitura(GrpCliente, "EdtCliTipo"));
    f->addRow(s("Endereço:"), EdtCliEndereco = Leitura(GrpCliente, "EdtCliEndereco"));
    f->addRow(s("Município:"), EdtCliCidade = Leitura(GrpCliente, "EdtCliCidade"));
    f->addRow(s("UF:"), EdtCliUF = Leitura(GrpCliente, "EdtCliUF"));
    f->addRow(QString(), BtnEditaCli = Botao(GrpCliente, "BtnEditaCli", s("Alterar dados do Cliente")));

    // The variable f moves on to the supplier's form here. Client rows must be added above this
    // line, or they land in the wrong group; the same holds for the insurer below.
    f = grupo(GrpFornecedor, "GrpFornecedor", s("DADOS DO FORNECEDOR NA NF-e"));
    f->addRow(s("Razão social/Nome:"), EdtForRazao = Leitura(GrpFornecedor, "EdtForRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtForDoc = Leitura(GrpFornecedor, "EdtForDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtForIE = Leitura(GrpFornecedor, "EdtForIE"));
    f->addRow(s("Pessoa:"), EdtForPessoa = Leitura(GrpFornecedor, "EdtForPessoa"));
    f->addRow(s("Indicador da IE:"), EdtForIndIE = Leitura(GrpFornecedor, "EdtForIndIE"));
    f->addRow(s("UF:"), EdtForUF = Leitura(GrpFornecedor, "EdtForUF"));
    f->addRow(QString(), BtnEditaFornec = Botao(GrpFornecedor, "BtnEditaFornec", s("Alterar dados do Fornecedor")));

    f = grupo(GrpSeguradora, "GrpSeguradora", s("DADOS DA SEGURADORA"));
    f->addRow(s("Nome:"), EdtSegNome = Leitura(GrpSeguradora, "EdtSegNome"));
    f->addRow(s("CNPJ:"), EdtSegDoc = Leitura(GrpSeguradora, "EdtSegDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtSegIE = Leitura(GrpSeguradora, "EdtSegIE"));
    f->addRow(s("Indicador da IE:"), EdtSegIndIE = Leitura(GrpSeguradora, "EdtSegIndIE"));
    f->addRow(s("UF:"), EdtSegUF = Leitura(GrpSeguradora, "EdtSegUF"));
    f->addRow(QString(), BtnEditaSeg = Botao(GrpSeguradora, "BtnEditaSeg", s("Alterar dados da Seguradora")));
    // All three groups start hidden, so a freshly built page offers only the change buttons until
    // a group is made visible elsewhere.
    for (QGroupBox* g : {GrpCliente, GrpFornecedor, GrpSeguradora})
        g->setVisible(false);

    GrpAlteraDest = new QGroupBox(s("ALTERAR DESTINATÁRIO PARA"), w);
    GrpAlteraDest->setObjectName(s("GrpAlteraDest"));
    auto* h = new QHBoxLayout(GrpAlteraDest);
    h->addWidget(BtnDestCliente = Botao(GrpAlteraDest, "BtnDestCliente", s("Cliente")));
    h->addWidget(BtnDestFornecedor = Botao(GrpAlteraDest, "BtnDestFornecedor", s("Fornecedor")));
    h->addWidget(BtnDestSeguradora = Botao(GrpAlteraDest, "BtnDestSeguradora", s("Seguradora")));
    h->addStretch();
    v->addWidget(GrpAlteraDest);
    v->addStretch();

    connect(BtnEditaCli, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnEditaCliClick);
    connect(BtnEditaFornec, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton1Click);
    connect(BtnEditaSeg, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton20Click);
    // The three change buttons lead to the same routine; their slots differ only in the recipient
    // type they pass.
    connect(BtnDestCliente, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton22Click);
    connect(BtnDestFornecedor, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton23Click);
    connect(BtnDestSeguradora, &QPushButton::clicked, this, &TFrmNovoPrepNFE::cxButton21Click);
    return w;
}

void TFrmNovoPrepNFE::btnConfigClick()
{
    // The call returns when the dialog closes. Its result is not looked at, so the module is made
    // again after a cancel too.
    Janelas::AbreModalEsmaecido(s("TFrmConfigDanfe"), m_p, this);
    // The module made again with the settings as they are now.
    CarregaModuloNFE();
    // Comes after the module is made again; in the reverse order the window would show the
    // document under the old settings.
    MostraDocumento();
}

// The shared path of the three edit buttons: the caller gives the screen whose right is asked, the
// message for a refusal, the dialog's class name, the property that receives the code, and the
// code itself.
void TFrmNovoPrepNFE::editaParte(int iTela, const char* sSemAcesso, const char* sClasse, const char* sPropriedade, int iCodigo)
{
    // Leaves without a message when there is no document, or when the header has no party of this
    // kind.
    if (m_prep->Documento().CodDanfe() <= 0 || iCodigo <= 0)
        return;
    // The right is asked before the register opens, so a user without it sees only the message.
    if (!m_p.TemAutorizacao(iTela)) {
        m_p.Mensagens().Aviso(s(sSemAcesso), kAviso);
        return;
    }
    // The class and the property are passed as text, so the compiler does not catch a misspelt
    // name. The property also differs between dialogs: iCodAbre, iCodSelFor and iCodSelSeg.
    Janelas::AbreModalEsmaecido(QString::fromLatin1(sClasse), m_p, this, {{sPropriedade, iCodigo}});
    // The register may have changed what the page shows of the party.
    try {
        // The party is read again after the dialog. A database error is caught here and shown,
        // because an exception must not travel out of a slot into Qt's event loop.
        mostraParte();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(erro.Mensagem(), kAviso);
    }
}

void TFrmNovoPrepNFE::btnEditaCliClick()
{
    // The code is read from the header at the moment of the click, so it follows a recipient
    // changed since the page was built.
    editaParte(kTelaCadCliParte, "Usuário logado não tem acesso ao cadastro de cliente.", "TFrmNovoCadcli", "iCodAbre",
               m_prep->Documento().Cabecalho().Inteiro(s("CM_COD_CLI")));
}

void TFrmNovoPrepNFE::cxButton1Click()
{
    editaParte(kTelaCadFornecParte, "Usuário logado não tem acesso ao cadastro de fornecedor.", "TFrmCadFornec", "iCodSelFor",
               m_prep->Documento().Cabecalho().Inteiro(s("CM_COD_FOR")));
}

void TFrmNovoPrepNFE::cxButton20Click()
{
    editaParte(kTelaCadSegParte, "Usuário logado não tem acesso ao cadastro de seguradora.", "TFrmCadSeg", "iCodSelSeg",
               m_prep->Documento().Cabecalho().Inteiro(s("CM_COD_SEG")));
}

void TFrmNovoPrepNFE::cxButton22Click()
{
    // The type travels as an int, as the method's signature asks, and is turned back into the enum
    // there. Only values of TTipoDestinatarioNFe should be passed.
    alteraDestinatario(static_cast<int>(TTipoDestinatarioNFe::Cliente));
}

void TFrmNovoPrepNFE::cxButton23Click()
{
    alteraDestinatario(static_cast<int>(TTipoDestinatarioNFe::Fornecedor));
}

void TFrmNovoPrepNFE::cxButton21Click()
{
    alteraDestinatario(static_cast<int>(TTipoDestinatarioNFe::Seguradora));
}

// Changes who the document is addressed to, in a fixed order: confirm, choose the new party,
// collect the typed header, write, show again. Leaving before the write changes nothing in the
// document.
void TFrmNovoPrepNFE::alteraDestinatario(int iTipo)
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return;
    const auto tipo = static_cast<TTipoDestinatarioNFe>(iTipo);
    QString sPergunta, sClasse;
    Janelas::Propriedades propriedades;
    // Sets the question for each type. Only the client adds a property for its picker; the others
    // open with an empty set.
    switch (tipo) {
    case TTipoDestinatarioNFe::Cliente:
        sPergunta = s("Essa opção vai alterar o destinatário da NF-e para um: CLIENTE.\rDeseja continuar?");
        sClasse = s("TFrmLoccli");
        propriedades = {{"bGeral", true}};
        break;
    case TTipoDestinatarioNFe::Fornecedor:
        sPergunta = s("Essa opção vai alterar o destinatário da NF-e para um: FORNECEDOR.\rDeseja continuar?");
        sClasse = s("TFrmSelFornec");
        break;
    case TTipoDestinatarioNFe::Seguradora:
        sPergunta = s("Essa opção vai alterar o destinatário da NF-e para uma: SEGURADORA.\rDeseja continuar?");
        sClasse = s("TFrmSelSeg");
        break;
    }
    // Asked before the picker opens, so a no ends the command with nothing chosen and nothing
    // changed.
    if (!m_p.Mensagens().Pergunta(sPergunta, kPergunta))
        return;
    // Stays at -1 when a picker is closed without a choice, so the single check after the three
    // branches covers every type.
    int iNovo = -1;
    if (tipo == TTipoDestinatarioNFe::Cliente) {
        // The client and supplier pickers return a whole record, of which only the code is kept;
        // the insurer picker returns the code itself.
        if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, propriedades, true))
            iNovo = c->iCodCli;
    } else if (tipo == TTipoDestinatarioNFe::Fornecedor) {
        if (const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this, propriedades, true))
            iNovo = f->iCodFor;
    } else {
        // The insurer picker returns its choice.
        iNovo = Janelas::AbreEscolhaEsmaecido(sClasse, m_p, this, propriedades).Escolha<int>().value_or(-1);
    }
    if (iNovo <= 0)
        return;
    // What was typed in the header goes with the header's save, as it always has.
    colheCampos();
    try {
        // The header fields were collected just before, so this works on what the user sees and
        // not on the values last read.
        AlteraDestinatarioNFe(*m_prep, tipo, iNovo);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente.\n") + erro.Mensagem(), kAviso);
        // After a failure the record in memory may hold changes the database did not take, so the
        // document is read again before the user goes on.
        recarrega();
        return;
    }
    // Reached only on success. The whole document is shown again, not just the recipient page,
    // since the change may touch more than the party's data.
    MostraDocumento();
}
