/*
 * Builds the supplier window and passes what the user does on to the TCadFornec it holds, which
 * keeps the data and the rules. Controls are tied to table fields through m_lig, and paraTela is
 * the way back: it shows the current record again and sets the buttons by whether a change is
 * pending. Handlers mostly follow one pattern: run the action inside tenta, reload the lists if
 * they may have changed, then call paraTela. An event filter adds the behaviour of the city field
 * and of entering and leaving the groups grid, with two flags that keep it from reacting to focus
 * changes its own dialogs cause.
 */
#include "suppliers/FrmCadFornec.h"

#include "database/ErroBanco.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/LigacoesCadastro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

// Registers the class under its name, the way this window itself opens others through Janelas with
// a text such as "TFrmCadRmo".
REGISTRA_JANELA(TFrmCadFornec);

namespace {

QPushButton* botaoFrmCadFornec(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // click one of them. Here Enter must stay free, since in the postal code field it starts a
    // search.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFrmCadFornec::TFrmCadFornec(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), Fornecedor(principal), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadFornec"));
    setWindowTitle(s("CADASTRO DE FORNECEDORES"));
    m_p.LigaPrevineFormHide(this);
    // Must exist before the first edit() or combo() below, because both bind their new control
    // through it.
    m_lig = new TLigacoesCadastro(Fornecedor.Cadastro(), this);
    m_lig->AposValor = [this] { paraTela(); };

    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    CmbBusca = cria<QComboBox>(this, "CmbBusca");
    CmbBusca->setMinimumWidth(360);
    Image1 = botaoFrmCadFornec(this, "Image1", s("Pesquisar"));
    ChkCod = cria<QCheckBox>(this, "ChkCod");
    ChkCod->setText(s("Ordenar por Código"));
    topo->addWidget(CmbBusca, 1);
    topo->addWidget(Image1);
    topo->addWidget(ChkCod);
    lay->addLayout(topo);

    auto* g = new QGridLayout;
    int linha = 0;
    // Puts a label at col and its control in the next column, on the row linha, which is captured
    // by reference so that ++linha moves later pairs down. Two pairs fill columns 0-1 and 2-3; a
    // wide field with extensao 3 covers columns 1 to 3.
    auto par = [&](const QString& rotulo, QWidget* w, int col = 0, int extensao = 1) {
        g->addWidget(new QLabel(rotulo, this), linha, col);
        g->addWidget(w, linha, col + 1, 1, extensao);
    };
    DbedtRazSoc = edit("DbedtRazSoc", "CM_RAZ_SOC", 150);
    par(s("Razão Social"), DbedtRazSoc, 0, 3);
    ++linha;
    DbedtFantasia = edit("DbedtFantasia", "CM_FAN_TAS", 150);
    par(s("Fantasia"), DbedtFantasia, 0, 3);
    ++linha;
    CmbRamo = combo("CmbRamo", "CM_COD_RMO");
    btncadramo = botaoFrmCadFornec(this, "btncadramo", s("..."));
    par(s("Ramo de atividade"), CmbRamo);
    g->addWidget(btncadramo, linha, 2);
    ++linha;
    CmbPessoa = combo("CmbPessoa", "CM_PES_SOA");
    // The text is what the user reads; the item data is the code that goes with it.
    CmbPessoa->addItem(s("Fisica"), QStringLiteral("F"));
    CmbPessoa->addItem(s("Juridica"), QStringLiteral("J"));
    par(s("Pessoa"), CmbPessoa);
    CmbTipo = combo("CmbTipo", "CM_TIP_FOR");
    CmbTipo->addItem(s("Produtor rural"), QStringLiteral("L"));
    CmbTipo->addItem(s("Nenhum"), QStringLiteral("N"));
    par(s("Tipo"), CmbTipo, 2);
    ++linha;
    DbedtCnpj = edit("DbedtCnpj", "CM_CNPJ_FOR", 20);
    par(s("CNPJ/CPF"), DbedtCnpj);
    DbedtIE = edit("DbedtIE", "CM_IE_FOR", 20);
    par(s("IE/RG"), DbedtIE, 2);
    ++linha;
    CmbIndIE = combo("CmbIndIE", "CM_IND_IE");
    // The numeric codes become text, so the item data of the bound combos is a string throughout,
    // as in the lists filled from the database.
    for (const auto& [codigo, texto] : TCadFornec::IndicadoresIE())
        CmbIndIE->addItem(texto, QString::number(codigo));
    par(s("Indicador IE"), CmbIndIE);
    DbedtSuframa = edit("DbedtSuframa", "CM_SUF_RMA", 15);
    par(s("SUFRAMA"), DbedtSuframa, 2);
    ++linha;
    Dbedtcepfor = edit("Dbedtcepfor", "CM_CEP_FOR", 15);
    // The mask takes eight digits and a fixed hyphen, and it sets the length to 9 characters in
    // place of the 15 given to edit(). With a mask, text() on an empty field still returns the
    // hyphen, so isEmpty() can't be used to tell that nothing was typed.
    Dbedtcepfor->setInputMask(QStringLiteral("99999-999;_"));
    ImgPesqCEP = botaoFrmCadFornec(this, "ImgPesqCEP", s("CEP"));
    ImgPesqCEP->setToolTip(s("Pesquisar informações do CEP"));
    par(s("CEP"), Dbedtcepfor);
    g->addWidget(ImgPesqCEP, linha, 2);
    ++linha;
    CmbPais = combo("CmbPais", "CM_COD_PAIS");
    par(s("País"), CmbPais);
    ++linha;
    DbedtEnd = edit("DbedtEnd", "CM_END_FOR", 100);
    par(s("Endereço"), DbedtEnd);
    DbedtNum = edit("DbedtNum", "CM_NUM_END", 10);
    par(s("Nº"), DbedtNum, 2);
    ++linha;
    DbedtCmp = edit("DbedtCmp", "CM_CMP_FOR", 40);
    par(s("Complemento"), DbedtCmp);
    DbedtBairro = edit("DbedtBairro", "CM_BAI_FOR", 100);
    par(s("Bairro"), DbedtBairro, 2);
    ++linha;
    DbedtCidade = edit("DbedtCidade", "CM_CID_FOR", 70);
    DbedtCidade->setReadOnly(true);
    DbedtCidade->installEventFilter(this);
    ImgLocCli = botaoFrmCadFornec(this, "ImgLocCli", s("..."));
    ImgLocCli->setToolTip(s("Selecionar o município"));
    {
        auto* box = new QWidget(this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(DbedtCidade, 1);
        h->addWidget(ImgLocCli);
        par(s("Cidade"), box);
    }
    CmbUF = combo("CmbUF", "CM_UF_FOR");
    for (const QString& uf : TCadFornec::UFs())
        CmbUF->addItem(uf, uf);
    par(s("UF"), CmbUF, 2);
    ++linha;
    DbedtCodMun = edit("DbedtCodMun", "CM_COD_MUN", 20);
    DbedtCodMun->setReadOnly(true);
    par(s("Cód. Município"), DbedtCodMun);
    ++linha;
    DbedtTel1 = edit("DbedtTel1", "CM_TEL1_FOR", 15);
    par(s("Telefone 1"), DbedtTel1);
    DbedtTel2 = edit("DbedtTel2", "CM_TEL2_FOR", 15);
    par(s("Telefone 2"), DbedtTel2, 2);
    ++linha;
    DbedtFax = edit("DbedtFax", "CM_FAX_FOR", 15);
    par(s("Fax"), DbedtFax);
    DbedtMail = edit("DbedtMail", "CM_MAIL_FOR", 100);
    par(s("E-mail"), DbedtMail, 2);
    ++linha;
    DbedtSite = edit("DbedtSite", "CM_SIT_FOR", 100);
    par(s("Site"), DbedtSite);
    DbedtMailSped = edit("DbedtMailSped", "CM_MAIL_SPED", 200);
    par(s("E-mail SPED"), DbedtMailSped, 2);
    ++linha;
    // The groups the supplier sells, picked from the product groups.
    auto* caixaGrupos = new QGroupBox(s("Grupos (produtos comercializados)"));
    auto* lg = new QHBoxLayout(caixaGrupos);
    DbgridLinDst = cria<TGradeCadastro>(this, "DbgridLinDst");
    ModeloLinDst = new TModeloCadastro(Fornecedor.Linhas(), {{QStringLiteral("CM_COD_LIN"), s("Grupo")}}, this);
    DbgridLinDst->setModel(ModeloLinDst);
    DelegadoGrupo = new TDelegadoEscolhaGrade(DbgridLinDst);
    // The grid's one column holds the group code CM_COD_LIN; the delegate gets the codes with
    // their descriptions from carregaGrupos.
    DbgridLinDst->setItemDelegateForColumn(0, DelegadoGrupo);
    DbgridLinDst->horizontalHeader()->setStretchLastSection(true);
    DbgridLinDst->setMinimumHeight(90);
    DbgridLinDst->installEventFilter(this);
    BtnAddGrupo = botaoFrmCadFornec(this, "BtnAddGrupo", s("..."));
    BtnAddGrupo->setToolTip(s("Cadastro de grupos de produtos"));
    lg->addWidget(DbgridLinDst, 1);
    lg->addWidget(BtnAddGrupo, 0, Qt::AlignTop);
    // The contacts, the notes and the groups on a page of their own, so the window fits a small screen.
    auto* abas = cria<QTabWidget>(this, "PgcFornec");
    auto* dados = new QWidget(abas);
    // The fields were created as children of the dialog. Installing the layout moves them under
    // this page, so that they show and hide with the tab.
    dados->setLayout(g);
    abas->addTab(dados, s("Dados"));
    auto* pagContatos = new QWidget(abas);
    auto* gc = new QGridLayout(pagContatos);
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // The names are built from the contact number: for i = 1 the controls are DbedtCT2,
        // DbedtTelCT2 and so on, over the fields CM_CT2_FOR and CM_TEL_CT2. The suffix _FOR
        // belongs to the name field alone.
        DbedtCT[i] = edit(QByteArray("DbedtCT" + n).constData(), QByteArray("CM_CT" + n + "_FOR").constData(), 40);
        DbedtTelCT[i] = edit(QByteArray("DbedtTelCT" + n).constData(), QByteArray("CM_TEL_CT" + n).constData(), 15);
        DbedtRmlCT[i] = edit(QByteArray("DbedtRmlCT" + n).constData(), QByteArray("CM_RML_CT" + n).constData(), 15);
        DbedtRadCT[i] = edit(QByteArray("DbedtRadCT" + n).constData(), QByteArray("CM_RAD_CT" + n).constData(), 15);
        // Four label and control pairs take columns 0 to 7, which is why the notes below span 7
        // columns after their label and the groups box spans 8.
        int col = 0;
        for (const auto& [rotulo, w] : {std::pair<QString, QWidget*>{s("Contato %1").arg(i + 1), DbedtCT[i]},
                                        {s("Telefone"), DbedtTelCT[i]}, {s("Ramal"), DbedtRmlCT[i]}, {s("Rádio"), DbedtRadCT[i]}}) {
            gc->addWidget(new QLabel(rotulo, pagContatos), i, col++);
            gc->addWidget(w, i, col++);
        }
    }
    DbedtObs = edit("DbedtObs", "CM_OBS", 255);
    gc->addWidget(new QLabel(s("Observações"), pagContatos), 3, 0);
    gc->addWidget(DbedtObs, 3, 1, 1, 7);
    // The groups the supplier sells share this page, so the window fits a small screen.
    gc->addWidget(caixaGrupos, 4, 0, 1, 8);
    // Row 5 is empty and takes the spare height, keeping the rows above it together at the top.
    gc->setRowStretch(5, 1);
    abas->addTab(pagContatos, s("Contatos"));
    lay->addWidget(abas, 1);

    // The phones through the phone mask, shown in it.
    for (QLineEdit* tel : {DbedtTel1, DbedtTel2, DbedtFax, DbedtTelCT[0], DbedtTelCT[1], DbedtTelCT[2]})
        tel->setInputMask(TLigacoesCadastro::MascaraTelefone());

    auto* botoes = new QHBoxLayout;
    BtnNovo = botaoFrmCadFornec(this, "BtnNovo", s("Novo"));
    BtnSalvar = botaoFrmCadFornec(this, "BtnSalvar", s("Salvar"));
    BtnCancelar = botaoFrmCadFornec(this, "BtnCancelar", s("Cancelar"));
    BtnPrimeiro = botaoFrmCadFornec(this, "BtnPrimeiro", s("Primeiro"));
    BtnAnterior = botaoFrmCadFornec(this, "BtnAnterior", s("Anterior"));
    BtnProximo = botaoFrmCadFornec(this, "BtnProximo", s("Próximo"));
    BtnUltimo = botaoFrmCadFornec(this, "BtnUltimo", s("Último"));
    BtnAtualizar = botaoFrmCadFornec(this, "BtnAtualizar", s("Atualizar (Rede)"));
    Btnrelat = botaoFrmCadFornec(this, "Btnrelat", s("Relatório"));
    BitBtn1 = botaoFrmCadFornec(this, "BitBtn1", s("Transferir histórico"));
    cxButton1 = botaoFrmCadFornec(this, "cxButton1", s("Apagar Fornecedor"));
    for (QPushButton* b : {BtnNovo, BtnSalvar, BtnCancelar, BtnPrimeiro, BtnAnterior, BtnProximo, BtnUltimo, BtnAtualizar})
        botoes->addWidget(b);
    lay->addLayout(botoes);
    auto* acoes = new QHBoxLayout;
    acoes->addStretch();
    for (QPushButton* b : {Btnrelat, BitBtn1, cxButton1})
        acoes->addWidget(b);
    lay->addLayout(acoes);

    connect(BtnNovo, &QPushButton::clicked, this, [this] {
        move(&TCadFornec::Novo);
        DbedtRazSoc->setFocus();
    });
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmCadFornec::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmCadFornec::BtnCancelarClick);
    connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { move(&TCadFornec::Primeiro); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { move(&TCadFornec::Anterior); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { move(&TCadFornec::Proximo); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { move(&TCadFornec::Ultimo); });
    connect(BtnAtualizar, &QPushButton::clicked, this, [this] {
        tenta([this] { Fornecedor.Atualiza(); });
        paraTela();
    });
    // clicked comes from the user alone, unlike toggled, so setting the box from code would not
    // reload the register.
    connect(ChkCod, &QCheckBox::clicked, this, &TFrmCadFornec::ChkCodMouseUp);
    // activated is sent when the user picks an entry, even the one already shown, and not when
    // code changes the index. Refilling the list therefore never moves to another supplier.
    connect(CmbBusca, &QComboBox::activated, this, &TFrmCadFornec::CmbBuscaSelect);
    connect(Image1, &QPushButton::clicked, this, &TFrmCadFornec::Image1Click);
    connect(Btnrelat, &QPushButton::clicked, this, &TFrmCadFornec::BtnrelatClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmCadFornec::BitBtn1Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCadFornec::cxButton1Click);
    connect(btncadramo, &QPushButton::clicked, this, &TFrmCadFornec::btncadramoClick);
    connect(ImgPesqCEP, &QPushButton::clicked, this, &TFrmCadFornec::ImgPesqCEPClick);
    // With an input mask, Qt sends returnPressed only once the mask is satisfied, so Enter
    // searches with all eight digits typed. The button and Alt+C have no such condition.
    connect(Dbedtcepfor, &QLineEdit::returnPressed, this, &TFrmCadFornec::ImgPesqCEPClick);
    PesqCEP = new QAction(s("Pesquisar informações do CEP"), this);
    PesqCEP->setObjectName(QStringLiteral("PesqCEP"));
    PesqCEP->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    // The shortcut works from whichever control of the window has the focus.
    PesqCEP->setShortcutContext(Qt::WindowShortcut);
    addAction(PesqCEP);
    connect(PesqCEP, &QAction::triggered, this, &TFrmCadFornec::ImgPesqCEPClick);
    connect(ImgLocCli, &QPushButton::clicked, this, &TFrmCadFornec::ImgLocCliClick);
    connect(BtnAddGrupo, &QPushButton::clicked, this, &TFrmCadFornec::BtnAddGrupoClick);
    Fornecedor.AbreCadastroGrupos = [this] {
        // CriaModal is used in place of AbreModal because the maximized state has to be set before
        // exec() shows the window. When no window is created, nothing opens.
        if (auto d = Janelas::CriaModal(QStringLiteral("TFrmCadGrpSubGrp"), m_p, this)) {
            d->setWindowState(d->windowState() | Qt::WindowMaximized);
            d->exec();
        }
    };
    TCadastro& c = Fornecedor.Cadastro();
    // Connected after the buttons are built, because paraTela uses them. These signals refresh the
    // screen when the register changes outside a handler's own call to paraTela.
    connect(&c, &TCadastro::EstadoMudou, this, [this] { paraTela(); });
    connect(&c, &TCadastro::LinhasMudaram, this, [this] { paraTela(); });
    // The merge source goes to the picker as iCodNaoMostra, so a supplier can't be chosen as its
    // own target.
    Fornecedor.SelecionaDestino = [this](int iOrigem) {
        return TFornecedores::Escolhe(m_p, this, {{"iCodNaoMostra", iOrigem}});
    };
}

TFrmCadFornec::~TFrmCadFornec()
{
    // The focus moves while the controls are deleted, after the register is gone.
    DbedtCidade->removeEventFilter(this);
    DbgridLinDst->removeEventFilter(this);
}

// Creates a text field under the dialog and ties it to a column of the supplier table. The length
// limit is set before the binding; a mask applied later replaces it.
QLineEdit* TFrmCadFornec::edit(const char* nome, const char* campo, int tamanho)
{
    auto* e = cria<QLineEdit>(this, nome);
    e->setMaxLength(tamanho);
    m_lig->Liga(e, QString::fromLatin1(campo));
    return e;
}

QComboBox* TFrmCadFornec::combo(const char* nome, const char* campo)
{
    auto* c = cria<QComboBox>(this, nome);
    m_lig->Liga(c, QString::fromLatin1(campo));
    return c;
}

// Runs a register action through TentaCadastro. Callers that need an outcome set their own
// variable to false first and assign it inside the action, so an action that stops halfway reads
// as refused.
bool TFrmCadFornec::tenta(const std::function<void()>& acao)
{
    return TentaCadastro(m_p, acao);
}

// A dialog gets this event each time it is shown, so m_aberto limits the loading to the first
// time. iCodSelFor has to be set before then, because it is read here to choose the supplier
// opened.
void TFrmCadFornec::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberto)
        return;
    m_aberto = true;
    tenta([this] {
        // The lists come before the supplier, so that its activity and country codes already have
        // entries to match when the record is shown.
        carregaListas();
        Fornecedor.Abre(iCodSelFor);
    });
    paraTela();
    // With suppliers on file the user starts at the search; an empty register starts at the name,
    // the required field.
    if (Fornecedor.Cadastro().QuantidadeGravada() > 0)
        CmbBusca->setFocus();
    else
        DbedtRazSoc->setFocus();
}

// Refills the quick search, the activities, the countries and the groups. Clearing a combo also
// loses its selection, so callers run paraTela afterwards to bring back the current supplier's
// values.
void TFrmCadFornec::carregaListas()
{
    {
        const QSignalBlocker bloqueio(CmbBusca);
        CmbBusca->clear();
        for (const TCadFornec::TLinhaBusca& l : Fornecedor.Nomes())
            CmbBusca->addItem(l.sFantasia.isEmpty() ? l.sRazao : l.sRazao + QStringLiteral(" - ") + l.sFantasia, l.iCod);
        // Adding the first item selects it, so the index is cleared to avoid showing a supplier
        // that was not searched for.
        CmbBusca->setCurrentIndex(-1);
    }
    auto lista = [this](QComboBox* c, const QString& sql) {
        // The combo is bound to a field; without the blocker, emptying and refilling it would send
        // index changes that could be taken for an edit by the user.
        const QSignalBlocker bloqueio(c);
        c->clear();
        QSqlQuery q(m_p.DBAUTO());
        q.setForwardOnly(true);
        Executa(q, sql);
        while (q.next())
            c->addItem(q.value(1).toString(), q.value(0).toString());
    };
    lista(CmbRamo, QStringLiteral("SELECT CM_COD_RMO, UPPER(CM_DES_RMO) FROM TAB_CAD_RMO ORDER BY CM_DES_RMO"));
    lista(CmbPais, QStringLiteral("SELECT CM_COD_IBGE, CM_PAIS FROM TAB_CAD_PAIS ORDER BY CM_PAIS"));
    carregaGrupos();
}

void TFrmCadFornec::carregaGrupos()
{
    QList<TItemEscolha> itens;
    for (const TCadFornec::TGrupo& g : Fornecedor.Grupos())
        itens.append({g.iCod, g.sDescricao, g.sDescricao});
    DelegadoGrupo->DefineItens(itens);
    // Only the delegate's items changed, not the model, so no model signal repaints the grid; the
    // new descriptions need this explicit update.
    DbgridLinDst->viewport()->update();
}

// Moves the focus to the control bound to a field and selects its text, so that typing replaces
// it. A name with no bound control does nothing.
void TFrmCadFornec::focaCampo(const QString& campo)
{
    if (QWidget* w = m_lig->Controle(campo)) {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    }
}

void TFrmCadFornec::paraTela()
{
    m_lig->Mostra();
    const bool pendente = Fornecedor.Cadastro().Pendente();
    // While a change is pending, moving, starting a new supplier and refreshing are off, and save
    // and cancel are on; otherwise it is the reverse. The search, merge and delete buttons stay
    // enabled, so their handlers must deal with a pending change themselves.
    for (QPushButton* b : {BtnPrimeiro, BtnUltimo, BtnAnterior, BtnProximo, BtnNovo, BtnAtualizar})
        b->setEnabled(!pendente);
    BtnSalvar->setEnabled(pendente);
    BtnCancelar->setEnabled(pendente);
}

// Shared by the new and the four navigation buttons, which pass the method to run. Its bool result
// is dropped: the screen is redrawn from the register either way, so it shows where the register
// really stands.
void TFrmCadFornec::move(bool (TCadFornec::*acao)())
{
    tenta([&] { (Fornecedor.*acao)(); });
    paraTela();
}

void TFrmCadFornec::BtnSalvarClick()
{
    bool ok = false;
    tenta([&] { ok = Fornecedor.Salva(); });
    // Reloaded only after a successful save, since a new or renamed supplier changes the quick
    // search. After a refusal the typed values stay as they are.
    if (ok)
        tenta([this] { carregaListas(); });
    paraTela();
    // The focus goes to the field the save refused, after paraTela has finished with the controls.
    if (!ok)
        if (QWidget* w = m_lig->Controle(Fornecedor.Cadastro().CampoRecusado()))
            w->setFocus();
}

void TFrmCadFornec::BtnCancelarClick()
{
    Fornecedor.Cancela();
    paraTela();
}

void TFrmCadFornec::ChkCodMouseUp()
{
    // The order is set before Atualiza so that the reload already follows it: by code when
    // checked, by company name when not.
    Fornecedor.Cadastro().DefineOrdem(ChkCod->isChecked() ? QStringLiteral("CM_COD_FOR") : QStringLiteral("CM_RAZ_SOC"));
    tenta([this] { Fornecedor.Atualiza(); });
    paraTela();
}

void TFrmCadFornec::CmbBuscaSelect(int indice)
{
    // Index -1 means no entry. The supplier is found by the code kept in the item data, not by its
    // position in the list.
    if (indice < 0)
        return;
    const int codigo = CmbBusca->itemData(indice).toInt();
    tenta([&] { Fornecedor.VaiPara(codigo); });
    paraTela();
}

void TFrmCadFornec::Image1Click()
{
    TCadastro& c = Fornecedor.Cadastro();
    // A pending change is settled before the picker opens, because a pick reloads the register and
    // moves to another supplier. Yes saves, and a refused save stops here with the change still on
    // screen; No discards it.
    if (c.Pendente()) {
        if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações no cadastro de fornecedores?"), QStringLiteral("Pergunta"))) {
            bool ok = false;
            tenta([&] { ok = Fornecedor.Salva(); });
            if (!ok) {
                paraTela();
                return;
            }
        } else {
            c.Cancela();
        }
    }
    setEnabled(false);
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    setEnabled(true);
    if (f)
        tenta([this, iCodFor = f->iCodFor] {
            // The order matters: the picker may offer a supplier saved from another workstation
            // since the last load, so the register and the lists are read again before moving to
            // its code.
            Fornecedor.Atualiza();
            carregaListas();
            Fornecedor.VaiPara(iCodFor);
        });
    paraTela();
}

void TFrmCadFornec::BtnrelatClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmRelatFornec"), m_p, this);
}

void TFrmCadFornec::btncadramoClick()
{
    Janelas::AbreModal(QStringLiteral("TFrmCadRmo"), m_p, this);
    // Activities may have been added or renamed in that window, so the combo is filled again,
    // whether or not anything was changed.
    tenta([this] { carregaListas(); });
    paraTela();
}

void TFrmCadFornec::BitBtn1Click()
{
    tenta([this] {
        // After a merge the source supplier no longer exists, so the quick search must drop it. A
        // cancelled or refused merge leaves the lists alone.
        if (Fornecedor.TransfereHistorico())
            carregaListas();
    });
    paraTela();
}

void TFrmCadFornec::cxButton1Click()
{
    tenta([this] {
        // The lists are read again only when the row was deleted, to take its name out of the
        // quick search.
        if (Fornecedor.Apaga())
            carregaListas();
    });
    paraTela();
}

void TFrmCadFornec::ImgPesqCEPClick()
{
    tenta([this] { Fornecedor.PesquisaCEP(); });
    paraTela();
    // The focus moves last, after the found values are on screen, to the field the search left in
    // sCampoFoco.
    focaCampo(Fornecedor.sCampoFoco);
}

void TFrmCadFornec::ImgLocCliClick()
{
    // While the flag is set, eventFilter ignores the city field; otherwise the focus coming back
    // to a still blank city would ask for the picker again. The guard clears the flag on every way
    // out, exceptions included.
    const auto fim = qScopeGuard([this] { m_abrindoMunicipio = false; });
    m_abrindoMunicipio = true;
    // The picker receives the state now in the record. When it is cancelled, the city and the
    // record stay untouched.
    const std::optional<TMunicipio> municipio =
        Janelas::AbreEscolha(QStringLiteral("TFrmSelMunicipio"), m_p, this, {{"sUF", Fornecedor.Texto(QStringLiteral("CM_UF_FOR"))}}).Escolha<TMunicipio>();
    if (municipio) {
        tenta([&] { Fornecedor.AplicaMunicipio(*municipio); });
        paraTela();
    }
}

void TFrmCadFornec::BtnAddGrupoClick()
{
    tenta([this] { Fornecedor.AbreGrupos(); });
    showMaximized();
    // The groups are read again even if the group register did not open, and paraTela then follows
    // with the record.
    tenta([this] { carregaGrupos(); });
    paraTela();
}

// Runs from the event queue once the grid has the focus. EntraLinhas can show a notice or open the
// group register, which moves the focus out and back, so m_entrandoLinhas stops a second entry
// meanwhile.
void TFrmCadFornec::DbgridLinDstEnter()
{
    if (m_entrandoLinhas)
        return;
    const auto fim = qScopeGuard([this] { m_entrandoLinhas = false; });
    m_entrandoLinhas = true;
    bool ok = false;
    tenta([&] { ok = Fornecedor.EntraLinhas(); });
    tenta([this] { carregaGrupos(); });
    paraTela();
    // The flag is still set here, so the grid losing the focus to the name field does not run
    // DbgridLinDstExit for an entry that was refused.
    if (!ok)
        focaCampo(QStringLiteral("CM_RAZ_SOC"));
}

void TFrmCadFornec::DbgridLinDstExit()
{
    // Text still in an open cell editor has to reach the line first, or SaiLinhas would decide
    // without it.
    DbgridLinDst->ConfirmaEdicao();
    tenta([this] { Fornecedor.SaiLinhas(); });
    paraTela();
}

bool TFrmCadFornec::eventFilter(QObject* o, QEvent* e)
{
    // Handles the city field and the groups grid; events of other objects go straight to QDialog.
    if (o == DbedtCidade && !m_abrindoMunicipio) {
        // The city is never typed: entering it or clicking it while blank opens the picker.
        const bool vazio = DbedtCidade->text().isEmpty();
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress) && vazio) {
            // Queued so that the focus or mouse event finishes before the modal picker starts its
            // own event loop.
            QMetaObject::invokeMethod(this, &TFrmCadFornec::ImgLocCliClick, Qt::QueuedConnection);
        } else if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // Only printable keys are stopped, with a notice. Typing "A" is caught, while Tab, the
            // arrows and Ctrl+C carry no printable text and keep working.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                m_p.Mensagens().Aviso(s("Utilize a \"lupa\" ao lado para alterar o município."), QStringLiteral("Aviso"));
                return true;
            }
        }
    } else if (o == DbgridLinDst) {
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, &TFrmCadFornec::DbgridLinDstEnter, Qt::QueuedConnection);
        else if (e->type() == QEvent::FocusOut && !m_entrandoLinhas) {
            // A cell editor of the grid taking the focus is still inside it.
            const QWidget* foco = QApplication::focusWidget();
            // The focus moving to a child of the grid is not leaving it. No focus widget at all,
            // as when the user switches to another program, counts as leaving and settles the
            // pending line. The exit runs at once, while the entry above is queued.
            if (!foco || !DbgridLinDst->isAncestorOf(foco))
                DbgridLinDstExit();
        }
    }
    return QDialog::eventFilter(o, e);
}

// Esc and the close box.
void TFrmCadFornec::reject()
{
    // Starts as false, so the window stays open when Fecha refuses or does not complete; paraTela
    // then shows the state it left.
    bool pode = false;
    tenta([&] { pode = Fornecedor.Fecha(); });
    paraTela();
    if (pode)
        QDialog::reject();
}
