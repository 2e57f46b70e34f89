// The pages of the NFC-e window put together, and the header fields bound to their columns.
#include "fiscal/nfe/preparacao/FrmPrepNFCe.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/FrmPrepNFCePagamentos.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A page that scrolls: the window fits a 1024 x 768 screen whatever page is the tallest.
QScrollArea* rolavelFrmPrepNFCePaginas(QWidget* pai, QWidget* pagina)
{
    auto* r = new QScrollArea(pai);
    r->setWidgetResizable(true);
    r->setFrameShape(QFrame::NoFrame);
    r->setWidget(pagina);
    return r;
}

// A typed key in a total while the totals follow the lines: the window's question decides
// whether the key is taken.
class TFiltroTotaisFrmPrepNFCe : public QObject {
public:
    TFiltroTotaisFrmPrepNFCe(QObject* pai, std::function<bool()> recusa) : QObject(pai), m_recusa(std::move(recusa)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool bAltera = k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete
                                 || (!k->text().isEmpty() && k->text().at(0).isPrint());
            if (bAltera && m_recusa())
                return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<bool()> m_recusa;
};

} // namespace

void TFrmPrepNFCe::montaPaginas()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(s("PageControl"));
    const auto pagina = [&](QWidget*& w, const char* nome, const QString& titulo, QWidget* conteudo, bool bRola) {
        w = conteudo;
        w->setObjectName(QString::fromLatin1(nome));
        PageControl->addTab(bRola ? rolavelFrmPrepNFCePaginas(PageControl, w) : w, titulo);
    };
    pagina(TabDestinatario, "TabDestinatario", s("DESTINATÁRIO"), montaDestinatario(), true);
    pagina(TabProdutos, "TabProdutos", s("PRODUTOS"), montaProdutos(), false);
    pagina(TabNFCe, "TabNFCe", s("NFC-e"), montaNFCe(), true);
    pagina(TabPagamentos, "TabPagamentos", s("PAGAMENTOS"), montaPagamentos(), false);
    pagina(TabTotais, "TabTotais", s("TOTAIS"), montaTotais(), true);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(montaBarra());
    lay->addWidget(PageControl, 1);
}

QHBoxLayout* TFrmPrepNFCe::montaBarra()
{
    auto* barra = new QHBoxLayout;
    BtnPreValidar = Botao(this, "BtnPreValidar", s("Pré-Validar"));
    BtnTransmitir = Botao(this, "BtnTransmitir", s("Transmitir"));
    BtnSalvar = Botao(this, "BtnSalvar", s("Salvar"));
    BtnEnviarEmail = Botao(this, "BtnEnviarEmail", s("Enviar por e-mail"));
    BtnExcluir = Botao(this, "BtnExcluir", s("Excluir NFC-e"));
    BtnConfiguracoes = Botao(this, "BtnConfiguracoes", s("Configurações "));
    BtnConverterProducao = Botao(this, "BtnConverterProducao", s("Converter p/ Produção"));
    BtnXmlNFCe = Botao(this, "BtnXmlNFCe", s("XML da NFC-e"));
    menuXml(BtnXmlNFCe);
    for (QPushButton* b : {BtnPreValidar, BtnTransmitir, BtnSalvar, BtnEnviarEmail, BtnExcluir, BtnConfiguracoes,
                           BtnConverterProducao, BtnXmlNFCe})
        barra->addWidget(b);
    barra->addStretch();
    connect(BtnPreValidar, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnPreValidarClick);
    connect(BtnTransmitir, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnTransmitirClick);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnSalvarClick);
    connect(BtnEnviarEmail, &QPushButton::clicked, this, &TFrmPrepNFCe::btnPoremailClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnExcluirNFEClick);
    connect(BtnConfiguracoes, &QPushButton::clicked, this, &TFrmPrepNFCe::btnConfigClick);
    connect(BtnConverterProducao, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnConvProducaoClick);
    connect(Salvarcomo1, &QAction::triggered, this, &TFrmPrepNFCe::Salvarcomo1Click);
    connect(EnviarparaZavor1, &QAction::triggered, this, &TFrmPrepNFCe::EnviarparaZavor1Click);
    BtnSalvar->setEnabled(false);
    return barra;
}

QWidget* TFrmPrepNFCe::montaDestinatario()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* comandos = new QHBoxLayout;
    BtnSelCliente = Botao(w, "BtnSelCliente", s("Selecionar cliente cadastrado"));
    BtnEditaCli = Botao(w, "BtnEditaCli", s("Alterar dados do Cliente"));
    BtnRemoveCliente = Botao(w, "BtnRemoveCliente", s("Remover cliente da NFC-e"));
    for (QPushButton* b : {BtnSelCliente, BtnEditaCli, BtnRemoveCliente})
        comandos->addWidget(b);
    comandos->addStretch();
    v->addLayout(comandos);
    GrpCliente = new QGroupBox(s("DADOS DO CLIENTE NA NFC-e"), w);
    GrpCliente->setObjectName(s("GrpCliente"));
    auto* f = new QFormLayout(GrpCliente);
    f->addRow(s("Razão social/Nome:"), EdtCliRazao = Leitura(GrpCliente, "EdtCliRazao"));
    f->addRow(s("CPF/CNPJ:"), EdtCliDoc = Leitura(GrpCliente, "EdtCliDoc"));
    f->addRow(s("Inscr. Estadual:"), EdtCliIE = Leitura(GrpCliente, "EdtCliIE"));
    f->addRow(s("Endereço:"), EdtCliEndereco = Leitura(GrpCliente, "EdtCliEndereco"));
    f->addRow(s("Município:"), EdtCliCidade = Leitura(GrpCliente, "EdtCliCidade"));
    f->addRow(s("UF:"), EdtCliUF = Leitura(GrpCliente, "EdtCliUF"));
    GrpCliente->setVisible(false);
    v->addWidget(GrpCliente);
    v->addStretch();
    connect(BtnSelCliente, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton4Click);
    connect(BtnEditaCli, &QPushButton::clicked, this, &TFrmPrepNFCe::btnEditaCliClick);
    connect(BtnRemoveCliente, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton1Click);
    return w;
}

QWidget* TFrmPrepNFCe::montaProdutos()
{
    auto* abas = new QTabWidget;
    abas->setObjectName(s("PageRelacoes"));
    abas->addTab(montaLinhas(false), s("RELAÇÃO DE PRODUTOS"));
    // The services' page is made the first time it is shown: an NFC-e of the counter carries
    // parts, and the window opens on them without waiting for the pages of a service line.
    m_paginaServicos = new QWidget;
    m_paginaServicos->setObjectName(s("TabRelacaoServicos"));
    auto* lay = new QVBoxLayout(m_paginaServicos);
    lay->setContentsMargins(0, 0, 0, 0);
    abas->addTab(m_paginaServicos, s("RELAÇÃO DE SERVIÇOS"));
    connect(abas, &QTabWidget::currentChanged, this, [this, abas](int i) {
        if (abas->widget(i) == m_paginaServicos)
            MontaServicos();
    });
    return abas;
}

TPaginasImpostosNFe* TFrmPrepNFCe::montaImpostosLinha(QWidget* pai, bool bServico)
{
    auto* impostos = new TPaginasImpostosNFe(*m_prep, bServico, pai);
    impostos->setObjectName(bServico ? s("PaginaImpostosSv") : s("PaginaImpostosProd"));
    // The NFC-e carries no IPI.
    impostos->PgImpostos->setTabVisible(impostos->PgImpostos->indexOf(impostos->TabIPI), false);
    connect(impostos, &TPaginasImpostosNFe::LinhaAlterada, this, [this, bServico] { LinhaAlterada(bServico); });
    // The amount follows a typed base and rate, as in the NF-e window.
    if (bServico)
        connect(impostos, &TPaginasImpostosNFe::BaseAliquotaISSQNAlterada, this, [this] { LinhaAlterada(true); });
    (bServico ? PaginaImpostosSv : PaginaImpostosProd) = impostos;
    return impostos;
}

void TFrmPrepNFCe::MontaPaginasProduto()
{
    if (PaginaImpostosProd)
        return;
    auto* impostos = montaImpostosLinha(m_paginaImpostosProd, false);
    m_paginaImpostosProd->layout()->addWidget(rolavelFrmPrepNFCePaginas(m_paginaImpostosProd, impostos));
    PaginasProduto = new TPaginasProdutoNFe(*m_prep, m_paginaProduto);
    m_paginaProduto->layout()->addWidget(rolavelFrmPrepNFCePaginas(m_paginaProduto, PaginasProduto->TabProduto));
    // No import data in an NFC-e.
    PaginasProduto->TabImportacao->setVisible(false);
    connect(impostos, &TPaginasImpostosNFe::LinhaMostrada, PaginasProduto, &TPaginasProdutoNFe::MostraLinha);
    connect(PaginasProduto, &TPaginasProdutoNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
    PaginasProduto->BtnCarregarTribAprox->setVisible(false);
    connect(PaginasProduto->BtnCarregarCest, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton5Click);
    PaginaImpostosProd->MostraLinha(linhaCorrente(false));
}

void TFrmPrepNFCe::MontaServicos()
{
    if (GridSvDanfe)
        return;
    m_paginaServicos->layout()->addWidget(montaLinhas(true));
    atualizaGrade(true, 0);
}

QWidget* TFrmPrepNFCe::montaLinhas(bool bServico)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    TModeloLinhasPrepNFe* modelo = nullptr;
    QTableView* grade = gradeLinhas(w, bServico, modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(grade, 2);
    auto* comandos = new QHBoxLayout;
    QPushButton*& del = bServico ? BtnDelSv : BtnDelProd;
    QPushButton*& cad = bServico ? BtnCadServico : BtnCadProduto;
    del = Botao(w, bServico ? "BtnDelSv" : "BtnDelProd", bServico ? s("Remover esse Serviço da NFC-e") : s("Remover esse produto da NFC-e"));
    cad = Botao(w, bServico ? "BtnCadServico" : "BtnCadProduto", bServico ? s("Cadastro desse serviço") : s("Cadastro desse produto"));
    comandos->addWidget(del);
    comandos->addWidget(cad);
    comandos->addStretch();
    v->addLayout(comandos);
    connect(del, &QPushButton::clicked, this, bServico ? &TFrmPrepNFCe::cxButton15Click : &TFrmPrepNFCe::BtnDelProdClick);
    connect(cad, &QPushButton::clicked, this, bServico ? &TFrmPrepNFCe::cxButton19Click : &TFrmPrepNFCe::cxButton18Click);

    // The line's own pages, showing the current line; a change there posts it.
    auto* paginas = new QTabWidget(w);
    paginas->setObjectName(bServico ? s("PageLinhaSv") : s("PageLinhaProd"));
    if (!bServico) {
        PaginaICMS = new TPaginaICMSNFe(*m_prep, paginas);
        PaginaICMS->setObjectName(s("PaginaICMS"));
        PaginaICMS->DefineNFCe();
        paginas->addTab(rolavelFrmPrepNFCePaginas(paginas, PaginaICMS), s("ICMS"));
        connect(PaginaICMS, &TPaginaICMSNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
        connect(PaginaICMS->BtnFazerCalculo, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnCalculaCSOSN5000Click);
    }
    if (bServico) {
        auto* impostos = montaImpostosLinha(paginas, true);
        paginas->addTab(rolavelFrmPrepNFCePaginas(paginas, impostos), s("IMPOSTOS"));
        GridSvDanfe = grade;
        m_modeloSv = modelo;
        PageLinhaSv = paginas;
    } else {
        // A product line's taxes and product data are made the first time one of their tabs is
        // shown: the window opens on the line's ICMS.
        const auto vazia = [paginas](const char* nome, const QString& titulo) {
            auto* p = new QWidget;
            p->setObjectName(QString::fromLatin1(nome));
            auto* lay = new QVBoxLayout(p);
            lay->setContentsMargins(0, 0, 0, 0);
            paginas->addTab(p, titulo);
            return p;
        };
        m_paginaImpostosProd = vazia("TabImpostosProd", s("IMPOSTOS"));
        m_paginaProduto = vazia("TabProdutoLinha", s("PRODUTO"));
        connect(paginas, &QTabWidget::currentChanged, this, [this](int i) {
            if (i > 0)
                MontaPaginasProduto();
        });
        GridProdDanfe = grade;
        m_modeloProd = modelo;
        PageLinhaProd = paginas;
    }
    v->addWidget(paginas, 3);
    return w;
}

QWidget* TFrmPrepNFCe::montaNFCe()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* grp = new QGroupBox(s("EMISSÃO"), w);
    grp->setObjectName(s("GrpEmissao"));
    auto* g = new QGridLayout(grp);
    int iLinha = 0;
    const auto campo = [&](const QString& rotulo, QWidget* c) {
        const int col = (iLinha % 2) * 2;
        g->addWidget(new QLabel(rotulo, grp), iLinha / 2, col);
        g->addWidget(c, iLinha / 2, col + 1);
        ++iLinha;
    };
    // Read-only header values shown as they are stored.
    const auto leitura = [&](QLineEdit*& e, const char* nome, const QString& sColuna, bool bInteiro) {
        e = Leitura(grp, nome);
        QLineEdit* l = e;
        m_campos.append({sColuna,
                         [this, l, sColuna, bInteiro] {
                             const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QVariant valor = cab.Valor(sColuna);
                             l->setText(cab.Nulo(sColuna)                 ? QString()
                                        : bInteiro                        ? QString::number(valor.toLongLong())
                                        : valor.typeId() == QMetaType::QTime ? valor.toTime().toString(s("HH:mm:ss"))
                                                                          : cab.Texto(sColuna).trimmed());
                         },
                         [] {}});
    };
    leitura(EdtModelo, "EdtModelo", s("CM_MOD_ELO"), false);
    campo(s("Modelo:"), EdtModelo);
    EdtSerie = new QLineEdit(grp);
    EdtSerie->setObjectName(s("EdtSerie"));
    EdtSerie->setMaxLength(3);
    m_campos.append({s("CM_SER_IE"), [this] { EdtSerie->setText(m_prep->Documento().Cabecalho().Texto(s("CM_SER_IE"))); },
                     [this] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         if (EdtSerie->text() != cab.Texto(s("CM_SER_IE")))
                             cab.Define(s("CM_SER_IE"), EdtSerie->text().isEmpty() ? QVariant() : QVariant(EdtSerie->text()));
                     }});
    ligaEdicao(EdtSerie);
    campo(s("Série:"), EdtSerie);
    leitura(EdtNumNF, "EdtNumNF", s("CM_NUM_NF"), true);
    BtnAlterarNum = Botao(grp, "BtnAlterarNum", s("Alterar Nº"));
    connect(BtnAlterarNum, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton7Click);
    {
        auto* par = new QWidget(grp);
        auto* h = new QHBoxLayout(par);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(EdtNumNF, 1);
        h->addWidget(BtnAlterarNum);
        campo(s("Número:"), par);
    }
    EdtProxNumNF = Leitura(grp, "EdtProxNumNF");
    campo(s("Próximo número:"), EdtProxNumNF);
    EdtDatEmi = new QDateEdit(grp);
    EdtDatEmi->setObjectName(s("EdtDatEmi"));
    EdtDatEmi->setDisplayFormat(s("dd/MM/yyyy"));
    EdtDatEmi->setCalendarPopup(true);
    EdtDatEmi->setSpecialValueText(s(" "));
    EdtDatEmi->setMinimumDate(QDate(1900, 1, 1));
    m_campos.append({s("CM_DAT_EMI"),
                     [this] {
                         const QDate dt = m_prep->Documento().Cabecalho().Valor(s("CM_DAT_EMI")).toDate();
                         EdtDatEmi->setDate(dt.isValid() ? dt : EdtDatEmi->minimumDate());
                     },
                     [this] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         if (EdtDatEmi->date() != EdtDatEmi->minimumDate() && EdtDatEmi->date() != cab.Valor(s("CM_DAT_EMI")).toDate())
                             cab.Define(s("CM_DAT_EMI"), EdtDatEmi->date());
                     }});
    ligaEdicao(EdtDatEmi);
    campo(s("Data de emissão:"), EdtDatEmi);
    leitura(EdtHorEmi, "EdtHorEmi", s("CM_HOR_EMI"), false);
    campo(s("Hora de emissão:"), EdtHorEmi);
    CmbTipAmb = comboCodigos(grp, "CmbTipAmb", s("CM_TIP_AMB"), {{1, s("1 - Produção")}, {2, s("2 - Homologação")}});
    CmbTipAmb->setEnabled(false);
    campo(s("Ambiente:"), CmbTipAmb);
    CmbTipEmi = comboCodigos(grp, "CmbTipEmi", s("CM_TIP_EMI"), {{1, s("1 - Emissão normal")}, {9, s("9 - Contingência off-line da NFC-e")}});
    // The offline contingency may be chosen ahead, while the document can still change.
    campo(s("Tipo de emissão:"), CmbTipEmi);
    CmbIndPres = comboCodigos(grp, "CmbIndPres", s("CM_IND_PRES"),
                              {{1, s("1 - Operação presencial")}, {4, s("4 - NFC-e em operação com entrega a domicílio")}});
    campo(s("Presença do comprador:"), CmbIndPres);
    // A home delivery always says whether a third party's platform made the sale (written on the
    // note only for it), with that platform's CNPJ and the shop's identifier there.
    CmbIndIntermed = comboCodigos(grp, "CmbIndIntermed", s("CM_IND_INTERMED"),
                                  {{0, s("0 - Sem intermediador (site ou plataforma própria)")},
                                   {1, s("1 - Site ou plataforma de terceiros (intermediador)")}});
    campo(s("Intermediador:"), CmbIndIntermed);
    const auto texto = [&](QLineEdit*& e, const char* nome, const QString& sColuna, int iMax) {
        e = new QLineEdit(grp);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(iMax);
        QLineEdit* l = e;
        m_campos.append({sColuna, [this, l, sColuna] { l->setText(m_prep->Documento().Cabecalho().Texto(sColuna).trimmed()); },
                         [this, l, sColuna] {
                             TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                             const QString t = l->text().trimmed();
                             if (t != cab.Texto(sColuna).trimmed())
                                 cab.Define(sColuna, t.isEmpty() ? QVariant() : QVariant(t));
                         }});
        ligaEdicao(e);
    };
    texto(EdtCnpjIntermed, "EdtCnpjIntermed", s("CM_CNPJ_INTERMED"), 18);
    campo(s("CNPJ do intermediador:"), EdtCnpjIntermed);
    texto(EdtIdIntermed, "EdtIdIntermed", s("CM_ID_INTERMED"), 60);
    campo(s("Identificação no intermediador:"), EdtIdIntermed);
    leitura(EdtChave, "EdtChave", s("CM_CHA_VE_NFE"), false);
    campo(s("Chave de acesso:"), EdtChave);
    EdtStatus = Leitura(grp, "EdtStatus");
    campo(s("Situação:"), EdtStatus);
    v->addWidget(grp);
    auto* info = new QGroupBox(s("INFORMAÇÕES ADICIONAIS"), w);
    auto* vi = new QVBoxLayout(info);
    MemoInfoContribuinte = new QPlainTextEdit(info);
    MemoInfoContribuinte->setObjectName(s("MemoInfoContribuinte"));
    MemoInfoContribuinte->setMaximumHeight(90);
    m_campos.append({s("CM_INFO_ADI_CONTRIBUINTE"),
                     [this] { MemoInfoContribuinte->setPlainText(m_prep->Documento().Cabecalho().Texto(s("CM_INFO_ADI_CONTRIBUINTE"))); },
                     [this] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QString t = MemoInfoContribuinte->toPlainText();
                         if (t != cab.Texto(s("CM_INFO_ADI_CONTRIBUINTE")))
                             cab.Define(s("CM_INFO_ADI_CONTRIBUINTE"), t.isEmpty() ? QVariant() : QVariant(t));
                     }});
    ligaEdicao(MemoInfoContribuinte);
    vi->addWidget(MemoInfoContribuinte);
    v->addWidget(info);
    v->addStretch();
    return w;
}

QWidget* TFrmPrepNFCe::montaPagamentos()
{
    m_pagamentos = std::make_shared<TPagamentosNFCe>(*m_prep);
    TCadastro& cad = m_pagamentos->Cadastro();
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    const QList<TColunaCadastro> colunas = {
        {s("CM_PAR_CEL"), s("Parcela")},          {s("CM_DAT_VENC"), s("Vencimento")},
        {s("CM_VAL_PGT"), s("Valor")},            {s("CM_FORMA"), s("Forma")},
        {s("CM_BANDEIRA"), s("Bandeira")},        {s("CM_NUM_AUT"), s("Nº autorização")},
        {s("CM_CNPJ_CRED"), s("CNPJ credenciadora")}, {s("CM_INTEGRA_PGT"), s("Integração")},
    };
    GridPgts = new TGradeCadastro(w);
    GridPgts->setObjectName(s("GridPgts"));
    // The model goes with its list, so that the window's end never leaves it reading a list gone.
    GridPgts->setModel(new TModeloCadastro(cad, colunas, &cad));
    for (const TColunaCadastro& c : colunas)
        cad.Rotulo(c.campo, c.titulo);
    GridPgts->setItemDelegate(new TDelegadoCadastro(m_p, cad, GridPgts));
    GridPgts->setItemDelegateForColumn(1, new TDelegadoDataGrade(GridPgts));
    GridPgts->setItemDelegateForColumn(2, new TDelegadoNumeroGrade(s("#,##0.00"), GridPgts));
    // The grid's current row is the list's.
    connect(GridPgts->selectionModel(), &QItemSelectionModel::currentRowChanged, GridPgts, [this, &cad](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() != cad.Atual())
            TentaCadastro(m_p, [&] { cad.Posiciona(atual.row()); });
    });
    v->addWidget(GridPgts, 1);
    v->addLayout(botoesPagamentos(w));
    connect(BtnaddPgt, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnaddPgtClick);
    connect(BtnSalvaPgt, &QPushButton::clicked, this, &TFrmPrepNFCe::BtnSalvaPgtClick);
    connect(BtnExcluiPgt, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton9Click);
    connect(BtnExcluiTodosPgts, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton10Click);
    connect(&cad, &TCadastro::EstadoMudou, this, [this] {
        const bool bPendente = m_pagamentos->Pendente();
        BtnaddPgt->setEnabled(!bPendente);
        BtnSalvaPgt->setEnabled(bPendente);
        AtualizaSalvar();
    });
    return w;
}

QWidget* TFrmPrepNFCe::montaTotais()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addLayout(topoTotais(w));
    auto* filtro = new TFiltroTotaisFrmPrepNFCe(this, [this] {
        // Typing in a total while the totals follow the lines asks to switch that off.
        return !liberaTotaisDigitados();
    });
    const auto grupo = [&](const QString& titulo, const char* nome, const QList<QPair<const char*, QString>>& totais) {
        const qsizetype antes = EdtTotais.size();
        v->addWidget(grupoTotais(w, titulo, nome, totais, 3, EdtTotais));
        for (qsizetype i = antes; i < EdtTotais.size(); ++i) {
            EdtTotais[i]->installEventFilter(filtro);
            connect(EdtTotais[i], &QLineEdit::textEdited, this, &TFrmPrepNFCe::aoEditar);
        }
    };
    grupo(s("ICMS"), "GrpTotICMS",
          {{"CM_BASE_ICMS", s("Base de cálculo do ICMS:")}, {"CM_TOT_ICMS", s("Valor do ICMS:")},
           {"CM_TOT_ICMS_DESO", s("ICMS desonerado:")}});
    grupo(s("ISSQN"), "GrpTotISSQN",
          {{"CM_TOT_SV", s("Valor dos serviços:")}, {"CM_BASE_ISSQN", s("Base de cálculo do ISSQN:")},
           {"CM_TOT_ISSQN", s("Valor do ISSQN:")}});
    grupo(s("NFC-E"), "GrpTotNFCe",
          {{"CM_TOT_PROD", s("Valor total dos produtos:")}, {"CM_TOT_DESCONTO", s("Desconto:")},
           {"CM_TOT_OUTROS", s("Outras despesas:")}, {"CM_VAL_PIS", s("Valor do PIS:")},
           {"CM_VAL_COFINS", s("Valor da COFINS:")}, {"CM_TOT_NF", s("Valor total da NFC-e:")}});
    v->addWidget(grupoTotaisReforma(w));
    connect(ChkCalcPadrao, &QCheckBox::clicked, this, [this] {
        aoEditar();
        if (!m_bEditando) {
            mostraTotais();
            return;
        }
        for (TEditValor* e : std::as_const(EdtTotais))
            e->setReadOnly(ChkCalcPadrao->isChecked());
        AtualizaSalvar();
    });
    connect(BtnRecalcular, &QPushButton::clicked, this, &TFrmPrepNFCe::cxButton8Click);

    QGroupBox* g = grupoValidacao(w);
    GridValidacao->setMinimumHeight(140);
    v->addWidget(g, 1);
    return w;
}
