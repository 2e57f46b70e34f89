// The NF-e window's command bar and its "DESTIN / REMET" page.
#include "fiscal/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "shell/telas/Editores.h"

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
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>


// Builds the buttons as children of the window and places them in a layout that has no parent yet.
// The caller has to install the returned layout in one of the window's own, which then takes
// charge of it. Meant to run once per window, since a second call would create another set of
// buttons and overwrite the members that point to the first.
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
    // The order of this list is the left-to-right order on the bar. A new button has to be added
    // here as well as created above, or the layout will not position it.
    for (QPushButton* b : {BtnPreValidar, BtnTransmitir, BtnSalvar, BtnEnviarEmail, BtnRetransmitirDPEC, BtnExcluir,
                           BtnConfiguracoes, BtnConverterProducao})
        barra->addWidget(b);
    // Takes up the spare width, so the buttons stay packed to the left when the window is widened.
    barra->addStretch();
    // Slot names do not always follow the button names: BtnEnviarEmail runs btnPoremailClick and
    // BtnConverterProducao runs BtnConvProducaoClick, so this list is the place to look up what a
    // click does.
    connect(BtnRetransmitirDPEC, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnTransmitirDPECClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnExcluirNFEClick);
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnTransmitirClick);
    connect(BtnEnviarEmail, &QPushButton::clicked, this, &TFrmNovoPrepNFE::btnPoremailClick);
    connect(BtnConverterProducao, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnConvProducaoClick);
    connect(BtnPreValidar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnPreValidarClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnSalvarClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnConfiguracoesClick);
    return barra;
}

// Stacks one group box per kind of addressee and returns the page with all of them hidden. Whoever
// fills the page must also show the group that applies, or it stays blank.
QWidget* TFrmNovoPrepNFE::montaDestinatario()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    // The pointer comes in by reference so that the member is already set when the rows are built,
    // as the fields of each group take that member as their parent. The returned form layout is
    // installed on the group by its constructor.
    const auto grupo = [&](QGroupBox*& g, const char* nome, const QString& titulo) {
        g = new QGroupBox(titulo, w);
        g->setObjectName(QString::fromLatin1(nome));
        v->addWidget(g);
        return new QFormLayout(g);
    };
    QFormLayout* f = grupo(GrpCliente, "GrpCliente", s("DADOS DO CLIENTE NA NF-e"));
    // The assignment inside the call stores the field in its member and hands the same pointer to
    // the row, here and in the rows below.
    f->addRow(s("Razão social/Nome:"), EdtCliRazao = Leitura(GrpCliente, "EdtCliRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtCliDoc = Leitura(GrpCliente, "EdtCliDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtCliIE = Leitura(GrpCliente, "EdtCliIE"));
    // Sits in a row with an empty caption just under the state registration and starts hidden, so
    // the word appears only once other code shows it.
    lblIsento = new QLabel(s("Isento"), GrpCliente);
    lblIsento->setObjectName(s("lblIsento"));
    lblIsento->setVisible(false);
    f->addRow(QString(), lblIsento);
    f->addRow(s("Pessoa:"), EdtCliPessoa = Leitura(GrpCliente, "EdtCliPessoa"));
    f->addRow(s("Indicador da IE:"), EdtCliIndIE = Leitura(GrpCliente, "EdtCliIndIE"));
    f->addRow(s("Tipo:"), EdtCliTipo = Leitura(GrpCliente, "EdtCliTipo"));
    f->addRow(s("Endereço:"), EdtCliEndereco = Leitura(GrpCliente, "EdtCliEndereco"));
    f->addRow(s("Município:"), EdtCliCidade = Leitura(GrpCliente, "EdtCliCidade"));
    f->addRow(s("UF:"), EdtCliUF = Leitura(GrpCliente, "EdtCliUF"));

    // This group has no type, address or city fields, unlike the customer's, so code that fills
    // both cannot treat them alike.
    f = grupo(GrpFornecedor, "GrpFornecedor", s("DADOS DO FORNECEDOR NA NF-e"));
    f->addRow(s("Razão social/Nome:"), EdtForRazao = Leitura(GrpFornecedor, "EdtForRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtForDoc = Leitura(GrpFornecedor, "EdtForDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtForIE = Leitura(GrpFornecedor, "EdtForIE"));
    f->addRow(s("Pessoa:"), EdtForPessoa = Leitura(GrpFornecedor, "EdtForPessoa"));
    f->addRow(s("Indicador da IE:"), EdtForIndIE = Leitura(GrpFornecedor, "EdtForIndIE"));
    f->addRow(s("UF:"), EdtForUF = Leitura(GrpFornecedor, "EdtForUF"));

    f = grupo(GrpSeguradora, "GrpSeguradora", s("DADOS DA SEGURADORA"));
    f->addRow(s("Nome:"), EdtSegNome = Leitura(GrpSeguradora, "EdtSegNome"));
    f->addRow(s("CNPJ:"), EdtSegDoc = Leitura(GrpSeguradora, "EdtSegDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtSegIE = Leitura(GrpSeguradora, "EdtSegIE"));
    f->addRow(s("Indicador da IE:"), EdtSegIndIE = Leitura(GrpSeguradora, "EdtSegIndIE"));
    f->addRow(s("UF:"), EdtSegUF = Leitura(GrpSeguradora, "EdtSegUF"));
    // In Qt an explicit hide outlasts the showing of the parent: opening the page does not bring a
    // group back, only a call on the group itself does.
    for (QGroupBox* g : {GrpCliente, GrpFornecedor, GrpSeguradora})
        g->setVisible(false);
    // Keeps the visible group at the top of the page instead of spreading it over the height.
    v->addStretch();
    return w;
}

void TFrmNovoPrepNFE::AtualizaSalvar()
{
}
