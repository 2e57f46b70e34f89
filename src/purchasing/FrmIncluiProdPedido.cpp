#include "purchasing/FrmIncluiProdPedido.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/IncluiProdPedido.h"
#include "purchasing/PedidoProd.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmIncluiProdPedido);

TFrmIncluiProdPedido::TFrmIncluiProdPedido(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmIncluiProdPedido"));
    setWindowTitle(s("INCLUIR PRODUTOS NO PEDIDO"));

    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    RadTodos = new QRadioButton(s("Todos"), grpFiltro);
    RadDisponivel = new QRadioButton(s("Disponível"), grpFiltro);
    RadAcabando = new QRadioButton(s("Acabando"), grpFiltro);
    RadEmFalta = new QRadioButton(s("Em falta"), grpFiltro);
    ChkUsaDisp = new QCheckBox(s("Usar informação do campo: QTDE. DISPONÍVEL"), grpFiltro);
    RadTodos->setChecked(true);
    auto* lf = new QHBoxLayout(grpFiltro);
    for (QWidget* w : std::initializer_list<QWidget*>{RadTodos, RadDisponivel, RadAcabando, RadEmFalta, ChkUsaDisp})
        lf->addWidget(w);

    auto* grpPesq = new QGroupBox(s("PESQUISA"), this);
    EdtPesquisa = new QLineEdit(grpPesq);
    ChkSemEnter = new QCheckBox(s("Sem <enter>"), grpPesq);
    CmbFabricante = new QComboBox(grpPesq);
    CmbOrdem = new QComboBox(grpPesq);
    CmbOrdem->addItems(IncluiProdPedido::Ordens());
    CmbTipoFiltro = new QComboBox(grpPesq);
    CmbTipoFiltro->addItems({s("Inicia com"), s("Tem")});
    ChkInativos = new QCheckBox(s("Incluir inativos"), grpPesq);
    ChkMinimo = new QCheckBox(s("Mostrar apenas produtos com QTDE. MÍNIMA definida maior que zero."), grpPesq);
    EdtAplicacao = new QLineEdit(grpPesq);
    CmbGrupo = new QComboBox(grpPesq);
    CmbSubGrupo = new QComboBox(grpPesq);
    auto* lp = new QGridLayout(grpPesq);
    lp->addWidget(new QLabel(s("Pesquisar"), grpPesq), 0, 0);
    lp->addWidget(EdtPesquisa, 0, 1);
    lp->addWidget(ChkSemEnter, 0, 2);
    lp->addWidget(new QLabel(s("Fabricante"), grpPesq), 0, 3);
    lp->addWidget(CmbFabricante, 0, 4);
    lp->addWidget(new QLabel(s("Ordenar por"), grpPesq), 1, 0);
    lp->addWidget(CmbOrdem, 1, 1);
    lp->addWidget(new QLabel(s("Tipo do filtro"), grpPesq), 1, 3);
    lp->addWidget(CmbTipoFiltro, 1, 4);
    lp->addWidget(new QLabel(s("Aplicação"), grpPesq), 2, 0);
    lp->addWidget(EdtAplicacao, 2, 1);
    lp->addWidget(ChkInativos, 2, 3, 1, 2);
    lp->addWidget(new QLabel(s("Grupo"), grpPesq), 3, 0);
    lp->addWidget(CmbGrupo, 3, 1);
    lp->addWidget(new QLabel(s("SubGrupo"), grpPesq), 3, 3);
    lp->addWidget(CmbSubGrupo, 3, 4);
    lp->addWidget(ChkMinimo, 4, 0, 1, 5);

    auto* grpFor = new QGroupBox(s("FORNECEDOR"), this);
    EdtFornec = new QLineEdit(s("TODOS"), grpFor);
    EdtFornec->setReadOnly(true);
    Image2 = new QToolButton(grpFor);
    Image2->setText(s("..."));
    cxButton1 = new QPushButton(s("Todos"), grpFor);
    auto* lfo = new QHBoxLayout(grpFor);
    lfo->addWidget(EdtFornec, 1);
    lfo->addWidget(Image2);
    lfo->addWidget(cxButton1);

    DbgridProd = new QTableWidget(0, 11, this);
    DbgridProd->setHorizontalHeaderLabels({s("Marcado"), s("Descrição"), s("Un."), s("Cód. Loja"), s("Cód. Fabricante"), s("Fabricante"),
                                           s("Max"), s("Min"), s("Estoque"), s("Disponível"), s("Compra")});
    DbgridProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgridProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgridProd->horizontalHeader()->setStretchLastSection(true);

    BtnMarcaDesmarca = new QPushButton(s("Marcar todos"), this);
    btnCadProd = new QPushButton(s("Cad. Produtos"), this);
    cxButton3 = new QPushButton(s("Incluir marcados"), this);
    cxButton2 = new QPushButton(s("Incluir marcados e Fechar"), this);
    auto* lb = new QHBoxLayout;
    lb->addWidget(BtnMarcaDesmarca);
    lb->addWidget(btnCadProd);
    lb->addStretch(1);
    lb->addWidget(cxButton3);
    lb->addWidget(cxButton2);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(grpFiltro);
    raiz->addWidget(grpPesq);
    raiz->addWidget(grpFor);
    raiz->addWidget(DbgridProd, 1);
    raiz->addLayout(lb);
    resize(1000, 650);

    const QList<QPair<QWidget*, const char*>> nomes = {
        {RadTodos, "RadTodos"},           {RadDisponivel, "RadDisponivel"}, {RadAcabando, "RadAcabando"}, {RadEmFalta, "RadEmFalta"},
        {ChkUsaDisp, "ChkUsaDisp"},       {EdtPesquisa, "EdtPesquisa"},     {ChkSemEnter, "ChkSemEnter"}, {CmbFabricante, "CmbFabricante"},
        {CmbOrdem, "CmbOrdem"},           {CmbTipoFiltro, "CmbTipoFiltro"}, {ChkInativos, "ChkInativos"}, {ChkMinimo, "ChkMinimo"},
        {EdtAplicacao, "EdtAplicacao"},   {EdtFornec, "EdtFornec"},         {Image2, "Image2"},           {cxButton1, "cxButton1"},
        {CmbGrupo, "CmbGrupo"}, {CmbSubGrupo, "CmbSubGrupo"}, {btnCadProd, "btnCadProd"},
        {BtnMarcaDesmarca, "BtnMarcaDesmarca"}, {cxButton2, "cxButton2"},   {cxButton3, "cxButton3"},     {DbgridProd, "DbgridProd"}};
    for (const auto& n : nomes)
        n.first->setObjectName(QLatin1String(n.second));

    CmbFabricante->addItem(s("Todos"), 0);
    try {
        for (const QVariantMap& l : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_FAB, CM_DES_FAB FROM TAB_CAD_FAB ORDER BY CM_DES_FAB")))
            CmbFabricante->addItem(l.value(s("CM_DES_FAB")).toString().trimmed(), l.value(s("CM_COD_FAB")));
    } catch (const TErroBanco&) {
    }

    CmbGrupo->addItem(s("Todos"), 0);
    CmbSubGrupo->addItem(s("TODOS"), 0);
    try {
        for (const QVariantMap& l : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_GRP, CM_DES_GRP FROM TAB_GRP_PROD ORDER BY CM_DES_GRP")))
            CmbGrupo->addItem(l.value(s("CM_DES_GRP")).toString().trimmed(), l.value(s("CM_COD_GRP")));
    } catch (const TErroBanco&) {
    }
    connect(CmbGrupo, &QComboBox::activated, this, [this] {
        CmbSubGrupo->clear();
        CmbSubGrupo->addItem(s("TODOS"), 0);
        if (CmbGrupo->currentData().toInt() > 0) {
            try {
                for (const QVariantMap& l : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_SUB, CM_DES_SUB FROM TAB_SUB_GRP WHERE CM_COD_GRP = ? "
                                                                        "ORDER BY CM_DES_SUB"),
                                                        {CmbGrupo->currentData()}))
                    CmbSubGrupo->addItem(l.value(s("CM_DES_SUB")).toString().trimmed(), l.value(s("CM_COD_SUB")));
            } catch (const TErroBanco&) {
            }
        }
        Filtra();
    });
    connect(CmbSubGrupo, &QComboBox::activated, this, &TFrmIncluiProdPedido::Filtra);
    CmbSubGrupo->installEventFilter(this);
    connect(btnCadProd, &QPushButton::clicked, this, &TFrmIncluiProdPedido::btnCadProdClick);
    for (QRadioButton* r : {RadTodos, RadDisponivel, RadAcabando, RadEmFalta})
        connect(r, &QRadioButton::clicked, this, &TFrmIncluiProdPedido::Filtra);
    for (QCheckBox* c : {ChkUsaDisp, ChkInativos, ChkMinimo})
        connect(c, &QCheckBox::clicked, this, &TFrmIncluiProdPedido::Filtra);
    for (QComboBox* c : {CmbFabricante, CmbOrdem, CmbTipoFiltro})
        connect(c, &QComboBox::activated, this, &TFrmIncluiProdPedido::Filtra);
    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmIncluiProdPedido::Filtra);
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this] {
        if (ChkSemEnter->isChecked())
            Filtra();
    });
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int c = EdtPesquisa->cursorPosition();
            EdtPesquisa->setText(t.toUpper());
            EdtPesquisa->setCursorPosition(c);
        }
    });
    connect(EdtAplicacao, &QLineEdit::returnPressed, this, &TFrmIncluiProdPedido::Filtra);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmIncluiProdPedido::cxButton3Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmIncluiProdPedido::cxButton2Click);
    connect(DbgridProd, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { DbgridProdDblClick(l); });
    connect(Image2, &QToolButton::clicked, this, &TFrmIncluiProdPedido::Image2Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmIncluiProdPedido::cxButton1Click);
    connect(BtnMarcaDesmarca, &QPushButton::clicked, this, &TFrmIncluiProdPedido::BtnMarcaDesmarcaClick);
    m_p.LigaPrevineFormHide(this);
    Filtra();
}

QString TFrmIncluiProdPedido::marcados() const
{
    QString r;
    for (int i = 0; i < DbgridProd->rowCount(); ++i)
        if (DbgridProd->item(i, 0)->checkState() == Qt::Checked)
            r += DbgridProd->item(i, 0)->data(Qt::UserRole).toString() + QLatin1Char(';');
    return r.isEmpty() ? r : s("-1;") + r;
}

void TFrmIncluiProdPedido::Filtra()
{
    if (m_filtrando)
        return;
    m_filtrando = true;
    if (!marcados().isEmpty()
        && m_p.Mensagens().Pergunta(
            s("Ao refazer a pesquisa a seleção de produtos será desmarcada.\rDeseja incluir os produtos marcados no pedido?"), kPergunta))
        incluiMarcados();
    TFiltroInclusao f;
    f.estoque = RadDisponivel->isChecked() ? TFiltroInclusao::TEstoque::Disponivel
                : RadAcabando->isChecked() ? TFiltroInclusao::TEstoque::Acabando
                : RadEmFalta->isChecked()  ? TFiltroInclusao::TEstoque::EmFalta
                                           : TFiltroInclusao::TEstoque::Todos;
    f.bUsaDisponivel = ChkUsaDisp->isChecked();
    f.sPesquisa = EdtPesquisa->text();
    f.bTem = CmbTipoFiltro->currentIndex() == 1;
    f.bInativos = ChkInativos->isChecked();
    f.bSoComMinimo = ChkMinimo->isChecked();
    f.sAplicacao = EdtAplicacao->text().trimmed().toUpper();
    f.iCodFab = CmbFabricante->currentData().toInt();
    f.iCodFor = iCodFor;
    f.iCodGrp = CmbGrupo->currentData().toInt();
    f.iCodSub = CmbSubGrupo->currentData().toInt();
    f.iOrdem = CmbOrdem->currentIndex();
    QList<QVariantMap> linhas;
    try {
        linhas = IncluiProdPedido::Consulta(m_p, f);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    DbgridProd->setRowCount(int(linhas.size()));
    const QString num = s("#0.00");
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& l = linhas[r];
        auto* marca = new QTableWidgetItem;
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        marca->setData(Qt::UserRole, l.value(s("CM_COD_EST")));
        DbgridProd->setItem(r, 0, marca);
        int c = 1;
        for (const char* col : {"CM_DES_PROD", "CM_UNI_DAD", "CM_COD_AUT", "CM_COD_FOR", "FABRICANTE"})
            DbgridProd->setItem(r, c++, new QTableWidgetItem(l.value(QLatin1String(col)).toString().trimmed()));
        for (const char* col : {"CM_MAX_EST", "CM_MIN_EST", "CM_QTD_EST", "CM_QTD_DSP"})
            DbgridProd->setItem(r, c++, new QTableWidgetItem(Texto::FormatFloat(num, l.value(QLatin1String(col)).toDouble())));
        DbgridProd->setItem(r, c, new QTableWidgetItem(TCentavos::DeColuna(l.value(s("CM_VAL_CMP"))).Texto()));
    }
    m_filtrando = false;
}

bool TFrmIncluiProdPedido::incluiMarcados()
{
    const QString lista = marcados();
    if (lista.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto marcado para ser adicionado no pedido."), kAviso);
        return false;
    }
    try {
        PedidoProd::IncluirNoPedido(m_p, iCodPedido, lista, -1);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return false;
    }
    for (int i = 0; i < DbgridProd->rowCount(); ++i)
        DbgridProd->item(i, 0)->setCheckState(Qt::Unchecked);
    return true;
}

void TFrmIncluiProdPedido::cxButton3Click() { incluiMarcados(); }

void TFrmIncluiProdPedido::cxButton2Click()
{
    if (incluiMarcados())
        accept();
}

void TFrmIncluiProdPedido::DbgridProdDblClick(int linha)
{
    if (linha < 0 || linha >= DbgridProd->rowCount())
        return;
    QString sQtd;
    if (!m_p.Mensagens().InformeQtd(m_p, sQtd))
        return;
    double d = 0;
    if (!Texto::LeNumero(sQtd.trimmed(), d))
        return;
    const QString lista = DbgridProd->item(linha, 0)->data(Qt::UserRole).toString() + QLatin1Char(';');
    try {
        PedidoProd::IncluirNoPedido(m_p, iCodPedido, lista, d);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
}

void TFrmIncluiProdPedido::Image2Click()
{
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (!f)
        return;
    iCodFor = f->iCodFor;
    EdtFornec->setText(f->sRazaoSocial);
    Filtra();
}

void TFrmIncluiProdPedido::cxButton1Click()
{
    iCodFor = 0;
    EdtFornec->setText(s("TODOS"));
    Filtra();
}

void TFrmIncluiProdPedido::BtnMarcaDesmarcaClick()
{
    const bool bMarca = BtnMarcaDesmarca->text() == s("Marcar todos");
    for (int i = 0; i < DbgridProd->rowCount(); ++i)
        DbgridProd->item(i, 0)->setCheckState(bMarca ? Qt::Checked : Qt::Unchecked);
    BtnMarcaDesmarca->setText(bMarca ? s("Desmarcar todos") : s("Marcar todos"));
}

bool TFrmIncluiProdPedido::eventFilter(QObject* objeto, QEvent* evento)
{
    // A subgroup belongs to a group: it is chosen only once a group is.
    if (objeto == CmbSubGrupo && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::MouseButtonPress)
        && CmbGrupo->currentIndex() <= 0) {
        m_p.Mensagens().Aviso(s("Selecione um grupo antes de selecionar um subgrupo."), kAviso);
        CmbGrupo->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFrmIncluiProdPedido::btnCadProdClick()
{
    if (m_p.TemAutorizacao(20)) {
        if (QDialog* janela = Janelas::Cria(s("TFrmNovoCadProd"), m_p, this)) {
            // The register's own ways into the finders are hidden while it is opened from here.
            for (const char* nome : {"Image3", "ImgLocProd", "Image4", "Image5"})
                if (auto* w = janela->findChild<QWidget*>(QString::fromLatin1(nome)))
                    w->setVisible(false);
            janela->setAttribute(Qt::WA_DeleteOnClose, false);
            janela->exec();
            delete janela;
        } else
            m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
    }
    Filtra();
}
